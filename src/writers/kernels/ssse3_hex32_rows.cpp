// Rows of 32-bit values in C hexadecimal ("0x%04x"), four values' digits made at
// once with byte shuffles.
#include <immintrin.h>

#include <cstdint>

#include "output_plan.h"
#include "writers/c_value_text.h"
#include "writers/kernels/hex32_compaction.h"
#include "writers/kernels/target_region.h"
#include "writers/kernels/x86_kernels.h"
#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"
TOLVO_TARGET_REGION("ssse3")
#include "writers/kernels/ssse3_hex_digits.h"

namespace {

// For each digit count from 4 to 8: the fixed text around the digits ("0x" and the
// comma), and for each of the two values in a 16-digit vector, which digit goes
// to which output byte.
struct hex32_pattern {
    alignas(16) unsigned char text[9][16];
    alignas(16) unsigned char digit_of[2][9][16];
};

hex32_pattern make_hex32_pattern(bool big_endian) {
    hex32_pattern pattern{};
    for (int digits = 4; digits <= 8; ++digits) {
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

// Writes one value from `digits`, which hold its eight digits in the given half;
// the store runs up to 16 bytes past the cursor.
inline char* put_value(char* cursor, std::uint32_t value, __m128i digits, int half, const hex32_pattern& pattern) {
    int count = c_hex32_digits(value);
    __m128i placed = _mm_shuffle_epi8(digits, load_lanes(pattern.digit_of[half][count]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cursor), _mm_or_si128(load_lanes(pattern.text[count]), placed));
    return cursor + 3 + count;
}

// Four values at a time; the last four may read past the row's values, which
// the stream's block allows for.
template <bool big_endian>
struct hex32_row_writer {
    const hex32_pattern& pattern;

    char* operator()(char* cursor, const unsigned char* bytes, int count) const {
        for (int i = 0; i < count; i += 4, bytes += 16) {
            __m128i input = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
            __m128i first = hex_digits_of(input), second = hex_digits_of(_mm_unpackhi_epi64(input, input));
            int in_quad = count - i < 4 ? count - i : 4;
            cursor = put_value(cursor, value_at<4, big_endian>(bytes, 0), first, 0, pattern);
            if (in_quad > 1) cursor = put_value(cursor, value_at<4, big_endian>(bytes, 1), first, 1, pattern);
            if (in_quad > 2) cursor = put_value(cursor, value_at<4, big_endian>(bytes, 2), second, 0, pattern);
            if (in_quad > 3) cursor = put_value(cursor, value_at<4, big_endian>(bytes, 3), second, 1, pattern);
        }
        return cursor;
    }
};

// Flattened, so that the shared row loop and the row writer are made one
// function under this region's target, not a call per row.
template <bool big_endian>
[[gnu::flatten]] void write_rows_with(value_stream& values, output_buffer& out, const row_layout& layout) {
    const hex32_pattern pattern = make_hex32_pattern(big_endian);
    write_rows(values, out, layout, 4, hex32_row_writer<big_endian>{pattern});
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

const row_kernel ssse3_c_hex32_kernel{"ssse3 32-bit C hexadecimal", simd_tier::ssse3, hex32::serves,
                                      write_c_hex32_rows};
