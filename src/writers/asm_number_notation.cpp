#include "asm_number_notation.h"

#include <cstdio>

namespace {

std::string formatted(const char* format, std::uint32_t value) {
    char text[16];
    int length = std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
    return std::string(text, length);
}

// Whether the shortest hexadecimal form of `value` begins with a letter; such a
// number gets a "0" in front, so that the assembler does not read it as a name.
bool starts_with_letter(std::uint32_t value) {
    while (value > 15) value >>= 4;
    return value >= 10;
}

std::string suffix_notation(std::uint32_t value, int width, bool leading_zeros) {
    if (leading_zeros) return formatted(width == 8 ? "0%02xh" : "0%04xh", value);
    if (value <= 9) return formatted("%x", value);
    return formatted(starts_with_letter(value) ? "0%xh" : "%xh", value);
}

std::string prefix_notation(std::uint32_t value, int width, bool leading_zeros, const std::string& prefix) {
    if (leading_zeros) return prefix + formatted(width == 8 ? "%02x" : "%04x", value);
    if (value <= 9) return formatted("%x", value);
    return prefix + formatted("%x", value);
}

}  // namespace

std::string format_asm_value(std::uint32_t value, int width, const conversion_settings& settings) {
    if (settings.decimal) return formatted("%u", value);
    if (settings.h_suffix) return suffix_notation(value, width, settings.leading_zeros);
    return prefix_notation(value, width, settings.leading_zeros, settings.prefix_0x ? "0x" : "$");
}
