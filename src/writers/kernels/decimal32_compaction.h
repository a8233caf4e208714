// The table and reciprocals of the 32-bit signed decimal kernels. A value's magnitude is split into
// its top two digits (0 to 42) and eight more; the top pair sits in one quarter of a 16-byte lane,
// the eight in one half of another. For each sign and digit count an entry gives the two shuffles
// that put the wanted digits after the sign, the text around them ("-" and the comma), and the
// length. Plain data: usable from any target region.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "output_plan.h"

namespace decimal32 {

inline bool serves(const output_plan& plan) {
    return plan.language == output_language::c_array && plan.width == value_width::bits32 &&
           plan.notation.kind == notation_kind::decimal;
}

// 128 bytes, so that a kernel with its keys already times 128 indexes it with no shift.
struct compaction {
    alignas(16) std::uint8_t low_digits_of[2][16];  // from the eight-digit lane, for the value in each half
    alignas(16) std::uint8_t top_digits_of[4][16];  // from the top-pair lane, for the value in each quarter
    alignas(16) std::uint8_t text[16];              // the sign and the comma, zero where the digits go
    std::size_t length;                             // sign, digits and comma
    std::uint8_t ends[2];                           // 0 and the length: the value is a squeeze of one
};
static_assert(sizeof(compaction) == 128);

// The key: the digit count (1 to 10), plus 16 for a negative value.
constexpr int negative_key = 16;

inline constexpr std::array<compaction, 32> make_compactions() {
    std::array<compaction, 32> table{};
    for (int negative = 0; negative < 2; ++negative) {
        for (int digits = 1; digits <= 10; ++digits) {
            compaction& entry = table[digits + negative_key * negative];
            for (int at = 0; at < 16; ++at) {
                const int k = at - negative + 10 - digits;  // the digit written here, of the ten
                const bool is_digit = at >= negative && at < negative + digits;
                entry.text[at] = static_cast<std::uint8_t>(negative && at == 0       ? '-'
                                                           : at == negative + digits ? ','
                                                                                     : 0);
                for (int half = 0; half < 2; ++half) {
                    entry.low_digits_of[half][at] =
                        static_cast<std::uint8_t>(is_digit && k >= 2 ? 8 * half + k - 2 : 0x80);
                }
                for (int quarter = 0; quarter < 4; ++quarter) {
                    entry.top_digits_of[quarter][at] =
                        static_cast<std::uint8_t>(is_digit && k < 2 ? 4 * quarter + k : 0x80);
                }
            }
            entry.length = static_cast<std::size_t>(negative + digits + 1);
            entry.ends[1] = static_cast<std::uint8_t>(entry.length);
        }
    }
    return table;
}

alignas(128) extern const std::array<compaction, 32> compactions;

// Reciprocals, each exact over the range it is given (the kernel test checks
// them there): (m * 1441151881) >> 57 is m / 10^8 for every magnitude m up to
// 2^31; (r * 109951163) >> 40 is r / 10^4 for r below 10^8; (g * 10486) >> 20 is
// g / 100 for g below 10^4; (p * 6554) >> 16 is p / 10 for p below 100.
constexpr std::uint32_t hundred_millionth = 1441151881;
constexpr int hundred_millionth_shift = 57;
constexpr std::uint32_t ten_thousandth = 109951163;
constexpr int ten_thousandth_shift = 40;
constexpr std::uint16_t hundredth = 10486;  // even, as mulhi16_small needs
constexpr int hundredth_shift = 4;          // after the 16 of a high multiply
constexpr std::uint16_t tenth = 6554;

}  // namespace decimal32
