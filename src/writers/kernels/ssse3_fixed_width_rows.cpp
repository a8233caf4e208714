// Rows of values whose texts all have one shape: the same text around the value's
// zero-filled hexadecimal digits ("0x%02x", "$%04x", "0%02xh", ...). The digits of
// eight input bytes are made at once with byte shuffles and merged into the row's
// fixed text, sixteen output bytes per store.
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "output_plan.h"
#include "writers/kernels/x86_kernels.h"
#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"

namespace {

// The shape of every value's text: the text of 0, and where its digits stand.
struct fixed_width_form {
    std::string text_of_zero;
    std::size_t digits_offset;
    int digits;  // 2 for 8-bit values, 4 for 16-bit ones
};

bool serves(const output_plan& plan) {
    return plan.width != value_width::bits32 && plan.notation.kind != notation_kind::decimal &&
           plan.notation.leading_zeros;
}

fixed_width_form form_of(const output_plan& plan) {
    const int digits = plan.width == value_width::bits8 ? 2 : 4;
    const bool suffixed = plan.notation.kind == notation_kind::suffixed_hex;
    const std::string prefix = suffixed ? "0" : plan.notation.prefix;
    return {prefix + std::string(digits, '0') + (suffixed ? "h" : ""), prefix.size(), digits};
}

}  // namespace

#include "writers/kernels/target_region.h"
TOLVO_TARGET_REGION("ssse3")
#include "writers/kernels/ssse3_hex_digits.h"

namespace {

constexpr int group_bytes = 8;  // input bytes taken at once: 8 values of 8 bits, or 4 of 16
constexpr int max_chunks = 4;   // a group's text: up to 8 values of 5 bytes and a row break of 9

// The text made from one group of input bytes, as 16-byte chunks: the fixed text,
// with zeros where digits go, and for each byte which of the group's 16 hexadecimal
// digits goes there (0x80 where none does).
struct group_pattern {
    alignas(16) unsigned char text[max_chunks][16];
    alignas(16) unsigned char digit_of[max_chunks][16];
    int text_offset;  // where the group's text starts in the row
    int chunks;
};

// One whole row, line break included, as the groups its input bytes fall into.
struct row_pattern {
    std::vector<group_pattern> groups;
    int text_size;
};

// The digits of the bytes come in input order, two per byte, high half first.
// Which of them is digit `k` of the value at `index` in the row:
int digit_source(int index, int k, int digits, bool big_endian) {
    if (digits == 2) return 2 * index + k;
    int byte = 2 * index + (big_endian ? k / 2 : 1 - k / 2);
    return 2 * byte + k % 2;
}

row_pattern make_row_pattern(const fixed_width_form& form, const row_layout& layout, bool big_endian) {
    const int stride = static_cast<int>(form.text_of_zero.size()) + 1;
    // The row's text and, for each of its bytes, the digit it takes (-1: none).
    std::string text;
    std::vector<int> source;
    for (int index = 0; index < layout.columns; ++index) {
        text += form.text_of_zero + ",";
        for (int at = 0; at < stride; ++at) {
            int k = at - static_cast<int>(form.digits_offset);
            source.push_back(k >= 0 && k < form.digits ? digit_source(index, k, form.digits, big_endian) : -1);
        }
    }
    if (!layout.comma_ends_row) {
        text.pop_back();
        source.pop_back();
    }
    text.append(layout.row_break.bytes, layout.row_break.size);
    source.resize(text.size(), -1);

    row_pattern row{{}, static_cast<int>(text.size())};
    const int values_per_group = group_bytes * 2 / form.digits;
    for (int first = 0; first < layout.columns; first += values_per_group) {
        group_pattern group{};
        group.text_offset = first * stride;
        int end = first + values_per_group < layout.columns ? (first + values_per_group) * stride : row.text_size;
        group.chunks = (end - group.text_offset + 15) / 16;
        for (int at = group.text_offset; at < end; ++at) {
            int chunk = (at - group.text_offset) / 16, lane = (at - group.text_offset) % 16;
            bool digit = source[at] >= 0;
            group.text[chunk][lane] = digit ? 0 : static_cast<unsigned char>(text[at]);
            group.digit_of[chunk][lane] =
                digit ? static_cast<unsigned char>(source[at] - 2 * group_bytes * (first / values_per_group)) : 0x80;
        }
        for (int at = end - group.text_offset; at < max_chunks * 16; ++at) group.digit_of[at / 16][at % 16] = 0x80;
        row.groups.push_back(group);
    }
    return row;
}

inline __m128i digits_of(const unsigned char* bytes) {
    return hex_digits_of(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)));
}

// Writes `chunks` chunks of a group's text; the stores may run up to 15 bytes past
// it, into text that is written after it.
template <int chunks>
inline void put_group(char* out, __m128i digits, const group_pattern& group) {
    for (int c = 0; c < chunks; ++c) {
        __m128i placed = _mm_shuffle_epi8(digits, load_lanes(group.digit_of[c]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * c), _mm_or_si128(load_lanes(group.text[c]), placed));
    }
}

inline void put_group(char* out, const unsigned char* bytes, const group_pattern& group) {
    __m128i digits = digits_of(bytes);
    switch (group.chunks) {
        case 1: put_group<1>(out, digits, group); break;
        case 2: put_group<2>(out, digits, group); break;
        case 3: put_group<3>(out, digits, group); break;
        default: put_group<4>(out, digits, group); break;
    }
}

// Rows of one or two groups (up to 16 bytes of input a row): the pattern stays in
// registers for the whole run. Every group writes `chunks` chunks, the most any of
// them needs; a shorter group's extra chunk holds zeros and lands on text that is
// written after it.
template <int groups, int chunks>
void put_rows_from_registers(char* out, const unsigned char* bytes, int rows, const row_pattern& row, int row_bytes) {
    __m128i text[groups][chunks], digit_of[groups][chunks];
    int offset[groups];
    for (int g = 0; g < groups; ++g) {
        offset[g] = row.groups[g].text_offset;
        for (int c = 0; c < chunks; ++c) {
            text[g][c] = load_lanes(row.groups[g].text[c]);
            digit_of[g][c] = load_lanes(row.groups[g].digit_of[c]);
        }
    }
    for (int r = 0; r < rows; ++r, out += row.text_size, bytes += row_bytes) {
        for (int g = 0; g < groups; ++g) {
            __m128i digits = digits_of(bytes + g * group_bytes);
            for (int c = 0; c < chunks; ++c) {
                __m128i placed = _mm_or_si128(text[g][c], _mm_shuffle_epi8(digits, digit_of[g][c]));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + offset[g] + 16 * c), placed);
            }
        }
    }
}

template <int groups>
void put_rows_from_registers(char* out, const unsigned char* bytes, int rows, const row_pattern& row, int row_bytes) {
    int chunks = 0;
    for (const group_pattern& group : row.groups) chunks = std::max(chunks, group.chunks);
    switch (chunks) {
        case 1: return put_rows_from_registers<groups, 1>(out, bytes, rows, row, row_bytes);
        case 2: return put_rows_from_registers<groups, 2>(out, bytes, rows, row, row_bytes);
        case 3: return put_rows_from_registers<groups, 3>(out, bytes, rows, row, row_bytes);
        default: return put_rows_from_registers<groups, 4>(out, bytes, rows, row, row_bytes);
    }
}

void put_rows(char* out, const unsigned char* bytes, int rows, const row_pattern& row, int row_bytes) {
    if (row.groups.size() == 1) return put_rows_from_registers<1>(out, bytes, rows, row, row_bytes);
    if (row.groups.size() == 2) return put_rows_from_registers<2>(out, bytes, rows, row, row_bytes);
    for (int r = 0; r < rows; ++r, out += row.text_size, bytes += row_bytes) {
        const unsigned char* group_bytes_at = bytes;
        for (const group_pattern& group : row.groups) {
            put_group(out + group.text_offset, group_bytes_at, group);
            group_bytes_at += group_bytes;
        }
    }
}

// Whole rows, line breaks included, are made from the row's pattern. The input's
// last row may be short: it is made whole, reading past the input's end (the
// stream's block allows for that), and its closing then overwrites what follows
// its last value.
void write_fixed_width_rows(value_stream& values, output_buffer& out, const output_plan& plan) {
    const fixed_width_form form = form_of(plan);
    const row_layout layout = layout_of(plan);
    const row_pattern row = make_row_pattern(form, layout, plan.big_endian);
    const int stride = static_cast<int>(form.text_of_zero.size()) + 1;
    const int row_bytes = layout.columns * form.digits / 2;
    const int rows_per_run = std::max(1, value_stream::max_run / layout.columns);
    char* cursor = out.cursor;
    for (;;) {
        value_run run = values.next(rows_per_run * layout.columns);
        int rows = (run.count + layout.columns - 1) / layout.columns;
        put_rows(cursor, run.bytes, rows, row, row_bytes);
        if (run.is_last) {
            char* last_row = cursor + (rows - 1) * row.text_size;
            int in_last_row = run.count - (rows - 1) * layout.columns;
            out.cursor = make_room(out, put_short_text(last_row + in_last_row * stride - 1, layout.closing));
            return;
        }
        cursor = make_room(out, cursor + rows * row.text_size);
    }
}

}  // namespace

TOLVO_END_TARGET_REGION

const row_kernel ssse3_fixed_width_hex_kernel{"ssse3 fixed-width hexadecimal", simd_tier::ssse3, serves,
                                              write_fixed_width_rows};
