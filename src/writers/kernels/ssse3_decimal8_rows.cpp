// Rows of 8-bit decimal values ("%d,"), C or assembler: digits of eight values at
// a time with 16-bit arithmetic, squeezed into place with byte shuffles. The
// values that fill no chunk, and the last one, are made by the portable path.
#include <immintrin.h>

#include "output_plan.h"
#include "writers/kernels/decimal8_compaction.h"
#include "writers/kernels/target_region.h"
#include "writers/kernels/x86_kernels.h"
#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"
TOLVO_TARGET_REGION("ssse3")
#include "writers/kernels/compacted_rows.h"

namespace {

// Eight values, widened to 16-bit lanes: two groups of four slots "htu,", each
// squeezed by the shuffle its values' lengths choose.
[[gnu::always_inline]] inline char* put_eight(char* cursor, __m128i values, auto& rows) {
    const __m128i hundreds = _mm_mulhi_epu16(values, _mm_set1_epi16(decimal8::hundredth));
    const __m128i tens_all = _mm_mulhi_epu16(values, _mm_set1_epi16(decimal8::tenth));
    const __m128i units = _mm_sub_epi16(values, _mm_mullo_epi16(tens_all, _mm_set1_epi16(10)));
    const __m128i tens = _mm_sub_epi16(tens_all, _mm_mullo_epi16(hundreds, _mm_set1_epi16(10)));
    // Slot halves: "h" "t" in one 16-bit lane, "u" "," in the other.
    const __m128i high = _mm_add_epi16(_mm_or_si128(hundreds, _mm_slli_epi16(tens, 8)), _mm_set1_epi16(0x3030));
    const __m128i low = _mm_add_epi16(units, _mm_set1_epi16(',' << 8 | '0'));
    // Bytes 0-7 "10 or more", 8-15 "100 or more"; each key's eight go to bytes
    // 5-12, so that its mask is the key times 32, the offset of its entry.
    const __m128i at_least =
        _mm_packs_epi16(_mm_cmpgt_epi16(values, _mm_set1_epi16(9)), _mm_cmpgt_epi16(values, _mm_set1_epi16(99)));
    const auto offset_of = [at_least](__m128i key_bytes) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_shuffle_epi8(at_least, key_bytes)));
    };
    const decimal8::compaction* keyed = decimal8::compactions.data();
    const squeezed_group chunk[2] = {
        squeezed_by_entry(_mm_unpacklo_epi16(high, low), keyed,
                          offset_of(_mm_setr_epi8(-1, -1, -1, -1, -1, 0, 1, 2, 3, 8, 9, 10, 11, -1, -1, -1))),
        squeezed_by_entry(_mm_unpackhi_epi16(high, low), keyed,
                          offset_of(_mm_setr_epi8(-1, -1, -1, -1, -1, 4, 5, 6, 7, 12, 13, 14, 15, -1, -1, -1)))};
    return put_groups<2, 4>(cursor, chunk, rows);
}

void write_decimal8_rows(value_stream& values, output_buffer& out, const output_plan& plan) {
    write_compacted_rows<8, 1, 4>(
        values, out, layout_of(plan),
        [](char* cursor, const unsigned char* bytes, auto& rows) {
            __m128i input = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
            return put_eight(cursor, _mm_unpacklo_epi8(input, _mm_setzero_si128()), rows);
        },
        put_made_text<1, false>{plan});
}

}  // namespace

TOLVO_END_TARGET_REGION

const row_kernel ssse3_decimal8_kernel{"ssse3 8-bit decimal", simd_tier::ssse3, decimal8::serves, write_decimal8_rows};
