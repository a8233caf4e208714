/*
 * Tests whether a table of texts is one text with zero-filled, lower-case hexadecimal digits at a
 * fixed place, and whether the processor has the shuffles. The place is inferred from the last
 * text, then has_form confirms it against every value.
 */
#include <cstdint>

#include "fixed_width_rows.h"

namespace {

bool has_form(const std::vector<std::string>& texts, const fixed_width_form& form) {
    std::string expected = form.text_of_zero;
    char* digits = expected.data() + form.digits_offset;
    for (std::uint32_t value = 0; value < texts.size(); ++value) {
        // Filled from the last digit back, four bits each: 26 in two digits gives "1a".
        for (int i = form.digits - 1, rest = static_cast<int>(value); i >= 0; --i, rest >>= 4) {
            digits[i] = "0123456789abcdef"[rest & 15];
        }
        if (texts[value] != expected) return false;
    }
    return true;
}

}  // namespace

std::optional<fixed_width_form> find_fixed_width_form(const std::vector<std::string>& texts) {
    int digits = texts.size() == 256 ? 2 : 4;
    const std::string& text_of_zero = texts[0];
    // The highest value is all f's: "0xff" gives offset 2, while decimal "255" has no match.
    std::size_t offset = texts.back().find(std::string(digits, 'f'));
    if (offset == std::string::npos || texts.back().size() != text_of_zero.size()) return std::nullopt;
    fixed_width_form form{text_of_zero, offset, digits};
    if (!has_form(texts, form)) return std::nullopt;
    return form;
}

bool byte_shuffles_supported() {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("ssse3");
#else
    return false;
#endif
}
