// Text of 32-bit values in C arrays, each followed by a comma: too many values for
// a table of whole texts, so each is put together from its digits.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace c_value_text_detail {

// The four decimal digits of every number below 10000, zero-filled, in text order.
using digit_quad = std::array<char, 4>;

// The decimal tables, in one object so that one register reaches them all;
// defined once, in value_tables.cpp, not in every file that writes these texts.
struct decimal_tables {
    std::array<digit_quad, 10000> quads;
    // The one or two digits of each number below 43, the most a 32-bit value holds above its last
    // eight digits (a single digit has a spare byte after it), and where the whole number ends
    // after them, as a word added without a conversion.
    std::array<std::array<char, 2>, 43> top_texts;
    std::array<std::uint64_t, 43> top_ends;
};
extern const decimal_tables decimal_digits;

inline char* put_four_digits(char* cursor, std::uint32_t quad) {
    std::memcpy(cursor, decimal_digits.quads[quad].data(), 4);
    return cursor + 4;
}

// Four digits that open the number: without their leading zeros. The copy takes four bytes from
// where the digits start, running into the next number's (9999, the last, has no leading zero to skip).
inline char* put_leading_digits(char* cursor, std::uint32_t quad) {
    int digits = 1 + (quad >= 10) + (quad >= 100) + (quad >= 1000);
    std::memcpy(cursor, decimal_digits.quads[quad].data() + (4 - digits), 4);
    return cursor + digits;
}

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 word_pair;
#endif

// The integer part of `fraction` (of 2^64) times 10^4, and in its place the
// fraction part: the high and low words of one product where the host has them.
inline std::uint32_t next_four_digits(std::uint64_t& fraction) {
#ifdef __SIZEOF_INT128__
    const word_pair product = static_cast<word_pair>(fraction) * 10000;
    fraction = static_cast<std::uint64_t>(product);
    return static_cast<std::uint32_t>(product >> 64);
#else
    const std::uint64_t high = (fraction >> 32) * 10000 + ((fraction & 0xffffffff) * 10000 >> 32);
    fraction *= 10000;
    return static_cast<std::uint32_t>(high >> 32);
#endif
}

// The value is taken as a word, so that the product needs no widening.
inline char* put_unsigned_decimal(char* cursor, std::uint64_t word) {
    if (word >= 100000000) [[likely]] {
        // Most 32-bit values: one or two digits, then twice four. One product
        // gives value / 10^8 in its top 7 bits and the rest below them as a
        // fraction of 10^8, exact for every 32-bit value (checked over all of
        // them); each four are then the next four digits of the fraction.
        const std::uint64_t scaled = word * 1441151881;  // 2^57 / 10^8, rounded up
        const std::uint32_t top = static_cast<std::uint32_t>(scaled >> 57);
        std::uint64_t fraction = scaled << 7;
        const std::uint32_t high = next_four_digits(fraction), low = next_four_digits(fraction);
        std::memcpy(cursor, decimal_digits.top_texts[top].data(), 2);
        char* end = cursor + decimal_digits.top_ends[top];
        std::memcpy(end - 8, decimal_digits.quads[high].data(), 4);
        std::memcpy(end - 4, decimal_digits.quads[low].data(), 4);
        return end;
    }
    const auto value = static_cast<std::uint32_t>(word);
    if (value < 10000) return put_leading_digits(cursor, value);
    std::uint32_t high = value / 10000;
    if (high < 10000) return put_four_digits(put_leading_digits(cursor, high), value % 10000);
    cursor = put_leading_digits(cursor, high / 10000);
    return put_four_digits(put_four_digits(cursor, high % 10000), value % 10000);
}

// hex_pairs[k][b]: the two digits of byte `b` where the k-th byte from the top
// goes in an eight-digit text, in a word as this host stores it.
extern const std::array<std::array<std::uint64_t, 256>, 4> hex_pairs;

// Where the eight digits go after "0x" for a value whose top byte is the index: a place back when
// they begin with a zero, which then lies under the "x". As words, added without a conversion.
extern const std::array<std::int64_t, 256> hex_digits_at;

}  // namespace c_value_text_detail

// "0x%04x," of the value whose bytes are `top` to `low`, most significant first.
inline char* put_c_hex32_bytes(char* cursor, std::uint32_t top, std::uint32_t next, std::uint32_t third,
                               std::uint32_t low) {
    using namespace c_value_text_detail;
    std::uint64_t text = hex_pairs[0][top] | hex_pairs[1][next] | hex_pairs[2][third] | hex_pairs[3][low];
    if (top != 0) [[likely]] {
        // A leading zero, if any, is stored under the "x", which is written after it.
        char* digits = cursor + hex_digits_at[top];
        std::memcpy(digits, &text, 8);
        std::memcpy(cursor, "0x", 2);
        cursor = digits + 9;
    } else {
        // The two to four leading zeros "%04x" leaves out are shifted out of the word.
        const int skipped = 2 + (next != 0 ? next < 16 : 2);
        text = std::endian::native == std::endian::little ? text >> 8 * skipped : text << 8 * skipped;
        std::memcpy(cursor, "0x", 2);
        std::memcpy(cursor + 2, &text, 8);
        cursor += 11 - skipped;
    }
    cursor[-1] = ',';
    return cursor;
}

// "0x%04x,": at least four lower-case hexadecimal digits, as many as the value needs.
inline char* put_c_hex32(char* cursor, std::uint32_t value) {
    return put_c_hex32_bytes(cursor, value >> 24, value >> 16 & 0xff, value >> 8 & 0xff, value & 0xff);
}

// "%d,": the value read as a signed 32-bit number.
inline char* put_c_decimal32(char* cursor, std::uint32_t value) {
    // The sign without a branch: random data is negative half the time.
    *cursor = '-';
    cursor += value >> 31;
    const std::int64_t number = static_cast<std::int32_t>(value);
    const auto magnitude = static_cast<std::uint64_t>(number < 0 ? -number : number);  // 2147483648 included
    cursor = c_value_text_detail::put_unsigned_decimal(cursor, magnitude);
    *cursor = ',';
    return cursor + 1;
}
