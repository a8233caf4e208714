// The row loop every kernel shares, written once over the vector layer: a kernel
// makes the texts of a chunk of values as squeezes, and the loop puts them with
// the row breaks wherever the column count falls, inside a squeeze too.
//
// Included inside a target's namespace and region, after its layer.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: over a layer of this host
#include "writers/kernels/generic/row_position.h"
#if defined(__aarch64__) || defined(_M_ARM64)
#include "writers/kernels/layer/neon_ops.h"
#else
#include "writers/kernels/layer/x86_squeeze_keys.h"
#endif
#endif

static_assert(sizeof(vec) <= max_vector_bytes);

// Shuffle indices that move a lane's bytes down by n: the 16 read from n on.
alignas(16) constexpr std::uint8_t shift_down_indices[32] = {
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

inline lane shifted_down(lane text, int bytes) { return lookup(text, load_lane(shift_down_indices + bytes)); }

struct squeeze {
    lane text;                 // each value's text with its comma, from the first byte
    std::size_t length;        // the bytes of them all
    const std::uint8_t* ends;  // where value m ends, ends[0] = 0: read only when a row breaks inside
};

// The squeeze of `slots` by the table entry (with `shuffle`, `length` and `ends`) that starts
// `offset` bytes into `table`: keys come ready scaled to the entry's size, so no shift is needed.
template <typename entry_type> inline squeeze squeezed_by_entry(lane slots, const entry_type* table, unsigned offset) {
    const auto& entry = *reinterpret_cast<const entry_type*>(reinterpret_cast<const std::uint8_t*>(table) + offset);
    return {lookup(slots, load_aligned_lane(entry.shuffle)), entry.length, entry.ends};
}

struct straight_values {
    static constexpr row_shape shape = row_shape::straight;
};

// Where a row's last value falls in the chunk that ends the row: in squeeze `last_squeeze` (from
// 0), the `in_last_squeeze`-th of it (1 to per_squeeze). Where that is the chunk's last squeeze
// (`in_chunks_last`, rows of whole chunks too), nothing is chosen in the row; elsewhere the chunk
// is stored whole, which may reach its whole text and a lane past the row.
template <bool in_chunks_last> struct row_tail {
    static constexpr row_shape shape = row_shape::row_tail;
    static constexpr bool in_last_squeeze_of_chunk = in_chunks_last;
    int last_squeeze, in_last_squeeze;
};

inline char* put_text_of(char* cursor, const squeeze& texts) {
    store_lane(cursor, texts.text);
    return cursor + texts.length;
}

// Puts a chunk's squeezes with no row break among them.
template <int count> [[gnu::always_inline]] inline char* put_texts_of(char* cursor, const squeeze (&chunk)[count]) {
#pragma GCC unroll 16
    for (int at = 0; at < count; ++at) cursor = put_text_of(cursor, chunk[at]);
    return cursor;
}

// The values of a squeeze when a row ends inside it.
template <typename rows_type>
inline char* put_squeeze_with_breaks(char* cursor, const squeeze& texts, int count, rows_type& rows) {
    lane text = texts.text;
    const std::uint8_t* ends = texts.ends;
    int placed = 0;  // values of the squeeze already behind the cursor
    while (rows.left_in_row <= count - placed) {
        const int row_end = placed + rows.left_in_row;
        const int bytes = ends[row_end] - ends[placed];
        cursor = put_row_break(cursor + bytes, rows);
        rows.left_in_row = rows.layout.columns;
        placed = row_end;
        if (placed == count) return cursor;
        text = shifted_down(text, bytes);
        store_lane(cursor, text);
    }
    rows.left_in_row -= count - placed;
    return cursor + ends[count] - ends[placed];
}

// Puts `count` (1 to 4) values of a squeeze with the breaks of the rows that
// fill in it. The stores run up to 16 bytes past the text.
template <typename rows_type> inline char* put_squeeze(char* cursor, const squeeze& texts, int count, rows_type& rows) {
    store_lane(cursor, texts.text);
    // Most squeezes end no row, or end one with their last value.
    if (rows.left_in_row > count) {
        rows.left_in_row -= count;
        return cursor + texts.length;
    }
    if (rows.left_in_row == count) {
        rows.left_in_row = rows.layout.columns;
        return put_row_break(cursor + texts.length, rows);
    }
    return put_squeeze_with_breaks(cursor, texts, count, rows);
}

// Puts a squeeze of `per_squeeze` values as rows of `values_per_row`, fewer:
// each row's text is shifted down from the squeeze's own. The ends are all read
// before the first store, which the compiler must otherwise assume can change them.
template <int per_squeeze, int values_per_row, typename rows_type>
inline char* put_rows_of_squeeze(char* cursor, const squeeze& texts, const rows_type& rows) {
    constexpr int rows_in_squeeze = per_squeeze / values_per_row;
    std::size_t ends[rows_in_squeeze + 1] = {0};
#pragma GCC unroll 4
    for (int row = 1; row < rows_in_squeeze; ++row) ends[row] = texts.ends[row * values_per_row];
    ends[rows_in_squeeze] = texts.length;
#pragma GCC unroll 4
    for (int row = 0; row < rows_in_squeeze; ++row) {
        store_lane(cursor, row == 0 ? texts.text : shifted_down(texts.text, static_cast<int>(ends[row])));
        cursor = put_row_break(cursor + (ends[row + 1] - ends[row]), rows);
    }
    return cursor;
}

// Puts a chunk of `count` squeezes of `per_squeeze` values each, with the breaks
// of the rows that fill in it.
template <int count, int per_squeeze, typename rows_type>
[[gnu::always_inline]] inline char* put_squeezes(char* cursor, const squeeze (&chunk)[count], rows_type& rows) {
    if constexpr (rows_type::shape == row_shape::straight) {
        return put_texts_of(cursor, chunk);
    } else if constexpr (rows_type::shape == row_shape::row_tail) {
        if constexpr (rows_type::in_last_squeeze_of_chunk) {
#pragma GCC unroll 16
            for (int at = 0; at + 1 < count; ++at) cursor = put_text_of(cursor, chunk[at]);
            store_lane(cursor, chunk[count - 1].text);
            if constexpr (per_squeeze == 1) return cursor + chunk[count - 1].length;
            return cursor + chunk[count - 1].ends[rows.in_last_squeeze];
        }
        // Stored whole, as a chunk that ends no row is; the cursor after the
        // row's last value is taken by selects over the squeezes, not branches
        // (a jump a row measured more, the squeezes then kept in memory): the
        // end of its squeeze, or its start and the value's end in it.
        char* end = cursor;
        const std::uint8_t* ends = chunk[0].ends;
#pragma GCC unroll 16
        for (int at = 0; at < count; ++at) {
            const bool last = at == rows.last_squeeze;
            if constexpr (per_squeeze > 1) end = last ? cursor : end, ends = last ? chunk[at].ends : ends;
            cursor = put_text_of(cursor, chunk[at]);
            if constexpr (per_squeeze == 1) end = last ? cursor : end;
        }
        if constexpr (per_squeeze == 1) return end;
        return end + ends[rows.in_last_squeeze];
    } else if constexpr (rows_type::shape == row_shape::fixed && rows_type::values_per_row < per_squeeze) {
#pragma GCC unroll 16
        for (int at = 0; at < count; ++at) {
            cursor = put_rows_of_squeeze<per_squeeze, rows_type::values_per_row>(cursor, chunk[at], rows);
        }
        return cursor;
    } else if constexpr (rows_type::shape == row_shape::fixed) {
        constexpr int squeezes_per_row = rows_type::values_per_row / per_squeeze;
        static_assert(count % squeezes_per_row == 0);
#pragma GCC unroll 16
        for (int at = 0; at < count; ++at) {
            cursor = put_text_of(cursor, chunk[at]);
            if ((at + 1) % squeezes_per_row == 0) cursor = put_row_break(cursor, rows);
        }
        return cursor;
    } else if constexpr (rows_type::shape == row_shape::whole_squeezes) {
#pragma GCC unroll 16
        for (int at = 0; at < count; ++at) {
            cursor = put_text_of(cursor, chunk[at]);
            rows.left_in_row -= per_squeeze;
            if (rows.left_in_row == 0) {
                cursor = put_row_break(cursor, rows);
                rows.left_in_row = rows.layout.columns;
            }
        }
        return cursor;
    } else {
        // A chunk that ends no row, the usual case, is stored straight.
        if (rows.left_in_row > count * per_squeeze) {
            rows.left_in_row -= count * per_squeeze;
            return put_texts_of(cursor, chunk);
        }
#pragma GCC unroll 16
        for (int at = 0; at < count; ++at) cursor = put_squeeze(cursor, chunk[at], per_squeeze, rows);
        return cursor;
    }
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
        if (run.is_last) return put_last(out, cursor, run.bytes + count * group_size, put_one, rows.layout);
        cursor = make_room(out, cursor);
    }
}

// Rows put a row at a time, for rows of whole chunks and rows that end inside a chunk but waste
// little of it: no break is looked for inside a chunk, and the chunk that holds a row's last values
// is put as its row_tail (`tail_type`) says. That chunk reads past the row, at most a chunk, which
// the stream allows. Runs hold whole rows; only the input's last row can be short, and it is put
// one value at a time. Out of line: the loop then has the registers to itself.
template <int chunk, int group_size, int per_squeeze, typename tail_type, typename put_chunk_function,
          typename put_one_function>
[[gnu::flatten, gnu::noinline]] void write_rows_a_row_at_a_time(value_stream& values, output_buffer& out,
                                                                const row_layout& layout, put_chunk_function put_chunk,
                                                                put_one_function put_one) {
    static_assert(chunk * group_size <= value_stream::read_past);
    static_assert(chunk * max_value_text + sizeof(lane) <= max_store_past);
    auto rows = start_of_rows<row_shape::any>(layout);
    const int columns = layout.columns, rows_per_run = value_stream::max_run / columns;
    const int whole_chunks = (columns - 1) / chunk, in_tail = columns - whole_chunks * chunk;
    straight_values straight;
    const tail_type tail{(in_tail - 1) / per_squeeze, in_tail - (in_tail - 1) / per_squeeze * per_squeeze};
    char* cursor = out.cursor;
    for (;;) {
        const value_run run = values.next(rows_per_run * columns);
        const int count = run.is_last ? run.count - 1 : run.count;
        int i = 0;
        for (; i + columns <= count; i += columns) {
            const unsigned char* bytes = run.bytes + i * group_size;
            for (int c = 0; c < whole_chunks; ++c, bytes += chunk * group_size) {
                cursor = put_chunk(cursor, bytes, straight);
            }
            cursor = put_row_break(put_chunk(cursor, bytes, tail), rows);
        }
        for (; i < count; ++i) cursor = put_single(cursor, run.bytes + i * group_size, put_one, rows);
        if (run.is_last) return put_last(out, cursor, run.bytes + count * group_size, put_one, layout);
        cursor = make_room(out, cursor);
    }
}

// Writes every value of the stream: `chunk` values at a time by put_chunk(cursor, bytes, rows),
// which puts texts in squeezes of `per_squeeze` values, the rest and the input's last value one at
// a time by put_one(cursor, bytes), which writes one value and its comma.
//
// Each row shape is a copy of the whole loop, so only the shapes that pay for their code are built:
// rows of a power of two up to the chunk, with their breaks at fixed places; rows of whole chunks
// and rows that end inside a chunk but waste little of it, a row at a time, one copy for rows whose
// last value falls in a chunk's last squeeze and one for the others; rows of whole squeezes. Other
// rows take the general shape.
template <int chunk, int group_size, int per_squeeze, int values_per_row = 1, typename put_chunk_function,
          typename put_one_function>
void write_compacted_rows(value_stream& values, output_buffer& out, const row_layout& layout,
                          put_chunk_function put_chunk, put_one_function put_one) {
    static_assert((chunk & (chunk - 1)) == 0 && (per_squeeze & (per_squeeze - 1)) == 0 && chunk % per_squeeze == 0);
    if constexpr (values_per_row <= chunk) {
        if (layout.columns == values_per_row) {
            return write_rows_by_chunks<chunk, group_size>(
                values, out, start_of_rows<row_shape::fixed, values_per_row>(layout), put_chunk, put_one);
        }
        return write_compacted_rows<chunk, group_size, per_squeeze, values_per_row * 2>(values, out, layout, put_chunk,
                                                                                        put_one);
    }
    // Rows for which the values made for nothing at the end of each row cost
    // less than looking for the breaks in every chunk.
    if (4 * ((chunk - layout.columns % chunk) % chunk) <= layout.columns) {
        if ((layout.columns - 1) % chunk / per_squeeze == chunk / per_squeeze - 1) {
            return write_rows_a_row_at_a_time<chunk, group_size, per_squeeze, row_tail<true>>(values, out, layout,
                                                                                              put_chunk, put_one);
        }
        return write_rows_a_row_at_a_time<chunk, group_size, per_squeeze, row_tail<false>>(values, out, layout,
                                                                                           put_chunk, put_one);
    }
    if constexpr (per_squeeze > 1) {
        if (layout.columns % per_squeeze == 0) {
            return write_rows_by_chunks<chunk, group_size>(
                values, out, start_of_rows<row_shape::whole_squeezes>(layout), put_chunk, put_one);
        }
    }
    // Squeezes of one value never hold a break.
    constexpr row_shape general = per_squeeze == 1 ? row_shape::whole_squeezes : row_shape::any;
    write_rows_by_chunks<chunk, group_size>(values, out, start_of_rows<general>(layout), put_chunk, put_one);
}

// The shuffle that puts each value's bytes of a lane least significant first.
inline vec byte_order_of(const output_plan& plan) {
    alignas(16) std::uint8_t order[16];
    for (int at = 0; at < 16; ++at) {
        const int size = plan.group_size, first = at - at % size;
        order[at] = static_cast<std::uint8_t>(plan.big_endian ? first + size - 1 - at % size : at);
    }
    return opaque(in_each_lane(load_aligned_lane(order)));
}

// The values of `chunk * group_size` input bytes in 16-bit lanes, in input order.
template <int group_size> inline vec values16_at(const unsigned char* bytes, vec byte_order) {
    if constexpr (group_size == 1) return load_widened(bytes);
    return shuffle(load_bytes(bytes), byte_order);
}
