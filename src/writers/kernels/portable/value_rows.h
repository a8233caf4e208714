// The row loop of the portable path: values in rows of `columns`, each but the
// last followed by a comma, full rows ended by a line break.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

#include "output_plan.h"
#include "writers/shared/row_layout.h"
#include "writers/shared/value_stream.h"
#include "writers/shared/value_tables.h"

// The values of a run of `count` values in `bytes` with the bytes of each
// reversed, in `swapped`: values of the other byte order then read as the
// native ones, one swap a run rather than a copy of every loop.
inline const unsigned char* swapped_values(const unsigned char* bytes, int count, int group_size,
                                           unsigned char* swapped) {
    for (int at = 0; at < count * group_size; at += group_size) {
        for (int b = 0; b < group_size; ++b) swapped[at + b] = bytes[at + group_size - 1 - b];
    }
    return swapped;
}

// Walks the stream a run of whole rows at a time. `put_row(cursor, bytes, count)` writes the texts
// of the `count` values in `bytes`, each followed by a comma, and returns the cursor after them;
// `columns` is the layout's, as an int or, for a row unrolled whole, as a std::integral_constant.
// With `swap_order` each run's values are swapped first. The stream must hold at least one value.
template <typename count_type, typename put_row_function>
void write_rows_of(count_type columns, value_stream& values, output_buffer& out, const row_layout& layout,
                   int group_size, put_row_function put_row, bool swap_order = false) {
    // Locals, not the layout: a char store may alias whatever a reference reaches.
    const std::ptrdiff_t row_bytes = std::ptrdiff_t{columns} * group_size;
    const short_text row_break = layout.row_break;
    const int break_back = layout.comma_ends_row ? 0 : 1;
    const int run_values = std::max(1, value_stream::max_run / columns) * columns;
    unsigned char swapped[value_stream::max_run * 4];
    char* cursor = out.cursor;
    for (;;) {
        const value_run run = values.next(run_values);
        const unsigned char* bytes = swap_order ? swapped_values(run.bytes, run.count, group_size, swapped) : run.bytes;
        // Only the input's last row can be short, and it takes the closing.
        int rows = run.count / columns, in_last_row = run.count % columns;
        if (run.is_last && in_last_row == 0) --rows, in_last_row = columns;
        for (; rows > 0; --rows, bytes += row_bytes) {
            cursor = put_short_text(put_row(cursor, bytes, columns) - break_back, row_break);
        }
        if (run.is_last) {
            out.cursor = make_room(out, put_short_text(put_row(cursor, bytes, in_last_row) - 1, layout.closing));
            return;
        }
        cursor = make_room(out, cursor);
    }
}

// Writes `count` values one at a time: `put_value(cursor, bytes)` writes the text of the value
// whose bytes start at `bytes`, followed by a comma, and returns the new cursor. A count known at
// compile time (a std::integral_constant) is unrolled whole; an int goes eight at a time, then one
// by one. Always inlined: a call for each row would spill registers.
template <int group_size, typename count_type, typename put_function>
[[gnu::always_inline]] inline char* put_values(char* cursor, const unsigned char* bytes, count_type count,
                                               put_function& put_value) {
    if constexpr (!std::is_same_v<count_type, int>) {
        [&]<int... i>(std::integer_sequence<int, i...>) { ((cursor = put_value(cursor, bytes + i * group_size)), ...); }
        (std::make_integer_sequence<int, count_type::value>{});
        return cursor;
    }
    for (int chunks = count / 8; chunks > 0; --chunks, bytes += 8 * group_size) {
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) cursor = put_value(cursor, bytes + i * group_size);
    }
#pragma GCC unroll 1
    for (int rest = count % 8; rest > 0; --rest, bytes += group_size) cursor = put_value(cursor, bytes);
    return cursor;
}

// Rows made one value at a time, as put_values makes them; `columns` and `swap_order` as in
// write_rows_of. Out of line, so that each loop has the registers to itself.
template <int group_size, typename count_type, typename put_function>
[[gnu::noinline]] void write_value_rows_of(count_type columns, value_stream& values, output_buffer& out,
                                           const row_layout& layout, bool swap_order, put_function put_value) {
    write_rows_of(
        columns, values, out, layout, group_size,
        [put_value](char* cursor, const unsigned char* bytes, auto count) {
            return put_values<group_size>(cursor, bytes, count, put_value);
        },
        swap_order);
}

template <int group_size, typename put_function>
void write_value_rows(value_stream& values, output_buffer& out, const row_layout& layout, bool swap_order,
                      put_function put_value) {
    write_value_rows_of<group_size>(layout.columns, values, out, layout, swap_order, put_value);
}

// Writes every value of the stream, of one or two bytes, with its text from `texts`
// (indexed by value_at<group_size, false>, each with its comma): one 8-byte copy
// per value. The stream must hold at least one value.
void write_table_rows(value_stream& values, output_buffer& out, const row_layout& layout, const value_text* texts,
                      int group_size);
