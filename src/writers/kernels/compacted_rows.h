// The row loop of the compaction kernels: values come as groups of up to four
// texts squeezed into one 16-byte register, and the row breaks are put between
// them wherever the column count falls, inside a group too. Included only inside
// a target region with at least SSSE3, so everything here has internal linkage.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"

namespace {

// pshufb indices that move a register's bytes down by n: the 16 read from n on.
alignas(16) constexpr std::uint8_t shift_down_indices[32] = {
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

inline __m128i shifted_down(__m128i text, int bytes) {
    return _mm_shuffle_epi8(text, _mm_loadu_si128(reinterpret_cast<const __m128i*>(shift_down_indices + bytes)));
}

// A group of up to four texts squeezed into the front of a register, as a kernel
// hands it on.
struct squeezed_group {
    __m128i text;              // each value's text with its comma, from the first byte
    std::size_t length;        // the bytes of them all
    const std::uint8_t* ends;  // where value m ends, ends[0] = 0: read only when a row breaks inside
};

// The group squeezed from `slots` by the table entry (with `shuffle`, `length`
// and `ends`) that starts `offset` bytes into `table`: kernels whose masks give
// keys ready scaled to the entry's size index with no shift.
template <typename entry_type>
inline squeezed_group squeezed_by_entry(__m128i slots, const entry_type* table, unsigned offset) {
    const auto& entry = *reinterpret_cast<const entry_type*>(reinterpret_cast<const std::uint8_t*>(table) + offset);
    return {_mm_shuffle_epi8(slots, _mm_load_si128(reinterpret_cast<const __m128i*>(entry.shuffle))), entry.length,
            entry.ends};
}

// How the row breaks fall among the groups, fastest first:
// - fixed: each chunk holds whole rows of `groups_per_row` groups, so that the
//   breaks fall at the same places in every chunk and nothing is counted;
// - whole_groups: rows hold whole groups, counted down a group at a time;
// - any: a break may fall inside a group.
enum class row_shape { fixed, whole_groups, any };

template <row_shape shape_of_rows, int groups_per_row_if_fixed = 0>
struct row_position {
    static constexpr row_shape shape = shape_of_rows;
    static constexpr int groups_per_row = groups_per_row_if_fixed;
    const row_layout& layout;
    int left_in_row;            // values still to come in the current row; stays whole with fixed rows
    std::ptrdiff_t break_from;  // where the break goes from the end of a row's last comma: 0 or -1
    std::ptrdiff_t break_advance;
};

template <row_shape shape, int groups_per_row = 0>
row_position<shape, groups_per_row> start_of_rows(const row_layout& layout) {
    const std::ptrdiff_t from = layout.comma_ends_row ? 0 : -1;
    return {layout, layout.columns, from, from + static_cast<std::ptrdiff_t>(layout.row_break.size)};
}

// The break after a full row, given the end of its last value's comma.
template <typename rows_type>
inline char* put_row_break(char* end_of_value, const rows_type& rows) {
    std::memcpy(end_of_value + rows.break_from, rows.layout.row_break.bytes, sizeof rows.layout.row_break.bytes);
    return end_of_value + rows.break_advance;
}

// Puts `count` (1 to 4) values of a group with the breaks of the rows that fill
// in it. The stores run up to 16 bytes past the text.
template <typename rows_type>
inline char* put_group(char* cursor, const squeezed_group& group, int count, rows_type& rows) {
    __m128i text = group.text;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cursor), text);
    // Most groups end no row, or end one with their last value.
    if (rows.left_in_row > count) {
        rows.left_in_row -= count;
        return cursor + group.length;
    }
    if (rows.left_in_row == count) {
        rows.left_in_row = rows.layout.columns;
        return put_row_break(cursor + group.length, rows);
    }
    const std::uint8_t* ends = group.ends;
    int placed = 0;  // values of the group already behind the cursor
    while (rows.left_in_row <= count - placed) {
        const int row_end = placed + rows.left_in_row;
        const int bytes = ends[row_end] - ends[placed];
        cursor = put_row_break(cursor + bytes, rows);
        rows.left_in_row = rows.layout.columns;
        placed = row_end;
        if (placed == count) return cursor;
        text = shifted_down(text, bytes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cursor), text);
    }
    rows.left_in_row -= count - placed;
    return cursor + ends[count] - ends[placed];
}

// Puts a chunk of `groups` groups of `per_group` values each, with the breaks of
// the rows that fill in it.
template <int groups, int per_group, typename rows_type>
inline char* put_groups(char* cursor, const squeezed_group (&chunk)[groups], rows_type& rows) {
    if constexpr (rows_type::shape == row_shape::fixed) {
        static_assert(groups % rows_type::groups_per_row == 0);
#pragma GCC unroll 8
        for (int group = 0; group < groups; ++group) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(cursor), chunk[group].text);
            cursor += chunk[group].length;
            if ((group + 1) % rows_type::groups_per_row == 0) cursor = put_row_break(cursor, rows);
        }
        return cursor;
    } else if constexpr (rows_type::shape == row_shape::whole_groups) {
#pragma GCC unroll 8
        for (int group = 0; group < groups; ++group) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(cursor), chunk[group].text);
            cursor += chunk[group].length;
            rows.left_in_row -= per_group;
            if (rows.left_in_row == 0) {
                cursor = put_row_break(cursor, rows);
                rows.left_in_row = rows.layout.columns;
            }
        }
        return cursor;
    } else {
        // A chunk that ends no row, the usual case, is stored straight.
        if (rows.left_in_row > groups * per_group) {
#pragma GCC unroll 8
            for (int group = 0; group < groups; ++group) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(cursor), chunk[group].text);
                cursor += chunk[group].length;
            }
            rows.left_in_row -= groups * per_group;
            return cursor;
        }
#pragma GCC unroll 8
        for (int group = 0; group < groups; ++group) cursor = put_group(cursor, chunk[group], per_group, rows);
        return cursor;
    }
}

// Eight 16-bit values from 16 input bytes, each in its lane.
template <bool big_endian>
inline __m128i lanes_of_16_bit_values(const unsigned char* bytes) {
    __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    if constexpr (big_endian) {
        lanes = _mm_shuffle_epi8(lanes, _mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14));
    }
    return lanes;
}

// All bits set in the 16-bit lanes whose value is above `bound`, unsigned; the
// values come biased by 0x8000, since SSSE3 compares only signed lanes.
inline __m128i above(__m128i biased_values, int bound) {
    return _mm_cmpgt_epi16(biased_values, _mm_set1_epi16(static_cast<short>(bound ^ 0x8000)));
}

// Four keys, one a byte, from eight 16-bit kinds of 3 bits: kind of the even
// value + 8 × kind of the odd one.
inline unsigned pair_keys_of(__m128i kinds) {
    const __m128i pairs = _mm_madd_epi16(kinds, _mm_setr_epi16(1, 8, 1, 8, 1, 8, 1, 8));
    return static_cast<unsigned>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(pairs, pairs), pairs)));
}

// Squeezes four slot pairs by the shuffles their keys choose from `table` (entries
// with `shuffle` and `ends`) and puts them with their row breaks.
template <typename compaction_table, typename rows_type>
inline char* put_pairs(char* cursor, const __m128i (&slots)[4], unsigned keys, const compaction_table& table,
                       rows_type& rows) {
    squeezed_group chunk[4];
#pragma GCC unroll 4
    for (int pair = 0; pair < 4; ++pair) {
        const auto& entry = table[keys >> (8 * pair) & 63];
        chunk[pair] = {_mm_shuffle_epi8(slots[pair], _mm_load_si128(reinterpret_cast<const __m128i*>(entry.shuffle))),
                       entry.ends[2], entry.ends};
    }
    return put_groups<4, 2>(cursor, chunk, rows);
}

// One value by the portable path, with its row break.
template <typename put_one_function, typename rows_type>
inline char* put_single(char* cursor, const unsigned char* bytes, put_one_function put_one, rows_type& rows) {
    cursor = put_one(cursor, bytes);
    if (--rows.left_in_row == 0) {
        cursor = put_row_break(cursor, rows);
        rows.left_in_row = rows.layout.columns;
    }
    return cursor;
}

template <int chunk, int group_size, typename rows_type, typename put_chunk_function, typename put_one_function>
void write_rows_by_chunks(value_stream& values, output_buffer& out, rows_type rows, put_chunk_function put_chunk,
                          put_one_function put_one) {
    static_assert(value_stream::max_run % chunk == 0);
    char* cursor = out.cursor;
    for (;;) {
        const value_run run = values.next(value_stream::max_run);
        // The input's last value takes the closing, never a row break.
        const int count = run.is_last ? run.count - 1 : run.count;
        int i = 0;
        for (; i + chunk <= count; i += chunk) cursor = put_chunk(cursor, run.bytes + i * group_size, rows);
        for (; i < count; ++i) cursor = put_single(cursor, run.bytes + i * group_size, put_one, rows);
        if (run.is_last) {
            cursor = put_one(cursor, run.bytes + count * group_size);
            out.cursor = make_room(out, put_short_text(cursor - 1, rows.layout.closing));
            return;
        }
        cursor = make_room(out, cursor);
    }
}

// Writes every value of the stream: `chunk` values at a time by
// put_chunk(cursor, bytes, rows), which puts texts in groups of `per_group`
// values, the rest and the input's last value one at a time by
// put_one(cursor, bytes), which writes one value and its comma. Whole runs hold
// whole chunks, so only the last run's tail is put singly, and chunks that start
// a row keep doing so as long as chunks come.
template <int chunk, int group_size, int per_group, int groups_per_row = 1, typename put_chunk_function,
          typename put_one_function>
void write_compacted_rows(value_stream& values, output_buffer& out, const row_layout& layout,
                          put_chunk_function put_chunk, put_one_function put_one) {
    if constexpr (groups_per_row * per_group <= chunk) {
        if (layout.columns == groups_per_row * per_group && chunk % layout.columns == 0) {
            return write_rows_by_chunks<chunk, group_size>(
                values, out, start_of_rows<row_shape::fixed, groups_per_row>(layout), put_chunk, put_one);
        }
        return write_compacted_rows<chunk, group_size, per_group, groups_per_row * 2>(values, out, layout, put_chunk,
                                                                                      put_one);
    } else if (layout.columns % per_group == 0) {
        write_rows_by_chunks<chunk, group_size>(values, out, start_of_rows<row_shape::whole_groups>(layout),
                                                put_chunk, put_one);
    } else {
        write_rows_by_chunks<chunk, group_size>(values, out, start_of_rows<row_shape::any>(layout), put_chunk,
                                                put_one);
    }
}

// put_one for the kernels whose values have a table of portable texts.
template <int group_size, bool big_endian>
struct put_from_table {
    const value_text* texts;
    char* operator()(char* cursor, const unsigned char* bytes) const {
        return put_value_text(cursor, texts[value_at<group_size, big_endian>(bytes, 0)]);
    }
};

}  // namespace
