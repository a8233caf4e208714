// The tables of the kernels for assembler hexadecimal without leading zeros ("$a", "0x1f", "0ffh",
// "9"). Each value gets an 8-byte slot holding every text it could have (prefix, four digits, "h",
// comma), and two slots are squeezed by one shuffle chosen by the two values' kinds. The shuffles
// are made for the plan's notation at the start. Plain code: usable from any target region.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "output_plan.h"

namespace short_hex {

inline bool serves(const output_plan& plan) {
    const notation_kind kind = plan.notation.kind;
    return plan.language == output_language::asm_data && plan.width != value_width::bits32 &&
           !plan.notation.leading_zeros && (kind == notation_kind::prefixed_hex || kind == notation_kind::suffixed_hex);
}

// A value's kind is how many of 9, 0xf, 0x9f, 0xff, 0x9ff, 0xfff and 0x9fff it is above: half of it
// is the digit count less one, and it is odd when the first digit is a letter. A key holds the
// kinds of two values, the first in the low three bits. An entry is 32 bytes, so that a kernel with
// its keys already times 32 indexes it with no shift.
constexpr std::uint16_t kind_bounds[7] = {0x9, 0xf, 0x9f, 0xff, 0x9ff, 0xfff, 0x9fff};

struct compaction {
    alignas(16) std::uint8_t shuffle[16];  // slot bytes 0-1 the prefix (right-aligned) or the suffix form's
                                           // leading "0", 2-5 the four digits, 6 "h", 7 the comma
    std::size_t length;                    // of the squeezed text, as a word to add to a cursor
    std::uint8_t ends[3];                  // where each value's text ends; ends[2] is the length
};
static_assert(sizeof(compaction) == 32);

inline std::array<compaction, 64> make_compactions(const number_notation& notation) {
    const bool suffixed = notation.kind == notation_kind::suffixed_hex;
    const int prefix_size = suffixed ? 1 : static_cast<int>(notation.prefix.size());
    std::array<compaction, 64> table{};
    for (int key = 0; key < 64; ++key) {
        compaction& entry = table[key];
        int out = 0;
        for (int value = 0; value < 2; ++value) {
            const int kind = key >> (3 * value) & 7, digits = kind / 2 + 1, slot = 8 * value;
            const bool letter = kind % 2 == 1, above_nine = kind > 0;
            const auto take = [&](int at) { entry.shuffle[out++] = static_cast<std::uint8_t>(slot + at); };
            if (suffixed ? letter : above_nine) {
                for (int at = 2 - prefix_size; at < 2; ++at) take(at);
            }
            for (int at = 6 - digits; at < 6; ++at) take(at);
            if (suffixed && above_nine) take(6);
            take(7);
            entry.ends[value + 1] = static_cast<std::uint8_t>(out);
        }
        entry.length = static_cast<std::size_t>(out);
        for (; out < 16; ++out) entry.shuffle[out] = 0x80;
    }
    return table;
}

// The fixed bytes of two slots: prefix or "0", "h", comma.
inline std::array<std::uint8_t, 16> slot_text(const number_notation& notation) {
    const bool suffixed = notation.kind == notation_kind::suffixed_hex;
    const std::string prefix = suffixed ? "0" : notation.prefix;
    std::array<std::uint8_t, 16> text{};
    for (int slot = 0; slot < 16; slot += 8) {
        for (std::size_t i = 0; i < prefix.size(); ++i) text[slot + 2 - prefix.size() + i] = prefix[i];
        text[slot + 6] = 'h';
        text[slot + 7] = ',';
    }
    return text;
}

struct tables {
    std::array<compaction, 64> compactions;
    alignas(16) std::array<std::uint8_t, 16> text;
};

}  // namespace short_hex
