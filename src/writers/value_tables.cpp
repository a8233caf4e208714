/*
 * Makes the packed text of 8- and 16-bit values, as a whole table indexed by value or one value at
 * a time. Both tables fill themselves through value_text_of, except a decimal C table, whose texts
 * depend on the value alone and so need only a count. Single 32-bit values go straight to the
 * caller's cursor instead, with no packed form.
 */
#include "writers/value_tables.h"

#include "writers/asm_number_notation.h"
#include "writers/c_value_text.h"

namespace {

std::uint32_t value_count_of(const output_plan& plan) { return plan.width == value_width::bits8 ? 256 : 65536; }

}  // namespace

std::vector<value_text> decimal_value_texts(std::uint32_t count) {
    std::vector<value_text> texts(count);
    for (std::uint32_t value = 0; value < count; ++value) texts[value] = pack_value_text(decimal_text(value));
    return texts;
}

std::vector<value_text> c_value_texts(const output_plan& plan) {
    const std::uint32_t count = value_count_of(plan);
    if (plan.notation.kind == notation_kind::decimal) return decimal_value_texts(count);
    std::vector<value_text> texts(count);
    for (std::uint32_t value = 0; value < count; ++value) texts[value] = value_text_of(value, plan);
    return texts;
}

std::vector<value_text> asm_value_texts(const output_plan& plan) {
    std::vector<value_text> texts(value_count_of(plan));
    for (std::uint32_t value = 0; value < texts.size(); ++value) texts[value] = value_text_of(value, plan);
    return texts;
}

value_text value_text_of(std::uint32_t value, const output_plan& plan) {
    if (plan.language == output_language::asm_data) {
        return pack_value_text(format_asm_value(value, static_cast<int>(plan.width), plan.notation));
    }
    if (plan.notation.kind == notation_kind::decimal) return pack_value_text(decimal_text(value));
    // Padded to the width, so 10 becomes 0x0a or 0x000a; the longest, 0xffff and its comma, fills
    // the seven bytes of a value_text exactly.
    return pack_value_text("0x" + hex_text(value, plan.width == value_width::bits8 ? 2 : 4));
}

char* put_c_value32(char* cursor, std::uint32_t value, bool decimal) {
    return decimal ? put_c_decimal32(cursor, value) : put_c_hex32(cursor, value);
}
