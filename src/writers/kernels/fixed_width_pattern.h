// The row pattern of the fixed-width hexadecimal kernels, for values whose texts
// all have one shape: the same text around the value's zero-filled digits
// ("0x%02x", "$%04x", "0%02xh", ...). Each whole row, line break included, is
// made from the digits of its input bytes, eight bytes at a time, merged into the
// row's fixed text sixteen output bytes per store. Plain code: usable from any
// target region.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output_plan.h"
#include "writers/value_rows.h"

namespace fixed_width_hex {

inline bool serves(const output_plan& plan) {
    return plan.width != value_width::bits32 && plan.notation.kind != notation_kind::decimal &&
           plan.notation.leading_zeros;
}

constexpr int group_bytes = 8;  // input bytes taken at once: 8 values of 8 bits, or 4 of 16
constexpr int max_chunks = 4;   // the text of those: up to 8 values of 5 bytes and a row break of 9

// The text made from one group of input bytes, as 16-byte chunks: the fixed text,
// with zeros where digits go, and for each byte which of the group's 16
// hexadecimal digits goes there (0x80 where none does).
struct group_pattern {
    alignas(16) std::uint8_t text[max_chunks][16];
    alignas(16) std::uint8_t digit_of[max_chunks][16];
    int text_offset;  // where the group's text starts in the row
    int chunks;
};

// One whole row, line break included, as the groups its input bytes fall into.
struct row_pattern {
    std::vector<group_pattern> groups;
    int text_size;
    int value_stride;  // the bytes of one value's text and comma
    int row_bytes;     // input bytes a row
};

// The digits of the bytes come in input order, two per byte, high half first.
// Which of them is digit `k` of the value at `index` in the row:
inline int digit_source(int index, int k, int digits, bool big_endian) {
    if (digits == 2) return 2 * index + k;
    const int byte = 2 * index + (big_endian ? k / 2 : 1 - k / 2);
    return 2 * byte + k % 2;
}

inline row_pattern make_row_pattern(const output_plan& plan, const row_layout& layout) {
    const int digits = plan.width == value_width::bits8 ? 2 : 4;
    const bool suffixed = plan.notation.kind == notation_kind::suffixed_hex;
    const std::string prefix = suffixed ? "0" : plan.notation.prefix;
    const std::string text_of_zero = prefix + std::string(digits, '0') + (suffixed ? "h" : "");
    const int stride = static_cast<int>(text_of_zero.size()) + 1;
    // The row's text and, for each of its bytes, the digit it takes (-1: none).
    std::string text;
    std::vector<int> source;
    for (int index = 0; index < layout.columns; ++index) {
        text += text_of_zero + ",";
        for (int at = 0; at < stride; ++at) {
            const int k = at - static_cast<int>(prefix.size());
            source.push_back(k >= 0 && k < digits ? digit_source(index, k, digits, plan.big_endian) : -1);
        }
    }
    if (!layout.comma_ends_row) {
        text.pop_back();
        source.pop_back();
    }
    text.append(layout.row_break.bytes, layout.row_break.size);
    source.resize(text.size(), -1);

    row_pattern row{{}, static_cast<int>(text.size()), stride, layout.columns * digits / 2};
    const int values_per_group = group_bytes * 2 / digits;
    for (int first = 0; first < layout.columns; first += values_per_group) {
        group_pattern group{};
        group.text_offset = first * stride;
        const int end = first + values_per_group < layout.columns ? (first + values_per_group) * stride : row.text_size;
        group.chunks = (end - group.text_offset + 15) / 16;
        for (int at = group.text_offset; at < end; ++at) {
            const int chunk = (at - group.text_offset) / 16, lane = (at - group.text_offset) % 16;
            const bool digit = source[at] >= 0;
            group.text[chunk][lane] = digit ? 0 : static_cast<std::uint8_t>(text[at]);
            group.digit_of[chunk][lane] =
                digit ? static_cast<std::uint8_t>(source[at] - 2 * group_bytes * (first / values_per_group)) : 0x80;
        }
        for (int at = end - group.text_offset; at < max_chunks * 16; ++at) group.digit_of[at / 16][at % 16] = 0x80;
        row.groups.push_back(group);
    }
    return row;
}

}  // namespace fixed_width_hex
