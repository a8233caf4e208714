// Helpers for the constants of the AVX2 kernels. Included only inside an AVX2
// target region.
#pragma once

#include <immintrin.h>

namespace {

// A constant kept from the compiler: it would turn a multiplication by it into
// three or four shifts and adds, and make the others again at every row.
inline __m256i opaque(__m256i constant) {
    asm("" : "+x"(constant));
    return constant;
}

inline __m256i in_both_lanes(__m128i bytes) { return _mm256_broadcastsi128_si256(bytes); }

}  // namespace
