// The vector layer on AVX2: two 16-byte lanes a vector; shuffles, unpacks and
// packs work within each lane, as they do on one lane in SSSE3. Included inside
// the target's namespace and region, after <immintrin.h> and x86_lanes.h.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: what its target's file includes before it
#include "writers/kernels/layer/x86_lanes.h"
#endif

using vec = __m256i;
constexpr bool has_popcount = true;  // a bit count in one instruction
constexpr int lanes = 2;

inline vec zero() { return _mm256_setzero_si256(); }
inline vec splat8(int byte) { return _mm256_set1_epi8(static_cast<char>(byte)); }
inline vec splat16(int value) { return _mm256_set1_epi16(static_cast<short>(value)); }
inline vec splat32(unsigned value) { return _mm256_set1_epi32(static_cast<int>(value)); }
inline vec in_each_lane(lane bytes) { return _mm256_broadcastsi128_si256(bytes); }
inline lane lane_of(vec v, int i) { return i == 0 ? _mm256_castsi256_si128(v) : _mm256_extracti128_si256(v, 1); }

inline vec load_bytes(const unsigned char* bytes) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}
// 16 bytes, each widened to a 16-bit lane: the first eight in lane 0.
inline vec load_widened(const unsigned char* bytes) { return _mm256_cvtepu8_epi16(load_lane(bytes)); }

inline vec add16(vec a, vec b) { return _mm256_add_epi16(a, b); }
inline vec sub16(vec a, vec b) { return _mm256_sub_epi16(a, b); }
inline vec mullo16(vec a, vec b) { return _mm256_mullo_epi16(a, b); }
inline vec mulhi16(vec a, vec b) { return _mm256_mulhi_epu16(a, b); }
template <int bits> vec shl16(vec a) { return _mm256_slli_epi16(a, bits); }
template <int bits> vec shr16(vec a) { return _mm256_srli_epi16(a, bits); }
inline vec cmpgt16(vec a, vec b) { return _mm256_cmpgt_epi16(a, b); }
inline vec madd16(vec a, vec b) { return _mm256_madd_epi16(a, b); }
inline vec packs16(vec a, vec b) { return _mm256_packs_epi16(a, b); }

inline vec add32(vec a, vec b) { return _mm256_add_epi32(a, b); }
inline vec sub32(vec a, vec b) { return _mm256_sub_epi32(a, b); }
template <int bits> vec shl32(vec a) { return _mm256_slli_epi32(a, bits); }
template <int bits> vec sra32(vec a) { return _mm256_srai_epi32(a, bits); }
inline vec cmpgt32(vec a, vec b) { return _mm256_cmpgt_epi32(a, b); }
inline vec abs32(vec a) { return _mm256_abs_epi32(a); }
inline vec mullo32(vec a, vec b) { return _mm256_mullo_epi32(a, b); }
// (n * reciprocal) >> shift in each 32-bit lane, for shifts of 32 or more.
template <int shift> vec divided32(vec numbers, vec reciprocal) {
    const vec even = _mm256_srli_epi64(_mm256_mul_epu32(numbers, reciprocal), shift);
    const vec odd = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(numbers, 32), reciprocal), shift - 32);
    return _mm256_blend_epi32(even, odd, 0b1010'1010);
}

inline vec bit_and(vec a, vec b) { return _mm256_and_si256(a, b); }
inline vec bit_or(vec a, vec b) { return _mm256_or_si256(a, b); }
inline vec bit_xor(vec a, vec b) { return _mm256_xor_si256(a, b); }
inline vec shuffle(vec table, vec indices) { return _mm256_shuffle_epi8(table, indices); }
inline vec unpacklo8(vec a, vec b) { return _mm256_unpacklo_epi8(a, b); }
inline vec unpackhi8(vec a, vec b) { return _mm256_unpackhi_epi8(a, b); }
inline vec unpacklo16(vec a, vec b) { return _mm256_unpacklo_epi16(a, b); }
inline vec unpackhi16(vec a, vec b) { return _mm256_unpackhi_epi16(a, b); }
inline vec unpacklo32(vec a, vec b) { return _mm256_unpacklo_epi32(a, b); }
inline vec unpackhi32(vec a, vec b) { return _mm256_unpackhi_epi32(a, b); }

// The top bit of each byte, in order: an x86-only helper of x86_squeeze_keys.h, as packs16 is.
inline unsigned movemask(vec bytes) { return static_cast<unsigned>(_mm256_movemask_epi8(bytes)); }

using keys32 = x86_keys32<lanes>;

inline keys32 keys32_of(vec v) {
    keys32 keys;
#if defined(__x86_64__) || defined(_M_X64)
    const __m128i low = _mm256_castsi256_si128(v), high = _mm256_extracti128_si256(v, 1);
    keys.pairs[0] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(low));
    keys.pairs[1] = static_cast<std::uint64_t>(_mm_extract_epi64(low, 1));
    keys.pairs[2] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(high));
    keys.pairs[3] = static_cast<std::uint64_t>(_mm_extract_epi64(high, 1));
#else
    _mm256_store_si256(reinterpret_cast<__m256i*>(keys.keys), v);
#endif
    return keys;
}
