// The shuffle table of the 8-bit decimal kernels. Each value gets a 4-byte slot "htu," (hundreds,
// tens, units, comma); each four slots are squeezed by one byte shuffle chosen by the values'
// lengths, as stream-vbyte does. Plain data: usable from any target region.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "output_plan.h"

namespace decimal8 {

inline bool serves(const output_plan& plan) {
    return plan.width == value_width::bits8 && plan.notation.kind == notation_kind::decimal;
}

// The key of four values: bit j set when value j is 10 or more, bit 4 + j when
// it is 100 or more. Its squeeze is 8 + popcount(key) bytes long. An entry is 32
// bytes, so that a kernel with its keys already times 32 indexes it with no shift.
struct compaction {
    alignas(16) std::uint8_t shuffle[16];  // for each output byte, its slot byte (0x80: none)
    std::size_t length;                    // of the squeezed text, as a word to add to a cursor
    std::uint8_t ends[8];                  // where each value's text ends; ends[0] = 0
};
static_assert(sizeof(compaction) == 32);

inline constexpr std::array<compaction, 256> make_compactions() {
    std::array<compaction, 256> table{};
    for (int key = 0; key < 256; ++key) {
        compaction& entry = table[key];
        int out = 0;
        for (int value = 0; value < 4; ++value) {
            int digits = 1 + (key >> value & 1) + (key >> (4 + value) & 1);
            for (int at = 4 - 1 - digits; at < 4; ++at)
                entry.shuffle[out++] = static_cast<std::uint8_t>(4 * value + at);
            entry.ends[value + 1] = static_cast<std::uint8_t>(out);
        }
        entry.length = static_cast<std::size_t>(out);
        for (; out < 16; ++out) entry.shuffle[out] = 0x80;
    }
    return table;
}

alignas(32) extern const std::array<compaction, 256> compactions;

// The reciprocals the kernels divide by, for 16-bit lanes holding 0 to 255:
// (v * 6554) >> 16 is v / 10 and (v * 656) >> 16 is v / 100 over that range.
constexpr std::uint16_t tenth = 6554;
constexpr std::uint16_t hundredth = 656;

}  // namespace decimal8
