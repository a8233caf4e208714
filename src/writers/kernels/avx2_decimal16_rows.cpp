// Rows of 16-bit decimal values ("%d,"), C or assembler, as the SSSE3 kernel makes
// them but sixteen values per step in 256-bit registers, with the keys made
// ready as table offsets.
#include <immintrin.h>

#include <cstdint>

#include "output_plan.h"
#include "writers/kernels/decimal16_compaction.h"
#include "writers/kernels/target_region.h"
#include "writers/kernels/x86_kernels.h"
#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"
TOLVO_TARGET_REGION("avx2")
#include "writers/kernels/avx2_constants.h"
#include "writers/kernels/compacted_rows.h"

namespace {

struct digit_constants {
    __m256i tenth_of_any, tenth_of_small, ten, minus_2559, zeros, units_and_comma, offset_weights, minus_64, swap_bytes;
};

digit_constants make_digit_constants() {
    return {opaque(_mm256_set1_epi16(static_cast<short>(decimal16::tenth_of_any))),
            opaque(_mm256_set1_epi16(decimal16::tenth_of_small)), opaque(_mm256_set1_epi16(10)),
            opaque(_mm256_set1_epi16(1 - 2560)), opaque(_mm256_set1_epi16(0x3030)),
            opaque(_mm256_set1_epi16(',' << 8 | '0')),
            // Minus the digit counts less one, weighted so that each pair's sum
            // is its key times 32, the offset of its entry.
            opaque(_mm256_set1_epi32(static_cast<int>(0xff00'ffe0))),
            opaque(_mm256_set1_epi16(-64)),  // the same for single values, 64 bytes an entry
            opaque(in_both_lanes(_mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14)))};
}

// Sixteen values in 16-bit lanes, 0 to 7 in the low 128 bits, as 8-byte slots,
// five digits and the comma, and their digit counts less one, negated.
struct slotted_values {
    __m256i slots[4];  // values 0-1 and 8-9, 2-3 and 10-11, 4-5 and 12-13, 6-7 and 14-15
    __m256i minus_kinds;
};

[[gnu::always_inline]] inline slotted_values slotted(__m256i values, const digit_constants& k) {
    const __m256i q1 = _mm256_srli_epi16(_mm256_mulhi_epu16(values, k.tenth_of_any), decimal16::tenth_of_any_shift);
    const __m256i q2 = _mm256_mulhi_epu16(q1, k.tenth_of_small);
    const __m256i q3 = _mm256_mulhi_epu16(q2, k.tenth_of_small);
    const __m256i q4 = _mm256_mulhi_epu16(q3, k.tenth_of_small);
    // Digit pairs as 16-bit lanes, the first digit low: d4 + 256 d3, d2 + 256 d1
    // and d0 + 256 ','. With dn = qn - 10 q(n+1): d4 + 256 d3 = 256 q3 - 2559 q4.
    const __m256i a =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(q3, 8), _mm256_mullo_epi16(q4, k.minus_2559)), k.zeros);
    const __m256i b = _mm256_sub_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(q1, 8), _mm256_mullo_epi16(q2, k.minus_2559)), k.zeros),
        _mm256_mullo_epi16(q3, k.ten));
    const __m256i c = _mm256_sub_epi16(_mm256_add_epi16(values, k.units_and_comma), _mm256_mullo_epi16(q1, k.ten));
    const __m256i ab_low = _mm256_unpacklo_epi16(a, b), ab_high = _mm256_unpackhi_epi16(a, b);
    const __m256i c_low = _mm256_unpacklo_epi16(c, _mm256_setzero_si256());
    const __m256i c_high = _mm256_unpackhi_epi16(c, _mm256_setzero_si256());
    // Digit counts less one: the quotients that are not zero.
    const __m256i zero = _mm256_setzero_si256();
    return {{_mm256_unpacklo_epi32(ab_low, c_low), _mm256_unpackhi_epi32(ab_low, c_low),
             _mm256_unpacklo_epi32(ab_high, c_high), _mm256_unpackhi_epi32(ab_high, c_high)},
            _mm256_add_epi16(_mm256_add_epi16(_mm256_cmpgt_epi16(q1, zero), _mm256_cmpgt_epi16(q2, zero)),
                             _mm256_add_epi16(_mm256_cmpgt_epi16(q3, zero), _mm256_cmpgt_epi16(q4, zero)))};
}

// Eight pairs of values, each squeezed by one shuffle.
[[gnu::always_inline]] inline void squeeze_pairs(const slotted_values& values, const digit_constants& k,
                                                 squeezed_group* pairs) {
    alignas(32) std::uint32_t offsets[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(offsets), _mm256_madd_epi16(values.minus_kinds, k.offset_weights));
    const decimal16::compaction* table = decimal16::compactions.data();
#pragma GCC unroll 4
    for (int pair = 0; pair < 4; ++pair) {
        pairs[pair] = squeezed_by_entry(_mm256_castsi256_si128(values.slots[pair]), table, offsets[pair]);
    }
#pragma GCC unroll 4
    for (int pair = 0; pair < 4; ++pair) {
        pairs[4 + pair] = squeezed_by_entry(_mm256_extracti128_si256(values.slots[pair], 1), table, offsets[4 + pair]);
    }
}

// Eight values each squeezed alone, for rows of one value: values 0-7 of the
// sixteen, or 8-15 in the high 128 bits. Eight at a time, so that they stay in
// registers.
template <int high>
[[gnu::always_inline]] inline void squeeze_singles(const slotted_values& values, const digit_constants& k,
                                                   squeezed_group* singles) {
    const __m256i offsets = _mm256_mullo_epi16(values.minus_kinds, k.minus_64);
    const eight_keys keys =
        keys_of(_mm256_cvtepu16_epi32(high ? _mm256_extracti128_si256(offsets, 1) : _mm256_castsi256_si128(offsets)));
    const auto* table = reinterpret_cast<const std::uint8_t*>(decimal16::single_compactions.data());
#pragma GCC unroll 8
    for (int value = 0; value < 8; ++value) {
        const __m256i from = values.slots[value / 2];
        const __m128i lane = high ? _mm256_extracti128_si256(from, 1) : _mm256_castsi256_si128(from);
        const auto& entry = *reinterpret_cast<const decimal16::single_compaction*>(table + keys[value]);
        singles[value] = {
            _mm_shuffle_epi8(lane, _mm_load_si128(reinterpret_cast<const __m128i*>(entry.shuffle_of_half[value % 2]))),
            entry.length, entry.ends};
    }
}

template <bool big_endian>
inline __m256i values_at(const unsigned char* bytes, const digit_constants& k) {
    const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    return big_endian ? _mm256_shuffle_epi8(input, k.swap_bytes) : input;
}

template <bool big_endian>
void write_rows_with(value_stream& values, output_buffer& out, const output_plan& plan) {
    const row_layout layout = layout_of(plan);
    const put_made_text<2, big_endian> put_one{plan};
    if (layout.columns == 1) {
        return write_rows_by_chunks<16, 2>(
            values, out, start_of_rows<row_shape::fixed, 1>(layout),
            [constants = make_digit_constants()](char* cursor, const unsigned char* bytes, auto& rows) {
                const slotted_values sixteen = slotted(values_at<big_endian>(bytes, constants), constants);
                squeezed_group singles[8];
                squeeze_singles<0>(sixteen, constants, singles);
                cursor = put_groups<8, 1>(cursor, singles, rows);
                squeeze_singles<1>(sixteen, constants, singles);
                return put_groups<8, 1>(cursor, singles, rows);
            },
            put_one);
    }
    write_compacted_rows<16, 2, 2>(
        values, out, layout,
        [constants = make_digit_constants()](char* cursor, const unsigned char* bytes, auto& rows) {
            squeezed_group pairs[8];
            squeeze_pairs(slotted(values_at<big_endian>(bytes, constants), constants), constants, pairs);
            return put_groups<8, 2>(cursor, pairs, rows);
        },
        put_one);
}

void write_decimal16_rows(value_stream& values, output_buffer& out, const output_plan& plan) {
    if (plan.big_endian) return write_rows_with<true>(values, out, plan);
    write_rows_with<false>(values, out, plan);
}

}  // namespace

TOLVO_END_TARGET_REGION

const row_kernel avx2_decimal16_kernel{"avx2 16-bit decimal", simd_tier::avx2, decimal16::serves, write_decimal16_rows};
