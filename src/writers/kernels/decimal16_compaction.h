// The shuffle table and reciprocals of the 16-bit decimal kernels. Each value gets
// an 8-byte slot: five digits, most significant first, then the comma. A key holds
// two values' digit counts less one, the first in the low three bits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "output_plan.h"

namespace decimal16 {

inline bool serves(const output_plan& plan) {
    return plan.width == value_width::bits16 && plan.notation.kind == notation_kind::decimal;
}

// An entry is 32 bytes, so that a kernel with its keys already times 32 indexes it with no shift.
struct compaction {
    alignas(16) std::uint8_t shuffle[16];
    std::size_t length;    // of the squeezed text, as a word to add to a cursor
    std::uint8_t ends[3];  // where each value's text ends; ends[2] is the length
};
static_assert(sizeof(compaction) == 32);

inline constexpr std::array<compaction, 64> make_compactions() {
    std::array<compaction, 64> table{};
    for (int key = 0; key < 64; ++key) {
        compaction& entry = table[key];
        int out = 0;
        for (int value = 0; value < 2; ++value) {
            // Kinds above 4 never occur; they are given five digits.
            const int kind = key >> (3 * value) & 7, digits = (kind < 4 ? kind : 4) + 1;
            for (int at = 5 - digits; at < 6; ++at) entry.shuffle[out++] = static_cast<std::uint8_t>(8 * value + at);
            entry.ends[value + 1] = static_cast<std::uint8_t>(out);
        }
        entry.length = static_cast<std::size_t>(out);
        for (; out < 16; ++out) entry.shuffle[out] = 0x80;
    }
    return table;
}

extern const std::array<compaction, 64> compactions;

// For rows of one value, where a pair would be split by every break: each value squeezed alone from
// its slot, by its digit count less one (0 to 4) and the half of the 16-byte register its slot is
// in. 64 bytes an entry, for keys made ready as offsets.
struct single_compaction {
    alignas(64) std::uint8_t shuffle_of_half[2][16];
    std::size_t length;    // digits and comma
    std::uint8_t ends[2];  // 0 and the length: the value is a squeeze of one
};
static_assert(sizeof(single_compaction) == 64);

inline constexpr std::array<single_compaction, 5> make_single_compactions() {
    std::array<single_compaction, 5> table{};
    for (int kind = 0; kind < 5; ++kind) {
        single_compaction& entry = table[kind];
        const int digits = kind + 1;
        for (int half = 0; half < 2; ++half) {
            int out = 0;
            for (int at = 5 - digits; at < 6; ++at)
                entry.shuffle_of_half[half][out++] = static_cast<std::uint8_t>(8 * half + at);
            for (; out < 16; ++out) entry.shuffle_of_half[half][out] = 0x80;
        }
        entry.length = static_cast<std::size_t>(digits + 1);
        entry.ends[1] = static_cast<std::uint8_t>(digits + 1);
    }
    return table;
}

extern const std::array<single_compaction, 5> single_compactions;

// (v * 52429) >> 19 is v / 10 for every 16-bit v; (q * 6554) >> 16 is q / 10 for
// the quotients that follow (0 to 6553).
constexpr std::uint16_t tenth_of_any = 52429;
constexpr int tenth_of_any_shift = 3;
constexpr std::uint16_t tenth_of_small = 6554;

}  // namespace decimal16
