// Rows of 16-bit decimal values ("%d,"), C or assembler: the five digits of eight
// values at a time with 16-bit arithmetic, each value in an 8-byte slot, and two
// slots squeezed by one shuffle chosen by the two values' digit counts.
#include <immintrin.h>

#include <array>
#include <cstdint>

#include "output_plan.h"
#include "writers/kernels/decimal16_compaction.h"
#include "writers/kernels/target_region.h"
#include "writers/kernels/x86_kernels.h"
#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"
// Turns a stream of 16-bit values into rows of decimal text. write_decimal16_rows chooses the byte
// order once, write_rows_with hands the shared row loop a step for eight values, and put_eight
// does the arithmetic. There a chain of quotients gives the digits, comparisons with powers of ten
// give each value's kind, and put_pairs receives the slots together with the keys made from those
// kinds.
TOLVO_TARGET_REGION("ssse3")
#include "writers/kernels/compacted_rows.h"

namespace {

// Keeps the high half of each 16-bit product, which is values * reciprocal / 65536 rounded down,
// then shifts further right. The quotient is exact only over the range the reciprocal and shift
// were chosen for.
inline __m128i divided_by_ten(__m128i values, std::uint16_t reciprocal, int shift) {
    return _mm_srli_epi16(_mm_mulhi_epu16(values, _mm_set1_epi16(static_cast<short>(reciprocal))), shift);
}

// Eight values in 16-bit lanes.
[[gnu::always_inline]] inline char* put_eight(char* cursor, __m128i values, auto& rows) {
    const __m128i ten = _mm_set1_epi16(10);
    // Only this division has to cover all 16 bits: q1 is at most 6553, so the later ones need no
    // shift. 40712 gives the quotients 4071, 407, 40 and 4, and 2, 1, 7 and 0 for d0 to d3.
    const __m128i q1 = divided_by_ten(values, decimal16::tenth_of_any, decimal16::tenth_of_any_shift);
    const __m128i q2 = divided_by_ten(q1, decimal16::tenth_of_small, 0);
    const __m128i q3 = divided_by_ten(q2, decimal16::tenth_of_small, 0);
    const __m128i q4 = divided_by_ten(q3, decimal16::tenth_of_small, 0);
    const __m128i d0 = _mm_sub_epi16(values, _mm_mullo_epi16(q1, ten));
    const __m128i d1 = _mm_sub_epi16(q1, _mm_mullo_epi16(q2, ten));
    const __m128i d2 = _mm_sub_epi16(q2, _mm_mullo_epi16(q3, ten));
    const __m128i d3 = _mm_sub_epi16(q3, _mm_mullo_epi16(q4, ten));
    const __m128i zeros = _mm_set1_epi16(0x3030);
    // A slot: the five digits, most significant first, the comma, two unused bytes.
    const __m128i a = _mm_add_epi16(_mm_or_si128(q4, _mm_slli_epi16(d3, 8)), zeros);
    const __m128i b = _mm_add_epi16(_mm_or_si128(d2, _mm_slli_epi16(d1, 8)), zeros);
    // d0 is at most 9, so adding '0' cannot carry into the comma above it. For 40712, a, b and c
    // now hold "40", "71" and "2,".
    const __m128i c = _mm_add_epi16(d0, _mm_set1_epi16(',' << 8 | '0'));
    const __m128i ab_low = _mm_unpacklo_epi16(a, b), ab_high = _mm_unpackhi_epi16(a, b);
    const __m128i c_low = _mm_unpacklo_epi16(c, _mm_setzero_si128()),
                  c_high = _mm_unpackhi_epi16(c, _mm_setzero_si128());

    // SSE compares 16-bit lanes as signed numbers; flipping the top bit keeps the unsigned order,
    // so 40000 still ranks above 9999.
    const __m128i biased = _mm_xor_si128(values, _mm_set1_epi16(static_cast<short>(0x8000)));
    const __m128i minus_kind = _mm_add_epi16(_mm_add_epi16(above(biased, 9), above(biased, 99)),
                                             _mm_add_epi16(above(biased, 999), above(biased, 9999)));
    const unsigned keys = pair_keys_of(_mm_sub_epi16(_mm_setzero_si128(), minus_kind));
    // The slots hold values 0-1, 2-3, 4-5 and 6-7, the input order in which the text must come
    // out.
    const __m128i slots[4] = {_mm_unpacklo_epi32(ab_low, c_low), _mm_unpackhi_epi32(ab_low, c_low),
                              _mm_unpacklo_epi32(ab_high, c_high), _mm_unpackhi_epi32(ab_high, c_high)};
    return put_pairs(cursor, slots, keys, decimal16::compactions, rows);
}

template <bool big_endian>
void write_rows_with(value_stream& values, output_buffer& out, const output_plan& plan) {
    write_compacted_rows<8, 2, 2>(
        values, out, layout_of(plan),
        [](char* cursor, const unsigned char* bytes, auto& rows) {
            return put_eight(cursor, lanes_of_16_bit_values<big_endian>(bytes), rows);
        },
        put_made_text<2, big_endian>{plan});
}

void write_decimal16_rows(value_stream& values, output_buffer& out, const output_plan& plan) {
    if (plan.big_endian) return write_rows_with<true>(values, out, plan);
    write_rows_with<false>(values, out, plan);
}

}  // namespace

TOLVO_END_TARGET_REGION

const row_kernel ssse3_decimal16_kernel{"ssse3 16-bit decimal", simd_tier::ssse3, decimal16::serves,
                                        write_decimal16_rows};
