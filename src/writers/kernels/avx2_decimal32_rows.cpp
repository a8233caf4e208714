// Rows of 32-bit signed decimal values in C ("%d,"), eight values a step: each
// magnitude split by 10^8 and 10^4 with 32-bit multiplies, the digit pairs made
// in 16-bit lanes, the digit counts from compares, and each value squeezed into
// a group of its own by the entry its sign and count choose.
#include <immintrin.h>

#include <cstdint>

#include "output_plan.h"
#include "writers/c_value_text.h"
#include "writers/kernels/decimal32_compaction.h"
#include "writers/kernels/target_region.h"
#include "writers/kernels/x86_kernels.h"
#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"
TOLVO_TARGET_REGION("avx2")
#include "writers/kernels/avx2_constants.h"
#include "writers/kernels/compacted_rows.h"

namespace {

struct decimal_constants {
    __m256i hundred_millionth, hundred_million, ten_thousandth, ten_thousand, hundredth, hundred, tenth, minus_2559,
        zeros, sign, negative_offset, first_offset, swap_bytes;
    __m256i below[9];  // 10^k - 1 for k = 1 to 9, biased for signed compares
};

decimal_constants make_decimal_constants() {
    decimal_constants k{opaque(_mm256_set1_epi32(static_cast<int>(decimal32::hundred_millionth))),
                        opaque(_mm256_set1_epi32(100'000'000)),
                        opaque(_mm256_set1_epi32(static_cast<int>(decimal32::ten_thousandth))),
                        opaque(_mm256_set1_epi32(10'000)),
                        opaque(_mm256_set1_epi16(static_cast<short>(decimal32::hundredth))),
                        opaque(_mm256_set1_epi16(100)),
                        opaque(_mm256_set1_epi16(static_cast<short>(decimal32::tenth))),
                        opaque(_mm256_set1_epi16(1 - 2560)),
                        opaque(_mm256_set1_epi16(0x3030)),
                        opaque(_mm256_set1_epi32(static_cast<int>(0x8000'0000u))),
                        opaque(_mm256_set1_epi32(decimal32::negative_key * 128)),
                        opaque(_mm256_set1_epi32(128)),
                        opaque(in_both_lanes(_mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12))),
                        {}};
    unsigned power = 10;
    for (__m256i& bound : k.below) {
        bound = opaque(_mm256_set1_epi32(static_cast<int>((power - 1) ^ 0x8000'0000u)));
        power *= 10;
    }
    return k;
}

// The quotients of eight 32-bit lanes by a reciprocal and a shift of 32 or more:
// the even lanes and the odd ones multiplied apart, 64-bit products.
inline __m256i divided(__m256i numbers, __m256i reciprocal, int shift) {
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(numbers, reciprocal), shift);
    const __m256i odd = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(numbers, 32), reciprocal), shift - 32);
    return _mm256_blend_epi32(even, odd, 0b1010'1010);
}

// Numbers below 100 in 16-bit lanes to their two digits, tens first.
inline __m256i digit_pairs(__m256i numbers, const decimal_constants& k) {
    const __m256i tens = _mm256_mulhi_epu16(numbers, k.tenth);
    // tens + 256 × (numbers - 10 × tens)
    return _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(numbers, 8), _mm256_mullo_epi16(tens, k.minus_2559)),
                            k.zeros);
}

// The 128-bit lane of `from` that holds value `value` of eight, 0-3 low.
inline __m128i lane_of(__m256i from, int value) {
    return value < 4 ? _mm256_castsi256_si128(from) : _mm256_extracti128_si256(from, 1);
}

// Eight values from 32 input bytes: each a group of one.
template <bool big_endian>
[[gnu::always_inline]] inline void squeeze_eight(__m256i input, const decimal_constants& k, squeezed_group* values) {
    const __m256i numbers = big_endian ? _mm256_shuffle_epi8(input, k.swap_bytes) : input;
    const __m256i magnitude = _mm256_abs_epi32(numbers);  // 2^31 for INT_MIN, read as unsigned
    const __m256i top = divided(magnitude, k.hundred_millionth, decimal32::hundred_millionth_shift);
    const __m256i rest = _mm256_sub_epi32(magnitude, _mm256_mullo_epi32(top, k.hundred_million));
    const __m256i high4 = divided(rest, k.ten_thousandth, decimal32::ten_thousandth_shift);
    const __m256i low4 = _mm256_sub_epi32(rest, _mm256_mullo_epi32(high4, k.ten_thousand));
    // The eight digits as four pairs: high4 and low4 in 16-bit lanes, each split by 100.
    const __m256i fours = _mm256_or_si256(high4, _mm256_slli_epi32(low4, 16));
    const __m256i firsts = _mm256_srli_epi16(_mm256_mulhi_epu16(fours, k.hundredth), decimal32::hundredth_shift);
    const __m256i seconds = _mm256_sub_epi16(fours, _mm256_mullo_epi16(firsts, k.hundred));
    // Eight digits of values 0-1 and 4-5, and of 2-3 and 6-7, two values a lane.
    const __m256i low_digits[2] = {digit_pairs(_mm256_unpacklo_epi16(firsts, seconds), k),
                                   digit_pairs(_mm256_unpackhi_epi16(firsts, seconds), k)};
    const __m256i top_digits = digit_pairs(top, k);  // values 0-3 and 4-7, a quarter each

    // Keys times 128: the digit count (1 less the compares that hold) and the sign.
    const __m256i biased = _mm256_xor_si256(magnitude, k.sign);
    __m256i minus_more = _mm256_setzero_si256();  // minus the digits past the first
#pragma GCC unroll 9
    for (const __m256i& bound : k.below) minus_more = _mm256_add_epi32(minus_more, _mm256_cmpgt_epi32(biased, bound));
    const __m256i negative = _mm256_and_si256(_mm256_srai_epi32(numbers, 31), k.negative_offset);
    const eight_keys keys =
        keys_of(_mm256_sub_epi32(_mm256_add_epi32(negative, k.first_offset), _mm256_slli_epi32(minus_more, 7)));
    const auto* base = reinterpret_cast<const std::uint8_t*>(decimal32::compactions.data());
#pragma GCC unroll 8
    for (int value = 0; value < 8; ++value) {
        const auto& entry = *reinterpret_cast<const decimal32::compaction*>(base + keys[value]);
        const __m128i low =
            _mm_shuffle_epi8(lane_of(low_digits[value / 2 % 2], value),
                             _mm_load_si128(reinterpret_cast<const __m128i*>(entry.low_digits_of[value % 2])));
        const __m128i high =
            _mm_shuffle_epi8(lane_of(top_digits, value),
                             _mm_load_si128(reinterpret_cast<const __m128i*>(entry.top_digits_of[value % 4])));
        const __m128i text = _mm_load_si128(reinterpret_cast<const __m128i*>(entry.text));
        values[value] = {_mm_or_si128(_mm_or_si128(low, high), text), entry.length, entry.ends};
    }
}

template <bool big_endian>
void write_rows_with(value_stream& values, output_buffer& out, const output_plan& plan) {
    write_compacted_rows<8, 4, 1>(
        values, out, layout_of(plan),
        [constants = make_decimal_constants()](char* cursor, const unsigned char* bytes, auto& rows) {
            squeezed_group chunk[8];
            squeeze_eight<big_endian>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes)), constants, chunk);
            return put_groups<8, 1>(cursor, chunk, rows);
        },
        [](char* cursor, const unsigned char* bytes) {
            return put_c_decimal32(cursor, value_at<4, big_endian>(bytes, 0));
        });
}

void write_c_decimal32_rows(value_stream& values, output_buffer& out, const output_plan& plan) {
    if (plan.big_endian) return write_rows_with<true>(values, out, plan);
    write_rows_with<false>(values, out, plan);
}

}  // namespace

TOLVO_END_TARGET_REGION

const row_kernel avx2_c_decimal32_kernel{"avx2 32-bit C decimal", simd_tier::avx2, decimal32::serves,
                                         write_c_decimal32_rows};
