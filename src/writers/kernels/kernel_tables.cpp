// The kernels' tables, built at compile time, and the row patterns made at run
// time: held once for every target.
#include "writers/kernels/decimal16_compaction.h"
#include "writers/kernels/decimal32_compaction.h"
#include "writers/kernels/decimal8_compaction.h"
#include "writers/kernels/fixed_width_pattern.h"
#include "writers/kernels/hex32_compaction.h"

// Each table is a constexpr definition of an array its header declares, so it is constant data
// that needs no start-up code. make_row_pattern instead depends on the plan and layout: it lays
// out one row's fixed text piece by piece and asks digit_source which input digit fills each gap.
constexpr std::array<decimal16::compaction, 64> decimal16::compactions = decimal16::make_compactions();
constexpr std::array<decimal16::single_compaction, 5> decimal16::single_compactions =
    decimal16::make_single_compactions();
alignas(128) constexpr std::array<decimal32::compaction, 32> decimal32::compactions = decimal32::make_compactions();
alignas(32) constexpr std::array<decimal8::compaction, 256> decimal8::compactions = decimal8::make_compactions();
// Indexed by digit count; entries 0 to 3 stay zero because make_compactions fills only 4 to 8.
alignas(64) constexpr std::array<hex32::compaction, 9> hex32::little_endian_compactions =
    hex32::make_compactions(false);
alignas(64) constexpr std::array<hex32::compaction, 9> hex32::big_endian_compactions = hex32::make_compactions(true);

namespace fixed_width_hex {

// The digits of the bytes come in input order, two per byte, high half first.
// Which of them is digit `k` of the value at `index` in the piece:
static int digit_source(int index, int k, int digits, bool big_endian) {
    if (digits == 2) return 2 * index + k;
    // Little-endian 16-bit values swap their two bytes but keep each byte's digits in order: for
    // index 1, k 0, the byte is 3 and the source 6; big-endian gives byte 2 and source 4.
    const int byte = 2 * index + (big_endian ? k / 2 : 1 - k / 2);
    return 2 * byte + k % 2;
}

row_pattern make_row_pattern(const output_plan& plan, const row_layout& layout) {
    const int digits = plan.width == value_width::bits8 ? 2 : 4;
    const bool suffixed = plan.notation.kind == notation_kind::suffixed_hex;
    // The suffixed form takes a leading "0" and ignores the prefix, so 8-bit zero becomes "000h,"
    // with lead 1 and stride 5.
    std::string text_of_zero = suffixed ? "0" : plan.notation.prefix;
    const int lead = static_cast<int>(text_of_zero.size());
    text_of_zero.append(static_cast<std::size_t>(digits), '0').append(suffixed ? "h," : ",");
    const int stride = static_cast<int>(text_of_zero.size());
    const int break_at = layout.comma_ends_row ? 0 : -1;  // from the end of the row's last comma
    row_pattern row{{},
                    layout.columns * stride + break_at + static_cast<int>(layout.row_break.size),
                    stride,
                    layout.columns * digits / 2};
    const int values_per_piece = piece_bytes * 2 / digits;
    // With 8-byte pieces, 12 columns of 8-bit values make pieces of 8 and 4 values, at text
    // offsets 0 and 40 if the stride is 5.
    for (int first = 0; first < layout.columns; first += values_per_piece) {
        const int count = std::min(values_per_piece, layout.columns - first);
        piece_pattern piece{};
        std::uint8_t text[max_lanes * 16] = {}, digit_of[max_lanes * 16];
        std::memset(digit_of, 0x80, sizeof digit_of);
        for (int value = 0; value < count; ++value) {
            std::memcpy(text + value * stride, text_of_zero.data(), static_cast<std::size_t>(stride));
            for (int k = 0; k < digits; ++k) {
                // A digit's byte is zero in the text and has a source in digit_of; fixed
                // characters keep 0x80, meaning no digit.
                text[value * stride + lead + k] = 0;
                digit_of[value * stride + lead + k] =
                    static_cast<std::uint8_t>(digit_source(value, k, digits, plan.big_endian));
            }
        }
        int size = count * stride;
        if (first + count == layout.columns) {
            size += break_at;
            // Clears the last comma when the break replaces it, which matters if the break is
            // empty.
            text[size] = 0;
            std::memcpy(text + size, layout.row_break.bytes, layout.row_break.size);
            size += static_cast<int>(layout.row_break.size);
        }
        piece.text_offset = first * stride;
        // Rounds up to whole 16-byte lanes: 20 bytes of text take 2.
        piece.lanes = (size + 15) / 16;
        std::memcpy(piece.text, text, sizeof text);
        std::memcpy(piece.digit_of, digit_of, sizeof digit_of);
        row.pieces.push_back(piece);
    }
    return row;
}

}  // namespace fixed_width_hex
