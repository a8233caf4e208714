// The loop both writers share: values in rows of `columns`, each but the last
// followed by a comma, full rows ended by a line break.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output_buffer.h"
#include "value_stream.h"

struct row_layout {
    int columns;
    bool comma_ends_row;         // whether a full row keeps the comma before its break
    std::string_view row_break;  // written after a full row that is not the last
    std::string_view closing;    // written after the last value, in place of its comma
};

// `put_value(cursor, value)` writes a value's text followed by a comma and returns
// the new cursor. The stream must hold at least one value.
template <int group_size, bool big_endian, typename put_function>
void write_value_rows(value_stream& values, output_buffer& out, const row_layout& layout,
                      put_function put_value) {
    char* cursor = out.cursor;
    int in_row = 0;
    for (;;) {
        value_run run = values.next(layout.columns - in_row);
        for (int i = 0; i < run.count; ++i) cursor = put_value(cursor, value_at<group_size, big_endian>(run.bytes, i));
        if (run.is_last) {
            out.cursor = make_room(out, put_text(cursor - 1, layout.closing));
            return;
        }
        in_row += run.count;
        if (in_row == layout.columns) {
            cursor = make_room(out, put_text(layout.comma_ends_row ? cursor : cursor - 1, layout.row_break));
            in_row = 0;
        }
    }
}

// Writes every value of the stream with its text from `texts` (indexed by value,
// without commas). The stream must hold at least one value.
void write_rows_from_texts(value_stream& values, output_buffer& out, const row_layout& layout,
                           const std::vector<std::string>& texts, int group_size, bool big_endian);
