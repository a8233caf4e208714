// The loop both writers share: values in rows of `columns`, each but the last
// followed by a comma, full rows ended by a line break.
#pragma once

#include <string_view>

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
template <typename put_function>
void write_value_rows(value_stream& values, output_buffer& out, const row_layout& layout,
                      put_function put_value) {
    char* cursor = out.cursor;
    for (;;) {
        for (int k = 0; k < layout.columns; ++k) {
            stream_value next = values.next();
            cursor = put_value(cursor, next.value);
            if (next.is_last) {
                out.cursor = make_room(out, put_text(cursor - 1, layout.closing));
                return;
            }
        }
        cursor = put_text(layout.comma_ends_row ? cursor : cursor - 1, layout.row_break);
        cursor = make_room(out, cursor);
    }
}
