// The rules on the plan of the AVX-512 algorithms (avx512/), and the sizes of
// their patterns: a row period's texts are placed by byte permutes whose indices
// are made once a run. Plain code: usable from any target region.
#pragma once

#include <numeric>

#include "output_plan.h"
#include "writers/kernels/decimal8_compaction.h"
#include "writers/kernels/fixed_width_pattern.h"

namespace templated_hex {
// Zero-filled 8- and 16-bit hexadecimal: the texts of the fixed-width pattern.
inline bool serves(const output_plan& plan) { return fixed_width_hex::serves(plan); }

constexpr int max_piece_bytes = 32;  // input bytes whose digits fill one 64-byte table
constexpr int max_stores = 3;        // 64-byte stores a piece's text takes: 32 values of 5 bytes and a row break
}  // namespace templated_hex

namespace compressed_decimal8 {
constexpr int step = 60;          // the most values laid out at once, the two halves' 32 overlapping
constexpr int most_columns = 11;  // served: below 12 columns
constexpr int max_period = 1024;  // at least lcm(columns, step): the rows fall on the steps as before after it
static_assert(most_columns * step <= max_period);
// At 4 and 8 columns AVX2's rows are as fast where a row break adds more than 4
// bytes to a comma, as `.byte` does: four stores no longer hold a step there.
inline bool serves(const output_plan& plan) {
    const int added = static_cast<int>(plan.row_break.size()) - (plan.comma_ends_row ? 0 : 1);
    return decimal8::serves(plan) && plan.columns <= most_columns &&
           (added <= 4 || (plan.columns != 4 && plan.columns != 8));
}
}  // namespace compressed_decimal8
