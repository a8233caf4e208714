// The table of the 32-bit C hexadecimal kernels. A value's eight digits sit in one half of a
// 16-byte lane, most significant first after the byte order is undone by the shuffle; for each
// digit count from 4 to 8 an entry gives the shuffle that puts the wanted digits after "0x", the
// text around them, and the length. Plain data: usable from any target region.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "output_plan.h"

namespace hex32 {

inline bool serves(const output_plan& plan) {
    return plan.language == output_language::c_array && plan.width == value_width::bits32 &&
           plan.notation.kind == notation_kind::prefixed_hex;
}

// 64 bytes, so that a kernel with its digit counts already times 64 indexes it with no shift.
struct compaction {
    alignas(16) std::uint8_t digit_of[2][16];  // for the value in each half: the digit each byte takes (0x80: none)
    alignas(16) std::uint8_t text[16];         // "0x" and the comma, zero where the digits go
    std::size_t length;                        // "0x", the digits and the comma
    std::uint8_t ends[2];                      // 0 and the length: the value is a squeeze of one
};
static_assert(sizeof(compaction) == 64);

// Digits come from a lane made from 8 input bytes, each byte's high nibble first.
inline constexpr std::array<compaction, 9> make_compactions(bool big_endian) {
    std::array<compaction, 9> table{};
    for (int digits = 4; digits <= 8; ++digits) {
        compaction& entry = table[digits];
        for (int at = 0; at < 16; ++at) {
            entry.text[at] = static_cast<std::uint8_t>(at == 0 ? '0' : at == 1 ? 'x' : at == 2 + digits ? ',' : 0);
            for (int half = 0; half < 2; ++half) {
                std::uint8_t source = 0x80;
                const int k = at - 2;  // the k-th digit written
                if (k >= 0 && k < digits) {
                    const int t = 8 - digits + k;  // its place among the value's eight digits
                    const int byte = big_endian ? t / 2 : 3 - t / 2;
                    source = static_cast<std::uint8_t>(8 * half + 2 * byte + t % 2);
                }
                entry.digit_of[half][at] = source;
            }
        }
        entry.length = static_cast<std::size_t>(3 + digits);
        entry.ends[1] = static_cast<std::uint8_t>(3 + digits);
    }
    return table;
}

alignas(64) extern const std::array<compaction, 9> little_endian_compactions;
alignas(64) extern const std::array<compaction, 9> big_endian_compactions;

}  // namespace hex32
