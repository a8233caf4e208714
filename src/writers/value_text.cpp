/*
 * Makes hexadecimal digits zero-filled to a minimum width, and packs a finished text with its
 * comma and length.
 */
#include "writers/value_text.h"

#include <charconv>

std::string hex_text(std::uint32_t value, int min_digits) {
    char digits[8];
    std::size_t length =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value, 16).ptr - digits);
    std::string text(length < static_cast<std::size_t>(min_digits) ? min_digits - length : 0, '0');
    return text.append(digits, length);
}

// `text` may have at most 6 characters, since the comma needs the last of the 7 bytes.
value_text pack_value_text(std::string_view text) {
    value_text packed{};
    std::memcpy(packed.bytes, text.data(), text.size());
    packed.bytes[text.size()] = ',';
    packed.length = static_cast<std::uint8_t>(text.size() + 1);
    return packed;
}
