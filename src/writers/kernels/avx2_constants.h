// Helpers for the constants of the AVX2 kernels. Included only inside an AVX2
// target region.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace {

// A constant kept from the compiler: it would turn a multiplication by it into
// three or four shifts and adds, and make the others again at every row.
inline __m256i opaque(__m256i constant) {
    asm("" : "+x"(constant));
    return constant;
}

inline __m256i in_both_lanes(__m128i bytes) { return _mm256_broadcastsi128_si256(bytes); }

// The eight 32-bit lanes of a register, as the kernels read their keys. A 64-bit
// host takes them out two at a time: fewer moves out of the vector registers.
struct eight_keys {
#if defined(__x86_64__) || defined(_M_X64)
    std::uint64_t pairs[4];
    std::uint32_t operator[](int i) const { return static_cast<std::uint32_t>(pairs[i / 2] >> (32 * (i % 2))); }
#else
    alignas(32) std::uint32_t keys[8];
    std::uint32_t operator[](int i) const { return keys[i]; }
#endif
};

inline eight_keys keys_of(__m256i lanes) {
    eight_keys keys;
#if defined(__x86_64__) || defined(_M_X64)
    const __m128i low = _mm256_castsi256_si128(lanes), high = _mm256_extracti128_si256(lanes, 1);
    keys.pairs[0] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(low));
    keys.pairs[1] = static_cast<std::uint64_t>(_mm_extract_epi64(low, 1));
    keys.pairs[2] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(high));
    keys.pairs[3] = static_cast<std::uint64_t>(_mm_extract_epi64(high, 1));
#else
    _mm256_store_si256(reinterpret_cast<__m256i*>(keys.keys), lanes);
#endif
    return keys;
}

}  // namespace
