// Plain, value-by-value renderings of both output forms, one printf call per value
// with the formats the manual gives, to check the writers against on long and
// random inputs. Nothing here uses the program's own notation code.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "conversion_settings.h"
#include <vector>

// The string's length is what snprintf returns, which is the untruncated length, so a result must
// stay under 64 characters. The format must take exactly one long long.
inline std::string printed(const char* format, long long value) {
    char text[64];
    return std::string(text, std::snprintf(text, sizeof text, format, value));
}

// A last group that is cut short yields no value: 5 bytes in groups of 2 give two values, and
// empty input gives none.
inline std::vector<std::uint32_t> whole_values(const std::string& input, int group_size, bool big_endian) {
    std::vector<std::uint32_t> values;
    for (std::size_t at = 0; at + group_size <= input.size(); at += group_size) {
        std::uint32_t value = 0;
        for (int i = 0; i < group_size; ++i) {
            // Bytes are taken from the most significant down. The bytes 12 34 in hexadecimal
            // become 0x1234 when read big endian and 0x3412 otherwise.
            int index = big_endian ? i : group_size - 1 - i;
            // Without the cast a char of 0xff could be negative, and its sign bits would overwrite
            // the bytes already gathered.
            value = value << 8 | static_cast<unsigned char>(input[at + index]);
        }
        values.push_back(value);
    }
    return values;
}

inline std::string reference_c_array(const conversion_settings& s, const std::string& input) {
    int group_size = group_size_of(s.value_size);
    std::vector<std::uint32_t> values = whole_values(input, group_size, s.big_endian);
    std::string text = std::string(s.type_name) + " " + s.label + " [";
    if (s.count_in_brackets) text += printed("%lld", static_cast<long long>(input.size() / group_size));
    text += "] = {\n";
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k % s.columns == 0) text += " ";
        if (s.decimal) {
            // The cast makes 32-bit values signed, so 0xffffffff prints as -1. Values of 8 and 16
            // bits are at most 65535 and stay as they are.
            text += printed("%lld", static_cast<long long>(static_cast<std::int32_t>(values[k])));
        } else {
            // Four digits are a minimum, not a limit: a 32-bit 0x12 prints as 0x0012, and
            // 0x12345678 keeps its eight digits.
            text += printed(s.value_size == 0 ? "0x%02llx" : "0x%04llx", values[k]);
        }
        // The last value is tested first, so a full last row ends without a comma. Five values in
        // 2 columns end with a comma, a comma and newline, again both, and then a bare newline.
        text += k + 1 == values.size() ? "\n" : (k + 1) % s.columns == 0 ? ",\n" : ",";
    }
    text += "};\n";
    if (s.count_label) {
        text += std::string("\n#define ") + s.label + "_LEN  (sizeof(" + s.label + ") / sizeof(" + s.type_name + "))\n";
    }
    return text;
}

// One assembler value by the notation rules: decimal first, then the suffix, then
// the prefix; without leading zeros, 0 to 9 are bare digits.
inline std::string reference_asm_value(std::uint32_t value, int width, const conversion_settings& s) {
    if (s.decimal) return printed("%lld", value);
    std::string shortest = printed("%llx", value);
    if (s.h_suffix) {
        if (s.leading_zeros) return printed(width == 8 ? "0%02llxh" : "0%04llxh", value);
        if (value <= 9) return shortest;
        // A number must begin with a digit or it would read as a name: 0xab becomes 0abh, while
        // 0x1f is just 1fh.
        return (shortest[0] >= 'a' ? "0" : "") + shortest + "h";
    }
    std::string prefix = s.prefix_0x ? "0x" : "$";
    if (s.leading_zeros) return prefix + printed(width == 8 ? "%02llx" : "%04llx", value);
    return value <= 9 ? shortest : prefix + shortest;
}

inline std::string reference_asm_data(const conversion_settings& s, const std::string& input) {
    // Any size but 8 bits is cut into 16-bit values, so 32-bit input gives two values per group
    // and the byte order applies within each half.
    int group_size = s.value_size == 0 ? 1 : 2;
    std::vector<std::uint32_t> values = whole_values(input, group_size, s.big_endian);
    std::string period = s.period ? "." : "";
    std::string byte_word = s.arm_syntax ? "dcb" : s.gnu_syntax ? "byte" : "db";
    std::string word_word = s.arm_syntax ? "dcw" : s.gnu_syntax ? "hword" : "dw";
    std::string length = printed("%lld", static_cast<long long>(input.size() / group_size));
    std::string text;
    if (s.count_label) text += std::string(s.label) + "_LEN " + period + "equ " + length + "\n";
    if (s.label_given) text += std::string(s.label) + ":\r\n";
    if (s.count_data) text += " " + period + word_word + " " + length + "\n";
    std::string lead = " " + period + (group_size == 1 ? byte_word : word_word) + " ";
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k % s.columns == 0) text += lead;
        text += reference_asm_value(values[k], group_size * 8, s);
        // Unlike in C, a row ends without a comma, since the next row starts a directive of its
        // own.
        text += k + 1 == values.size() || (k + 1) % s.columns == 0 ? "\n" : ",";
    }
    if (s.add_end) text += " " + period + "end\n";
    return text;
}
