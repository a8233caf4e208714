// The vector layer on SSSE3: one 16-byte lane a vector. Included inside the
// target's namespace and region, after <immintrin.h> and x86_lanes.h.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: what its target's file includes before it
#include "writers/kernels/layer/x86_lanes.h"
#endif

using vec = __m128i;
constexpr bool has_popcount = false;  // a bit count in one instruction
constexpr int lanes = 1;

inline vec zero() { return _mm_setzero_si128(); }
inline vec splat8(int byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
inline vec splat16(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
inline vec splat32(unsigned value) { return _mm_set1_epi32(static_cast<int>(value)); }
inline vec in_each_lane(lane bytes) { return bytes; }
inline lane lane_of(vec v, int) { return v; }

inline vec load_bytes(const unsigned char* bytes) { return load_lane(bytes); }
// 8 bytes, each widened to a 16-bit lane.
inline vec load_widened(const unsigned char* bytes) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)), _mm_setzero_si128());
}

inline vec add16(vec a, vec b) { return _mm_add_epi16(a, b); }
inline vec sub16(vec a, vec b) { return _mm_sub_epi16(a, b); }
inline vec mullo16(vec a, vec b) { return _mm_mullo_epi16(a, b); }
inline vec mulhi16(vec a, vec b) { return _mm_mulhi_epu16(a, b); }
template <int bits> vec shl16(vec a) { return _mm_slli_epi16(a, bits); }
template <int bits> vec shr16(vec a) { return _mm_srli_epi16(a, bits); }
inline vec cmpgt16(vec a, vec b) { return _mm_cmpgt_epi16(a, b); }
inline vec madd16(vec a, vec b) { return _mm_madd_epi16(a, b); }
inline vec packs16(vec a, vec b) { return _mm_packs_epi16(a, b); }

inline vec add32(vec a, vec b) { return _mm_add_epi32(a, b); }
inline vec sub32(vec a, vec b) { return _mm_sub_epi32(a, b); }
template <int bits> vec shl32(vec a) { return _mm_slli_epi32(a, bits); }
inline vec cmpgt32(vec a, vec b) { return _mm_cmpgt_epi32(a, b); }

inline vec bit_and(vec a, vec b) { return _mm_and_si128(a, b); }
inline vec bit_or(vec a, vec b) { return _mm_or_si128(a, b); }
inline vec bit_xor(vec a, vec b) { return _mm_xor_si128(a, b); }
inline vec shuffle(vec table, vec indices) { return _mm_shuffle_epi8(table, indices); }
inline vec unpacklo8(vec a, vec b) { return _mm_unpacklo_epi8(a, b); }
inline vec unpackhi8(vec a, vec b) { return _mm_unpackhi_epi8(a, b); }
inline vec unpacklo16(vec a, vec b) { return _mm_unpacklo_epi16(a, b); }
inline vec unpackhi16(vec a, vec b) { return _mm_unpackhi_epi16(a, b); }
inline vec unpacklo32(vec a, vec b) { return _mm_unpacklo_epi32(a, b); }
inline vec unpackhi32(vec a, vec b) { return _mm_unpackhi_epi32(a, b); }

// The top bit of each byte, in order: an x86-only helper of x86_squeeze_keys.h, as packs16 is.
inline unsigned movemask(vec bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); }

using keys32 = x86_keys32<lanes>;

inline keys32 keys32_of(vec v) {
    keys32 keys;
#if defined(__x86_64__) || defined(_M_X64)
    keys.pairs[0] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(v));
    keys.pairs[1] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
#else
    _mm_store_si128(reinterpret_cast<__m128i*>(keys.keys), v);
#endif
    return keys;
}
