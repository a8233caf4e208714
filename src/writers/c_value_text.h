// Text of 32-bit values in C arrays, each followed by a comma: too many values for
// a table of whole texts, so each is put together from its digits.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace c_value_text_detail {

// The four decimal digits of every number below 10000, zero-filled, in text order.
using digit_group = std::array<char, 4>;

inline constexpr std::array<digit_group, 10000> make_digit_groups() {
    std::array<digit_group, 10000> groups{};
    for (int n = 0; n < 10000; ++n) {
        groups[n] = {char('0' + n / 1000), char('0' + n / 100 % 10), char('0' + n / 10 % 10), char('0' + n % 10)};
    }
    return groups;
}

inline constexpr std::array<digit_group, 10000> digit_groups = make_digit_groups();

inline char* put_digit_group(char* cursor, std::uint32_t group) {
    std::memcpy(cursor, digit_groups[group].data(), 4);
    return cursor + 4;
}

// A group that opens the number: without its leading zeros. The copy takes four
// bytes from where the digits start, running into the next group's (the group of
// 9999, the last, has no leading zero to skip).
inline char* put_first_digit_group(char* cursor, std::uint32_t group) {
    int digits = 1 + (group >= 10) + (group >= 100) + (group >= 1000);
    std::memcpy(cursor, digit_groups[group].data() + (4 - digits), 4);
    return cursor + digits;
}

inline char* put_unsigned_decimal(char* cursor, std::uint32_t value) {
    if (value < 10000) return put_first_digit_group(cursor, value);
    std::uint32_t high = value / 10000;
    if (high < 10000) return put_digit_group(put_first_digit_group(cursor, high), value % 10000);
    cursor = put_first_digit_group(cursor, high / 10000);
    return put_digit_group(put_digit_group(cursor, high % 10000), value % 10000);
}

// Stores the eight bytes of `text` most significant first, on any host.
inline void put_most_significant_first(char* cursor, std::uint64_t text) {
    if constexpr (std::endian::native == std::endian::little) text = __builtin_bswap64(text);
    std::memcpy(cursor, &text, 8);
}

}  // namespace c_value_text_detail

// The number of digits "%04x" writes: at least four, as many as the value needs.
inline int c_hex32_digits(std::uint32_t value) { return value > 0xffff ? (35 - std::countl_zero(value)) / 4 : 4; }

// "0x%04x,": at least four lower-case hexadecimal digits, as many as the value needs.
inline char* put_c_hex32(char* cursor, std::uint32_t value) {
    // Byte i of `nibbles` holds the value's nibble i, least significant first.
    std::uint64_t nibbles = value;
    nibbles = (nibbles | nibbles << 16) & 0x0000ffff0000ffff;
    nibbles = (nibbles | nibbles << 8) & 0x00ff00ff00ff00ff;
    nibbles = (nibbles | nibbles << 4) & 0x0f0f0f0f0f0f0f0f;
    std::uint64_t above_nine = ((nibbles + 0x0606060606060606) >> 4) & 0x0101010101010101;
    std::uint64_t digits_text = nibbles + 0x3030303030303030 + above_nine * ('a' - '0' - 10);
    // The leading zeros not wanted are shifted out at the top; the digits are then
    // stored most significant first.
    int digits = c_hex32_digits(value);
    std::memcpy(cursor, "0x", 2);
    c_value_text_detail::put_most_significant_first(cursor + 2, digits_text << 8 * (8 - digits));
    cursor[2 + digits] = ',';
    return cursor + 3 + digits;
}

// "%d,": the value read as a signed 32-bit number.
inline char* put_c_decimal32(char* cursor, std::uint32_t value) {
    // The sign without a branch: random data is negative half the time.
    std::uint32_t negative = value >> 31;
    *cursor = '-';
    cursor += negative;
    value = (value ^ (0 - negative)) + negative;  // the magnitude, 2147483648 included
    cursor = c_value_text_detail::put_unsigned_decimal(cursor, value);
    *cursor = ',';
    return cursor + 1;
}
