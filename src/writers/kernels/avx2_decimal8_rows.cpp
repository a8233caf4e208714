// Rows of 8-bit decimal values ("%d,"), C or assembler, as the SSSE3 kernel makes
// them but with the digits of sixteen values per step in 256-bit registers. The
// keys are the bytes of one mask: no pdep, which is slow on Zen 1 and 2.
#include <immintrin.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "output_plan.h"
#include "writers/kernels/decimal8_compaction.h"
#include "writers/kernels/x86_kernels.h"
#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"
#include "writers/value_tables.h"

#include "writers/kernels/target_region.h"
TOLVO_TARGET_REGION("avx2,bmi2,popcnt")
#include "writers/kernels/compacted_rows.h"

namespace {

// The group squeezed from `slots` by the key whose shuffle is `key_offset` bytes
// into the table: the masks give keys as offsets with one shift and one and.
inline squeezed_group squeezed(__m128i slots, unsigned key_offset) {
    const auto* shuffle = reinterpret_cast<const __m128i*>(
        reinterpret_cast<const std::uint8_t*>(decimal8::compactions.shuffles) + key_offset);
    return {_mm_shuffle_epi8(slots, _mm_load_si128(shuffle)), 8 + std::popcount(key_offset),
            decimal8::compactions.ends[key_offset >> 4]};
}

// The constant is kept from the compiler, so that a multiplication by it stays one
// instruction instead of becoming three or four shifts and adds.
inline __m256i opaque(__m256i constant) {
    asm("" : "+x"(constant));
    return constant;
}

// Sixteen values in 16-bit lanes: values 0 to 7 in the low 128 bits, 8 to 15 in
// the high ones; four groups of four slots "htu,".
inline char* put_sixteen(char* cursor, __m256i values, __m256i ten, __m256i minus_2559, auto& rows) {
    const __m256i tens_all = _mm256_mulhi_epu16(values, _mm256_set1_epi16(decimal8::tenth));
    const __m256i hundreds = _mm256_mulhi_epu16(values, _mm256_set1_epi16(decimal8::hundredth));
    // "ht" as one lane, hundreds + 256 × (tens_all - 10 × hundreds), and "u,", values
    // - 10 × tens_all and the comma.
    const __m256i high = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_slli_epi16(tens_all, 8), _mm256_mullo_epi16(hundreds, minus_2559)),
        _mm256_set1_epi16(0x3030));
    const __m256i low = _mm256_sub_epi16(_mm256_add_epi16(values, _mm256_set1_epi16(',' << 8 | '0')),
                                         _mm256_mullo_epi16(tens_all, ten));
    const __m256i first = _mm256_unpacklo_epi16(high, low);   // slots of values 0-3 and 8-11
    const __m256i second = _mm256_unpackhi_epi16(high, low);  // slots of values 4-7 and 12-15
    // Per 128 bits: bytes 0-3 "10 or more" and 4-7 "100 or more" for the first
    // four values, bytes 8-15 the same for the next four: each mask byte is a key.
    const __m256i at_least = _mm256_shuffle_epi8(
        _mm256_packs_epi16(_mm256_cmpgt_epi16(values, _mm256_set1_epi16(9)),
                           _mm256_cmpgt_epi16(values, _mm256_set1_epi16(99))),
        _mm256_setr_epi8(0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15, 0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7,
                         12, 13, 14, 15));
    const unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(at_least));
    const squeezed_group chunk[4] = {squeezed(_mm256_castsi256_si128(first), mask << 4 & 0xff0),
                                     squeezed(_mm256_castsi256_si128(second), mask >> 4 & 0xff0),
                                     squeezed(_mm256_extracti128_si256(first, 1), mask >> 12 & 0xff0),
                                     squeezed(_mm256_extracti128_si256(second, 1), mask >> 20 & 0xff0)};
    return put_groups<4, 4>(cursor, chunk, rows);
}

void write_decimal8_rows(value_stream& values, output_buffer& out, const output_plan& plan) {
    const std::vector<value_text> texts = decimal_value_texts(256);
    write_compacted_rows<16, 1, 4>(
        values, out, layout_of(plan),
        [ten = opaque(_mm256_set1_epi16(10)), minus_2559 = opaque(_mm256_set1_epi16(1 - 2560))](
            char* cursor, const unsigned char* bytes, auto& rows) {
            const __m128i input = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
            return put_sixteen(cursor, _mm256_cvtepu8_epi16(input), ten, minus_2559, rows);
        },
        put_from_table<1, false>{texts.data()});
}

}  // namespace

TOLVO_END_TARGET_REGION

const row_kernel avx2_decimal8_kernel{"avx2 8-bit decimal", simd_tier::avx2, decimal8::serves, write_decimal8_rows};
