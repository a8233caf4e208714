// The row pattern of the fixed-width hexadecimal kernels, for values whose texts all have one
// shape: the same text around the value's zero-filled digits ("0x%02x", "$%04x", "0%02xh", ...).
// Each whole row, line break included, is made from the digits of its input bytes, a piece of eight
// bytes at a time, merged into the row's fixed text a lane (sixteen output bytes) per store. Plain
// code: usable from any target region.
#pragma once

#include <cstdint>
#include <vector>

#include "output_plan.h"
#include "writers/shared/row_layout.h"

namespace fixed_width_hex {

inline bool serves(const output_plan& plan) {
    const notation_kind kind = plan.notation.kind;
    return plan.width != value_width::bits32 && plan.notation.leading_zeros &&
           (kind == notation_kind::prefixed_hex || kind == notation_kind::suffixed_hex);
}

constexpr int piece_bytes = 8;  // input bytes taken at once: 8 values of 8 bits, or 4 of 16
constexpr int max_lanes = 4;    // the text of those: up to 8 values of 5 bytes and a row break of 9

// The text made from one piece of input bytes, as 16-byte lanes: the fixed text,
// with zeros where digits go, and for each byte which of the piece's 16
// hexadecimal digits goes there (0x80 where none does).
struct piece_pattern {
    alignas(16) std::uint8_t text[max_lanes][16];
    alignas(16) std::uint8_t digit_of[max_lanes][16];
    int text_offset;  // where the piece's text starts in the row
    int lanes;
};

// One whole row, line break included, as the pieces its input bytes fall into.
struct row_pattern {
    std::vector<piece_pattern> pieces;
    int text_size;
    int value_stride;  // the bytes of one value's text and comma
    int row_bytes;     // input bytes a row
};

// The pattern of the plan's rows; made once a run, out of line (kernel_tables.cpp)
// so that the targets share one copy.
row_pattern make_row_pattern(const output_plan& plan, const row_layout& layout);

}  // namespace fixed_width_hex
