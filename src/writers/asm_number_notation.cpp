#include "writers/asm_number_notation.h"

#include "writers/value_text.h"

namespace {

// Whether the shortest hexadecimal form of `value` begins with a letter; such a
// number gets a "0" in front, so that the assembler does not read it as a name.
bool starts_with_letter(std::uint32_t value) {
    while (value > 15) value >>= 4;
    return value >= 10;
}

// "0%02xh" or "0%04xh" with leading zeros; without them the shortest form, with
// "h" only above 9 and a "0" before a leading letter.
std::string suffix_notation(std::uint32_t value, int width, bool leading_zeros) {
    if (leading_zeros) return std::string("0").append(hex_text(value, width / 4)).append("h");
    if (value <= 9) return hex_text(value);
    return std::string(starts_with_letter(value) ? "0" : "").append(hex_text(value)).append("h");
}

// "%s%02x" or "%s%04x" with leading zeros; without them the shortest form, with
// the prefix only above 9.
std::string prefix_notation(std::uint32_t value, int width, bool leading_zeros, const char* prefix) {
    if (leading_zeros) return std::string(prefix).append(hex_text(value, width / 4));
    if (value <= 9) return hex_text(value);
    return std::string(prefix).append(hex_text(value));
}

}  // namespace

std::string format_asm_value(std::uint32_t value, int width, const number_notation& notation) {
    switch (notation.kind) {
        case notation_kind::decimal: return decimal_text(value);
        case notation_kind::suffixed_hex: return suffix_notation(value, width, notation.leading_zeros);
        case notation_kind::prefixed_hex: break;
    }
    return prefix_notation(value, width, notation.leading_zeros, notation.prefix.c_str());
}
