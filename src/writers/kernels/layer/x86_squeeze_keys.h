// What the SSSE3 and AVX2 layers make alike from their own operations: the keys
// of squeezes and the small multiplies. Included after the target's layer.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: the layer that builds every algorithm
#include "writers/kernels/layer/avx2_ops.h"
#endif

// mulhi16 for numbers below 2^15 and even multipliers, which NEON does in
// fewer steps; here they are mulhi16.
template <int even> vec multiplier16() { return splat16(even); }
inline vec mulhi16_small(vec numbers, vec multiplier) { return mulhi16(numbers, multiplier); }

// The key of each four 16-bit lanes, times 32, from two compares of each lane (all ones or zeros):
// bit j of a key is lane j's `low`, bit 4 + j its `high`. Lanes 0-3 of each eight make `first`, 4-7
// `second`. A movemask holds 16 bits of each 16-byte lane, the key in bits 5-12 of them.
struct four_keys {
    unsigned first[lanes], second[lanes];
};
struct four_keys_constants {
    vec even, odd;  // each key's eight compares to bytes 5-12 of a lane, the rest cleared
};

inline four_keys_constants make_four_keys_constants() {
    alignas(16) static constexpr std::uint8_t even[16] = {0x80, 0x80, 0x80, 0x80, 0x80, 0,    1,    2,
                                                          3,    8,    9,    10,   11,   0x80, 0x80, 0x80};
    alignas(16) static constexpr std::uint8_t odd[16] = {0x80, 0x80, 0x80, 0x80, 0x80, 4,    5,    6,
                                                         7,    12,   13,   14,   15,   0x80, 0x80, 0x80};
    return {opaque(in_each_lane(load_lane(even))), opaque(in_each_lane(load_lane(odd)))};
}

inline four_keys keys_of_fours(vec low, vec high, const four_keys_constants& k) {
    const vec both = packs16(low, high);
    const auto first = movemask(shuffle(both, k.even)), second = movemask(shuffle(both, k.odd));
    four_keys keys;
    for (int i = 0; i < lanes; ++i) {
        keys.first[i] = static_cast<unsigned>(first >> 16 * i & 0xffff);
        keys.second[i] = static_cast<unsigned>(second >> 16 * i & 0xffff);
    }
    return keys;
}

// Minus the decimal digit counts of 32-bit magnitudes, 2^31 at most (-1 for 0):
// a compare with each power of ten.
struct digit_count_constants {
    vec minus_one, sign;
    vec below[9];  // 10^k - 1 for k = 1 to 9, biased for signed compares
};

inline digit_count_constants make_digit_count_constants() {
    digit_count_constants k{opaque(splat32(~0u)), opaque(splat32(0x8000'0000u)), {}};
    unsigned power = 1;
    for (vec& bound : k.below) bound = opaque(splat32(((power *= 10) - 1) ^ 0x8000'0000u));
    return k;
}

inline vec minus_digit_counts32(vec magnitudes, const digit_count_constants& k) {
    const vec biased = bit_xor(magnitudes, k.sign);
    vec minus_more = zero();  // minus the digits past the first
#pragma GCC unroll 9
    for (const vec& bound : k.below) minus_more = add32(minus_more, cmpgt32(biased, bound));
    return add32(minus_more, k.minus_one);
}
