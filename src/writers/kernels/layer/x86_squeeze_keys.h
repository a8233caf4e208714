// The keys of squeezes of four values, as the SSSE3 and AVX2 layers make them
// from compares: by shuffle and movemask. Included after the target's layer.

// The key of each four 16-bit lanes, times 32, from two compares of each lane
// (all ones or zeros): bit j of a key is lane j's `low`, bit 4 + j its `high`.
// Lanes 0-3 of each eight make `first`, 4-7 `second`, lane i's key in bits
// 16 i to 16 i + 15.
struct mask_pair {
    unsigned first, second;
};
struct four_keys_constants {
    vec even, odd;  // each key's eight compares to bytes 5-12 of a lane, the rest cleared
};

inline four_keys_constants make_four_keys_constants() {
    alignas(16) static constexpr std::uint8_t even[16] = {0x80, 0x80, 0x80, 0x80, 0x80, 0, 1, 2, 3, 8, 9, 10, 11,
                                                          0x80, 0x80, 0x80};
    alignas(16) static constexpr std::uint8_t odd[16] = {0x80, 0x80, 0x80, 0x80, 0x80, 4, 5, 6, 7, 12, 13, 14, 15,
                                                         0x80, 0x80, 0x80};
    return {opaque(in_each_lane(load_lane(even))), opaque(in_each_lane(load_lane(odd)))};
}

inline mask_pair keys_of_fours(vec low, vec high, const four_keys_constants& k) {
    const vec both = packs16(low, high);
    return {movemask(shuffle(both, k.even)), movemask(shuffle(both, k.odd))};
}
