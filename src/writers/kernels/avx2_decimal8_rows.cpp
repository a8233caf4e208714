// Rows of 8-bit decimal values ("%d,"), C or assembler, as the SSSE3 kernel makes
// them but with the digits of sixteen values per step in 256-bit registers. The
// keys are the bytes of one mask: no pdep, which is slow on Zen 1 and 2.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "output_plan.h"
#include "writers/kernels/decimal8_compaction.h"
#include "writers/kernels/target_region.h"
#include "writers/kernels/x86_kernels.h"
#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"
TOLVO_TARGET_REGION("avx2,bmi2,popcnt")
#include "writers/kernels/avx2_constants.h"
#include "writers/kernels/compacted_rows.h"

namespace {

struct digit_constants {
    __m256i tenth, hundredth, ten, minus_2559, zeros, units_and_comma, nine, ninety_nine;
    __m256i keys_of_groups_0_and_2, keys_of_groups_1_and_3;
};

digit_constants make_digit_constants() {
    return {opaque(_mm256_set1_epi16(decimal8::tenth)), opaque(_mm256_set1_epi16(decimal8::hundredth)),
            opaque(_mm256_set1_epi16(10)), opaque(_mm256_set1_epi16(1 - 2560)), opaque(_mm256_set1_epi16(0x3030)),
            opaque(_mm256_set1_epi16(',' << 8 | '0')), opaque(_mm256_set1_epi16(9)), opaque(_mm256_set1_epi16(99)),
            // Each key's eight compares go to bytes 5-12 of a lane, the rest are
            // cleared: each 16-bit half of a mask is then a key times 32, the
            // offset of its entry.
            opaque(in_both_lanes(_mm_setr_epi8(-1, -1, -1, -1, -1, 0, 1, 2, 3, 8, 9, 10, 11, -1, -1, -1))),
            opaque(in_both_lanes(_mm_setr_epi8(-1, -1, -1, -1, -1, 4, 5, 6, 7, 12, 13, 14, 15, -1, -1, -1)))};
}

// The group squeezed from `slots` by the key whose entry is `key_offset` bytes
// into the table. The length is counted from the key's bits: a popcnt costs less
// here than loading the entry's length.
inline std::size_t bits_in(unsigned key_offset) {
#if defined(__x86_64__) || defined(_M_X64)
    return static_cast<std::size_t>(_mm_popcnt_u64(key_offset));  // no sign extension to undo, unlike the 32-bit one
#else
    return static_cast<unsigned>(_mm_popcnt_u32(key_offset));
#endif
}

inline squeezed_group squeezed(__m128i slots, unsigned key_offset) {
    const auto* table = reinterpret_cast<const std::uint8_t*>(decimal8::compactions.data());
    const auto& entry = *reinterpret_cast<const decimal8::compaction*>(table + key_offset);
    return {_mm_shuffle_epi8(slots, _mm_load_si128(reinterpret_cast<const __m128i*>(entry.shuffle))),
            8 + bits_in(key_offset), entry.ends};
}

// Sixteen values in 16-bit lanes: values 0 to 7 in the low 128 bits, 8 to 15 in
// the high ones; four groups of four slots "htu,".
[[gnu::always_inline]] inline void squeeze_sixteen(__m256i values, const digit_constants& k, squeezed_group* groups) {
    const __m256i tens_all = _mm256_mulhi_epu16(values, k.tenth);
    const __m256i hundreds = _mm256_mulhi_epu16(values, k.hundredth);
    // "ht" as one lane, hundreds + 256 × (tens_all - 10 × hundreds), and "u,", values
    // - 10 × tens_all and the comma.
    const __m256i high = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_slli_epi16(tens_all, 8), _mm256_mullo_epi16(hundreds, k.minus_2559)), k.zeros);
    const __m256i low =
        _mm256_sub_epi16(_mm256_add_epi16(values, k.units_and_comma), _mm256_mullo_epi16(tens_all, k.ten));
    const __m256i first = _mm256_unpacklo_epi16(high, low);   // slots of values 0-3 and 8-11
    const __m256i second = _mm256_unpackhi_epi16(high, low);  // slots of values 4-7 and 12-15
    // Per 128 bits, the compares of the lane's eight values: bytes 0-7 "10 or
    // more", 8-15 "100 or more".
    const __m256i at_least =
        _mm256_packs_epi16(_mm256_cmpgt_epi16(values, k.nine), _mm256_cmpgt_epi16(values, k.ninety_nine));
    const unsigned groups_0_and_2 =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_shuffle_epi8(at_least, k.keys_of_groups_0_and_2)));
    const unsigned groups_1_and_3 =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_shuffle_epi8(at_least, k.keys_of_groups_1_and_3)));
    groups[0] = squeezed(_mm256_castsi256_si128(first), groups_0_and_2 & 0xffff);
    groups[1] = squeezed(_mm256_castsi256_si128(second), groups_1_and_3 & 0xffff);
    groups[2] = squeezed(_mm256_extracti128_si256(first, 1), groups_0_and_2 >> 16);
    groups[3] = squeezed(_mm256_extracti128_si256(second, 1), groups_1_and_3 >> 16);
}

void write_decimal8_rows(value_stream& values, output_buffer& out, const output_plan& plan) {
    write_compacted_rows<16, 1, 4>(
        values, out, layout_of(plan),
        [constants = make_digit_constants()](char* cursor, const unsigned char* bytes, auto& rows) {
            const __m128i input = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
            squeezed_group chunk[4];
            squeeze_sixteen(_mm256_cvtepu8_epi16(input), constants, chunk);
            return put_groups<4, 4>(cursor, chunk, rows);
        },
        put_made_text<1, false>{plan});
}

}  // namespace

TOLVO_END_TARGET_REGION

const row_kernel avx2_decimal8_kernel{"avx2 8-bit decimal", simd_tier::avx2, decimal8::serves, write_decimal8_rows};
