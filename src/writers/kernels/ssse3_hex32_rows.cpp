// Rows of 32-bit values in C hexadecimal ("0x%04x"), four values' digits made at
// once with byte shuffles.
#include <immintrin.h>

#include <cstdint>

#include "output_plan.h"
#include "writers/c_value_text.h"
#include "writers/kernels/x86_kernels.h"
#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"

namespace {

bool serves(const output_plan& plan) {
    return plan.language == output_language::c_array && plan.width == value_width::bits32 &&
           plan.notation.kind == notation_kind::prefixed_hex;
}

}  // namespace

#include "writers/kernels/target_region.h"
TOLVO_TARGET_REGION("ssse3")
#include "writers/kernels/compacted_rows.h"
#include "writers/kernels/ssse3_hex_digits.h"

namespace {

// For each digit count from 4 to 8: the fixed text around the digits ("0x" and the
// comma), and for each of the two values in a 16-digit vector, which digit goes
// to which output byte. ends[1] is the text's length.
struct hex32_pattern {
    alignas(16) unsigned char text[9][16];
    alignas(16) unsigned char digit_of[2][9][16];
    std::uint8_t ends[9][2];
};

hex32_pattern make_hex32_pattern(bool big_endian) {
    hex32_pattern pattern{};
    for (int digits = 4; digits <= 8; ++digits) {
        pattern.ends[digits][1] = static_cast<std::uint8_t>(3 + digits);
        for (int at = 0; at < 16; ++at) {
            pattern.text[digits][at] = at == 0 ? '0' : at == 1 ? 'x' : at == 2 + digits ? ',' : 0;
            for (int half = 0; half < 2; ++half) {
                unsigned char source = 0x80;
                int k = at - 2;  // the k-th digit written
                if (k >= 0 && k < digits) {
                    int t = 8 - digits + k;  // its place among the value's eight digits
                    int byte = big_endian ? t / 2 : 3 - t / 2;
                    source = static_cast<unsigned char>(8 * half + 2 * byte + t % 2);
                }
                pattern.digit_of[half][digits][at] = source;
            }
        }
    }
    return pattern;
}

// The text of one value from `digits`, which hold its eight digits in the given half.
inline __m128i value_text_of(int count, __m128i digits, int half, const hex32_pattern& pattern) {
    __m128i placed = _mm_shuffle_epi8(digits, load_lanes(pattern.digit_of[half][count]));
    return _mm_or_si128(load_lanes(pattern.text[count]), placed);
}

// Four values: each one group of its own.
template <bool big_endian>
inline char* put_four(char* cursor, const unsigned char* bytes, const hex32_pattern& pattern, row_position& rows) {
    __m128i input = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    __m128i first = hex_digits_of(input), second = hex_digits_of(_mm_unpackhi_epi64(input, input));
    int counts[4];
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) counts[i] = c_hex32_digits(value_at<4, big_endian>(bytes, i));
    const __m128i texts[4] = {value_text_of(counts[0], first, 0, pattern), value_text_of(counts[1], first, 1, pattern),
                              value_text_of(counts[2], second, 0, pattern),
                              value_text_of(counts[3], second, 1, pattern)};
    const std::uint8_t* const ends[4] = {pattern.ends[counts[0]], pattern.ends[counts[1]], pattern.ends[counts[2]],
                                         pattern.ends[counts[3]]};
    return put_groups<4, 1>(cursor, texts, ends, rows);
}

template <bool big_endian>
void write_rows_with(value_stream& values, output_buffer& out, const row_layout& layout) {
    const hex32_pattern pattern = make_hex32_pattern(big_endian);
    write_compacted_rows<4, 4>(
        values, out, layout,
        [&pattern](char* cursor, const unsigned char* bytes, row_position& rows) {
            return put_four<big_endian>(cursor, bytes, pattern, rows);
        },
        [](char* cursor, const unsigned char* bytes) { return put_c_hex32(cursor, value_at<4, big_endian>(bytes, 0)); });
}

void write_c_hex32_rows(value_stream& values, output_buffer& out, const output_plan& plan) {
    if (plan.big_endian) {
        write_rows_with<true>(values, out, layout_of(plan));
    } else {
        write_rows_with<false>(values, out, layout_of(plan));
    }
}

}  // namespace

TOLVO_END_TARGET_REGION

const row_kernel ssse3_c_hex32_kernel{"ssse3 32-bit C hexadecimal", simd_tier::ssse3, serves, write_c_hex32_rows};
