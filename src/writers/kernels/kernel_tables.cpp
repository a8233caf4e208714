// The kernels' tables, built at compile time, and the row patterns made at run
// time: held once for every target.
#include "writers/kernels/decimal16_compaction.h"
#include "writers/kernels/decimal32_compaction.h"
#include "writers/kernels/decimal8_compaction.h"
#include "writers/kernels/fixed_width_pattern.h"
#include "writers/kernels/hex32_compaction.h"

constexpr std::array<decimal16::compaction, 64> decimal16::compactions = decimal16::make_compactions();
constexpr std::array<decimal16::single_compaction, 5> decimal16::single_compactions = decimal16::make_single_compactions();
alignas(128) constexpr std::array<decimal32::compaction, 32> decimal32::compactions = decimal32::make_compactions();
alignas(32) constexpr std::array<decimal8::compaction, 256> decimal8::compactions = decimal8::make_compactions();
alignas(64) constexpr std::array<hex32::compaction, 9> hex32::little_endian_compactions = hex32::make_compactions(false);
alignas(64) constexpr std::array<hex32::compaction, 9> hex32::big_endian_compactions = hex32::make_compactions(true);

namespace fixed_width_hex {

// The digits of the bytes come in input order, two per byte, high half first.
// Which of them is digit `k` of the value at `index` in the row:
static int digit_source(int index, int k, int digits, bool big_endian) {
    if (digits == 2) return 2 * index + k;
    const int byte = 2 * index + (big_endian ? k / 2 : 1 - k / 2);
    return 2 * byte + k % 2;
}

row_pattern make_row_pattern(const output_plan& plan, const row_layout& layout) {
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
    const int values_per_piece = piece_bytes * 2 / digits;
    for (int first = 0; first < layout.columns; first += values_per_piece) {
        piece_pattern piece{};
        piece.text_offset = first * stride;
        const int end = first + values_per_piece < layout.columns ? (first + values_per_piece) * stride : row.text_size;
        piece.lanes = (end - piece.text_offset + 15) / 16;
        for (int at = piece.text_offset; at < end; ++at) {
            const int text_lane = (at - piece.text_offset) / 16, byte = (at - piece.text_offset) % 16;
            const bool digit = source[at] >= 0;
            piece.text[text_lane][byte] = digit ? 0 : static_cast<std::uint8_t>(text[at]);
            piece.digit_of[text_lane][byte] =
                digit ? static_cast<std::uint8_t>(source[at] - 2 * piece_bytes * (first / values_per_piece)) : 0x80;
        }
        for (int at = end - piece.text_offset; at < max_lanes * 16; ++at) piece.digit_of[at / 16][at % 16] = 0x80;
        row.pieces.push_back(piece);
    }
    return row;
}

}  // namespace fixed_width_hex
