#include "writers/shared/asm_number_notation.h"

#include <charconv>
#include <cstring>

// With leading zeros: "%s%02x", "%s%04x", "0%02xh" or "0%04xh". Without them the shortest form:
// bare up to 9, else with the prefix or the "h", and with a "0" before a leading letter in the
// suffix notation, so that the assembler does not read the number as a name.
char* put_asm_number(char* cursor, std::uint32_t value, int width, const number_notation& notation) {
    if (notation.kind == notation_kind::decimal) return std::to_chars(cursor, cursor + 5, value).ptr;
    const bool zeros = notation.leading_zeros;
    if (!zeros && value <= 9) return std::to_chars(cursor, cursor + 1, value).ptr;
    char digits[4];
    const int length = static_cast<int>(std::to_chars(digits, digits + 4, value, 16).ptr - digits);
    const bool suffixed = notation.kind == notation_kind::suffixed_hex;
    if (!suffixed) {
        cursor = static_cast<char*>(std::memcpy(cursor, notation.prefix.data(), notation.prefix.size())) +
                 notation.prefix.size();
    } else if (zeros || digits[0] > '9') {
        *cursor++ = '0';
    }
    for (int fill = zeros ? width / 4 - length : 0; fill > 0; --fill) *cursor++ = '0';
    cursor = static_cast<char*>(std::memcpy(cursor, digits, length)) + length;
    if (suffixed) *cursor++ = 'h';
    return cursor;
}
