#include "writers/shared/value_tables.h"

#include <algorithm>

#include "writers/shared/asm_number_notation.h"
#include "writers/shared/c_value_text.h"

namespace c_value_text_detail {
constexpr decimal_tables decimal_digits = [] {
    decimal_tables tables{};
    for (int n = 0; n < 10000; ++n) {
        tables.quads[n] = {char('0' + n / 1000), char('0' + n / 100 % 10), char('0' + n / 10 % 10), char('0' + n % 10)};
    }
    for (int n = 0; n < 43; ++n) {
        tables.top_texts[n] = {char('0' + (n < 10 ? n : n / 10)), char('0' + n % 10)};
        tables.top_ends[n] = n < 10 ? 9 : 10;
    }
    return tables;
}();
constexpr std::array<std::array<std::uint64_t, 256>, 4> hex_pairs = [] {
    std::array<std::array<std::uint64_t, 256>, 4> pairs{};
    for (int k = 0; k < 4; ++k) {
        for (int b = 0; b < 256; ++b) {
            for (int i = 0; i < 2; ++i) {
                std::uint64_t digit = "0123456789abcdef"[i == 0 ? b >> 4 : b & 15];
                int at = 2 * k + i;  // the digit's place in the text
                pairs[k][b] |= digit << 8 * (std::endian::native == std::endian::little ? at : 7 - at);
            }
        }
    }
    return pairs;
}();
constexpr std::array<std::int64_t, 256> hex_digits_at = [] {
    std::array<std::int64_t, 256> at{};
    for (int top = 0; top < 256; ++top) at[top] = top < 16 ? 1 : 2;
    return at;
}();
}  // namespace c_value_text_detail

// Each text past the first hundred (decimal) or 256 (hexadecimal) is that of a round number with
// its last two digits changed: in every notation the digits come last but for a suffix that holds
// no '0', so the round number's last '0' is its last digit. Far fewer texts are made one by one.
std::vector<value_text> value_texts(const output_plan& plan) {
    const std::uint32_t count = plan.width == value_width::bits8 ? 256 : 65536;
    const std::uint32_t radix = plan.notation.kind == notation_kind::decimal ? 10 : 16, step = radix * radix;
    const bool swapped = plan.big_endian && count == 65536;
    std::vector<value_text> table(count);
    auto texts = [&](std::uint32_t value) -> value_text& {
        return table[swapped ? (value >> 8 | (value & 0xff) << 8) : value];
    };
    for (std::uint32_t value = 0; value < std::min(step, count); ++value) texts(value) = value_text_of(value, plan);
    for (std::uint32_t round = step; round < count; round += step) {
        value_text text = value_text_of(round, plan);
        int last = text.length - 1;
        while (text.bytes[last] != '0') --last;
        for (std::uint32_t low = 0; low < step && round + low < count; ++low) {
            text.bytes[last - 1] = "0123456789abcdef"[low / radix];
            text.bytes[last] = "0123456789abcdef"[low % radix];
            texts(round + low) = text;
        }
    }
    return table;
}

// C's texts are the assembler's in C's own notation: "0x" and the zero-filled
// digits, or "%d" of a value that is never negative.
value_text value_text_of(std::uint32_t value, const output_plan& plan) {
    value_text text{};
    char* end = put_asm_number(text.bytes, value, static_cast<int>(plan.width), plan.notation);
    *end = ',';
    text.length = static_cast<std::uint8_t>(end + 1 - text.bytes);
    return text;
}

char* put_c_value32(char* cursor, std::uint32_t value, bool decimal) {
    return decimal ? put_c_decimal32(cursor, value) : put_c_hex32(cursor, value);
}
