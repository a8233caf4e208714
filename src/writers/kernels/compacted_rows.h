// The row loop of the compaction kernels: values come as groups of up to four
// texts squeezed into one 16-byte register, and the row breaks are put between
// them wherever the column count falls, inside a group too. Included only inside
// a target region with at least SSSE3, so everything here has internal linkage.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "output_plan.h"
#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"
#include "writers/value_tables.h"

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

// How the row breaks fall among the groups a chunk puts:
// - fixed: rows of `values_per_row`, a power of two no larger than the chunk,
//   so that the breaks fall at the same places in every chunk: after every few
//   groups, or inside each group; nothing is counted;
// - whole_groups: rows hold whole groups, counted down a group at a time;
// - any: a break may fall anywhere, inside a group too;
// - straight and first_values, for rows put a row at a time: no break, and of
//   those the first `count` values only.
enum class row_shape { fixed, whole_groups, any, straight, first_values };

template <row_shape shape_of_rows, int values_per_row_if_fixed = 0>
struct row_position {
    static constexpr row_shape shape = shape_of_rows;
    static constexpr int values_per_row = values_per_row_if_fixed;
    const row_layout& layout;
    int left_in_row;            // values still to come in the current row; unused with fixed rows
    std::ptrdiff_t break_from;  // where the break goes from the end of a row's last comma: 0 or -1
    std::ptrdiff_t break_advance;
};

template <row_shape shape, int values_per_row = 0>
row_position<shape, values_per_row> start_of_rows(const row_layout& layout) {
    const std::ptrdiff_t from = layout.comma_ends_row ? 0 : -1;
    return {layout, layout.columns, from, from + static_cast<std::ptrdiff_t>(layout.row_break.size)};
}

struct straight_values {
    static constexpr row_shape shape = row_shape::straight;
};

template <int values>
struct first_values {
    static constexpr row_shape shape = row_shape::first_values;
    static constexpr int count = values;  // fewer than the chunk's values
};

// The break after a full row, given the end of its last value's comma.
template <typename rows_type>
inline char* put_row_break(char* end_of_value, const rows_type& rows) {
    std::memcpy(end_of_value + rows.break_from, rows.layout.row_break.bytes, sizeof rows.layout.row_break.bytes);
    return end_of_value + rows.break_advance;
}

inline char* put_text_of(char* cursor, const squeezed_group& group) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cursor), group.text);
    return cursor + group.length;
}

// Puts a chunk's groups with no row break among them.
template <int groups>
[[gnu::always_inline]] inline char* put_texts_of(char* cursor, const squeezed_group (&chunk)[groups]) {
#pragma GCC unroll 16
    for (int group = 0; group < groups; ++group) cursor = put_text_of(cursor, chunk[group]);
    return cursor;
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

// Puts a group of `per_group` values as rows of `values_per_row`, fewer: each
// row's text is shifted down from the group's own. The ends are all read before
// the first store, which the compiler must otherwise assume can change them.
template <int per_group, int values_per_row, typename rows_type>
inline char* put_rows_of_group(char* cursor, const squeezed_group& group, const rows_type& rows) {
    static_assert(per_group % values_per_row == 0);
    constexpr int rows_in_group = per_group / values_per_row;
    std::size_t ends[rows_in_group + 1];
    ends[0] = 0;
#pragma GCC unroll 4
    for (int row = 1; row < rows_in_group; ++row) ends[row] = group.ends[row * values_per_row];
    ends[rows_in_group] = group.length;
#pragma GCC unroll 4
    for (int row = 0; row < rows_in_group; ++row) {
        const __m128i text = row == 0 ? group.text : shifted_down(group.text, static_cast<int>(ends[row]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cursor), text);
        cursor = put_row_break(cursor + (ends[row + 1] - ends[row]), rows);
    }
    return cursor;
}

// Puts a chunk of `groups` groups of `per_group` values each, with the breaks of
// the rows that fill in it.
template <int groups, int per_group, typename rows_type>
[[gnu::always_inline]] inline char* put_groups(char* cursor, const squeezed_group (&chunk)[groups], rows_type& rows) {
    if constexpr (rows_type::shape == row_shape::straight) {
        return put_texts_of(cursor, chunk);
    } else if constexpr (rows_type::shape == row_shape::first_values) {
#pragma GCC unroll 16
        for (int group = 0; group < groups; ++group) {
            const int left = rows.count - group * per_group;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(cursor), chunk[group].text);
            if (left <= per_group) return cursor + chunk[group].ends[left];
            cursor += chunk[group].length;
        }
        return cursor;
    } else if constexpr (rows_type::shape == row_shape::fixed && rows_type::values_per_row < per_group) {
#pragma GCC unroll 16
        for (int group = 0; group < groups; ++group) {
            cursor = put_rows_of_group<per_group, rows_type::values_per_row>(cursor, chunk[group], rows);
        }
        return cursor;
    } else if constexpr (rows_type::shape == row_shape::fixed) {
        constexpr int groups_per_row = rows_type::values_per_row / per_group;
        static_assert(groups % groups_per_row == 0);
#pragma GCC unroll 16
        for (int group = 0; group < groups; ++group) {
            cursor = put_text_of(cursor, chunk[group]);
            if ((group + 1) % groups_per_row == 0) cursor = put_row_break(cursor, rows);
        }
        return cursor;
    } else if constexpr (rows_type::shape == row_shape::whole_groups) {
#pragma GCC unroll 16
        for (int group = 0; group < groups; ++group) {
            cursor = put_text_of(cursor, chunk[group]);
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
            rows.left_in_row -= groups * per_group;
            return put_texts_of(cursor, chunk);
        }
#pragma GCC unroll 16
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

// The input's last value takes the closing, never a row break.
template <int group_size, typename put_one_function>
inline void put_last(output_buffer& out, char* cursor, const unsigned char* bytes, put_one_function put_one,
                     const row_layout& layout) {
    cursor = put_one(cursor, bytes);
    out.cursor = make_room(out, put_short_text(cursor - 1, layout.closing));
}

template <int chunk, int group_size, typename rows_type, typename put_chunk_function, typename put_one_function>
[[gnu::flatten]] void write_rows_by_chunks(value_stream& values, output_buffer& out, rows_type rows,
                                           put_chunk_function put_chunk, put_one_function put_one) {
    static_assert(value_stream::max_run % chunk == 0);
    char* cursor = out.cursor;
    for (;;) {
        const value_run run = values.next(value_stream::max_run);
        const int count = run.is_last ? run.count - 1 : run.count;
        int i = 0;
        for (; i + chunk <= count; i += chunk) cursor = put_chunk(cursor, run.bytes + i * group_size, rows);
        for (; i < count; ++i) cursor = put_single(cursor, run.bytes + i * group_size, put_one, rows);
        if (run.is_last) return put_last<group_size>(out, cursor, run.bytes + count * group_size, put_one, rows.layout);
        cursor = make_room(out, cursor);
    }
}

// Puts a whole row with no break: `whole_chunks` chunks, then the first `rest`
// values of one more. That one reads past the row, at most a chunk, which the
// stream allows.
template <int chunk, int group_size, int rest, typename put_chunk_function>
inline char* put_whole_row(char* cursor, const unsigned char* bytes, int whole_chunks, put_chunk_function put_chunk) {
    static_assert(chunk * group_size <= value_stream::read_past);
    for (int i = 0; i < whole_chunks; ++i, bytes += chunk * group_size) {
        straight_values straight;
        cursor = put_chunk(cursor, bytes, straight);
    }
    if constexpr (rest > 0) {
        first_values<rest> part;
        cursor = put_chunk(cursor, bytes, part);
    }
    return cursor;
}

// Rows put a row at a time, for rows of odd lengths: no break is looked for
// inside a chunk, and the chunk that ends a row puts only the row's values,
// `rest` of them, known here so that nothing is counted. Runs hold whole rows;
// only the input's last row can be short, and it is put one value at a time.
template <int chunk, int group_size, int rest, typename put_chunk_function, typename put_one_function>
[[gnu::flatten]] void write_rows_one_by_one(value_stream& values, output_buffer& out, const row_layout& layout,
                                            put_chunk_function put_chunk, put_one_function put_one) {
    auto rows = start_of_rows<row_shape::any>(layout);
    const int columns = layout.columns, rows_per_run = value_stream::max_run / columns;
    char* cursor = out.cursor;
    for (;;) {
        const value_run run = values.next(rows_per_run * columns);
        const int count = run.is_last ? run.count - 1 : run.count;
        int i = 0;
        for (; i + columns <= count; i += columns) {
            cursor =
                put_whole_row<chunk, group_size, rest>(cursor, run.bytes + i * group_size, columns / chunk, put_chunk);
            cursor = put_row_break(cursor, rows);
        }
        for (; i < count; ++i) cursor = put_single(cursor, run.bytes + i * group_size, put_one, rows);
        if (run.is_last) return put_last<group_size>(out, cursor, run.bytes + count * group_size, put_one, layout);
        cursor = make_room(out, cursor);
    }
}

// write_rows_one_by_one for the row's last `layout.columns % chunk` values, from
// `rest` on.
template <int chunk, int group_size, int rest = 0, typename put_chunk_function, typename put_one_function>
void write_rows_one_by_one_from(value_stream& values, output_buffer& out, const row_layout& layout,
                                put_chunk_function put_chunk, put_one_function put_one) {
    if constexpr (rest < chunk) {
        if (layout.columns % chunk == rest) {
            return write_rows_one_by_one<chunk, group_size, rest>(values, out, layout, put_chunk, put_one);
        }
        write_rows_one_by_one_from<chunk, group_size, rest + 1>(values, out, layout, put_chunk, put_one);
    }
}

// Writes every value of the stream: `chunk` values at a time by
// put_chunk(cursor, bytes, rows), which puts texts in groups of `per_group`
// values, the rest and the input's last value one at a time by
// put_one(cursor, bytes), which writes one value and its comma. The row shape
// is chosen from the column count, fastest first.
template <int chunk, int group_size, int per_group, int values_per_row = 1, typename put_chunk_function,
          typename put_one_function>
void write_compacted_rows(value_stream& values, output_buffer& out, const row_layout& layout,
                          put_chunk_function put_chunk, put_one_function put_one) {
    static_assert((chunk & (chunk - 1)) == 0 && (per_group & (per_group - 1)) == 0 && chunk % per_group == 0);
    if constexpr (values_per_row <= chunk) {
        // Powers of two up to the chunk: their breaks fall at fixed places.
        if (layout.columns == values_per_row) {
            return write_rows_by_chunks<chunk, group_size>(
                values, out, start_of_rows<row_shape::fixed, values_per_row>(layout), put_chunk, put_one);
        }
        return write_compacted_rows<chunk, group_size, per_group, values_per_row * 2>(values, out, layout, put_chunk,
                                                                                      put_one);
    } else if (4 * ((chunk - layout.columns % chunk) % chunk) <= layout.columns) {
        // Rows for which the values made for nothing at the end of each row
        // cost less than looking for the breaks in every chunk.
        write_rows_one_by_one_from<chunk, group_size>(values, out, layout, put_chunk, put_one);
    } else if (layout.columns % per_group == 0) {
        write_rows_by_chunks<chunk, group_size>(values, out, start_of_rows<row_shape::whole_groups>(layout), put_chunk,
                                                put_one);
    } else {
        write_rows_by_chunks<chunk, group_size>(values, out, start_of_rows<row_shape::any>(layout), put_chunk, put_one);
    }
}

// put_one of the kernels: the value's text made on its own.
template <int group_size, bool big_endian>
struct put_made_text {
    const output_plan& plan;
    char* operator()(char* cursor, const unsigned char* bytes) const {
        return put_value_text(cursor, value_text_of(value_at<group_size, big_endian>(bytes, 0), plan));
    }
};

}  // namespace
