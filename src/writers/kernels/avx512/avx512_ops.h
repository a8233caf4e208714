// The vector layer on AVX-512 (F, BW, VL, VBMI, VBMI2): byte permutes over one or two 64-byte
// tables, the byte compress, and loads and compares under masks. Included inside the target's
// namespace and region, after <immintrin.h>; the row helpers the algorithms share come after it.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: what its target's file includes before it
#include <immintrin.h>

#include "writers/kernels/target_dependencies.h"
#endif

using wide = __m512i;         // 64 bytes: a table, an index vector, a store of text
using narrow = __m256i;       // 32 bytes: input, or half a wide vector
using byte_mask = __mmask64;  // a bit for each byte of a wide vector, byte 0 in bit 0

inline wide load_wide(const void* at) { return _mm512_loadu_si512(at); }
inline void store_wide(void* at, wide text) { _mm512_storeu_si512(at, text); }
inline wide splat(int byte) { return _mm512_set1_epi8(static_cast<char>(byte)); }
// The first `count` bytes (0 to 32; wide: 0 to 63) at `bytes`, the rest zero: nothing after them is read.
inline narrow load_first(const unsigned char* bytes, int count) {
    return _mm256_maskz_loadu_epi8(count >= 32 ? ~0u : (1u << count) - 1, bytes);
}
inline wide load_first_wide(const unsigned char* bytes, int count) {
    return _mm512_maskz_loadu_epi8((std::uint64_t{1} << count) - 1, bytes);
}
// The high and the low half of each byte.
inline narrow high_halves(narrow bytes) {
    return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0f));
}
inline narrow low_halves(narrow bytes) { return _mm256_and_si256(bytes, _mm256_set1_epi8(0x0f)); }
// The unmasked forms of these two pass GCC 12 an undefined vector, which it
// warns of; with every bit of the mask set, they are the same instructions.
inline wide joined(narrow low, narrow high) {
    return _mm512_maskz_inserti64x4(0xff, _mm512_castsi256_si512(low), high, 1);
}
// The lower (`part` 0) or upper (1) halves of `low` and `high`, in that order.
template <int part> wide halves_of(wide low, wide high) {
    return _mm512_maskz_shuffle_i64x2(0xff, low, high, part == 0 ? 0b0100'0100 : 0b1110'1110);
}

// Byte i of the result: byte indices[i] of the 128 bytes `low` then `high`
// (the low 7 bits of each index).
inline wide permute2(wide low, wide indices, wide high) { return _mm512_permutex2var_epi8(low, indices, high); }
// The same, zero where `keep` is clear.
inline wide permute2_or_zero(byte_mask keep, wide low, wide indices, wide high) {
    return _mm512_maskz_permutex2var_epi8(keep, low, indices, high);
}
// Dword i of the result: dword indices[i] of the 32 dwords `low` then `high`.
inline wide permute_dwords2(wide low, wide indices, wide high) { return _mm512_permutex2var_epi32(low, indices, high); }
// Within each 16-byte lane, byte i of `table` for an index below 16.
inline wide lookup16(wide table, wide indices) { return _mm512_shuffle_epi8(table, indices); }

// The bytes of `text` where `keep` is set, in order, from the first byte; zeros after.
inline wide compressed(byte_mask keep, wide text) { return _mm512_maskz_compress_epi8(keep, text); }
inline byte_mask nonzero_bytes(wide v) { return _mm512_test_epi8_mask(v, v); }

inline byte_mask at_least8(wide v, wide bound) { return _mm512_cmpge_epu8_mask(v, bound); }
inline wide sub8_where(byte_mask where, wide v, wide amount) { return _mm512_mask_sub_epi8(v, where, v, amount); }
inline wide add8_where(byte_mask where, wide v, wide amount) { return _mm512_mask_add_epi8(v, where, v, amount); }
inline wide where_else_zero(byte_mask where, wide v) { return _mm512_maskz_mov_epi8(where, v); }

// opaque() for wide constants, in any of the 32 vector registers.
inline wide held(wide constant) {
#ifdef TOLVO_TARGET_FILE  // not when read alone: outside the region no register can hold it
    asm("" : "+v"(constant));
#endif
    return constant;
}
