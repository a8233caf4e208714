// The loop both writers share: values in rows of `columns`, each but the last
// followed by a comma, full rows ended by a line break.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "output_plan.h"
#include "writers/output_buffer.h"
#include "writers/value_stream.h"
#include "writers/value_text.h"

// The plan's rows, with the line breaks ready for one fixed-size copy each.
struct row_layout {
    int columns;
    bool comma_ends_row;   // whether a full row keeps the comma before its break
    short_text row_break;  // written after a full row that is not the last
    short_text closing;    // written after the last value, in place of its comma
};

inline row_layout layout_of(const output_plan& plan) {
    return {plan.columns, plan.comma_ends_row, make_short_text(plan.row_break), make_short_text(plan.closing)};
}

// Walks the stream a run of whole rows at a time. `put_row(cursor, bytes, count)`
// writes the texts of the `count` values in `bytes`, each followed by a comma, and
// returns the cursor after them. The stream must hold at least one value.
template <typename put_row_function>
void write_rows(value_stream& values, output_buffer& out, const row_layout& layout, int group_size,
                put_row_function put_row) {
    const int rows_per_run = std::max(1, value_stream::max_run / layout.columns);
    char* cursor = out.cursor;
    for (;;) {
        value_run run = values.next(rows_per_run * layout.columns);
        const unsigned char* bytes = run.bytes;
        for (int left = run.count; left > 0;) {
            // Only the input's last row can be short.
            int in_row = std::min(left, layout.columns);
            cursor = put_row(cursor, bytes, in_row);
            bytes += in_row * group_size;
            left -= in_row;
            if (left == 0 && run.is_last) {
                out.cursor = make_room(out, put_short_text(cursor - 1, layout.closing));
                return;
            }
            cursor = put_short_text(layout.comma_ends_row ? cursor : cursor - 1, layout.row_break);
        }
        cursor = make_room(out, cursor);
    }
}

// Rows made one value at a time: `put_value(cursor, value)` writes a value's text
// followed by a comma and returns the new cursor.
template <int group_size, bool big_endian, typename put_function>
void write_value_rows(value_stream& values, output_buffer& out, const row_layout& layout, put_function put_value) {
    write_rows(values, out, layout, group_size, [&](char* cursor, const unsigned char* bytes, int count) {
#pragma GCC unroll 4
        for (int i = 0; i < count; ++i) cursor = put_value(cursor, value_at<group_size, big_endian>(bytes, i));
        return cursor;
    });
}

// Writes every value of the stream, of one or two bytes, with its text from `texts`
// (indexed by value, each with its comma): one 8-byte copy per value. The stream
// must hold at least one value.
void write_table_rows(value_stream& values, output_buffer& out, const row_layout& layout,
                      const std::vector<value_text>& texts, int group_size, bool big_endian);
