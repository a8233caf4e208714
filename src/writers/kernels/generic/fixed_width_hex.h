// Zero-filled 8- and 16-bit hexadecimal, every notation: whole rows made from the
// row's pattern, a lane of text per store.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: the row loop and a layer
#include "writers/kernels/generic/row_loop.h"
#endif

// Writes `chunks` chunks of a group's text; the stores may run up to 15 bytes past
// it, into text that is written after it.
template <int chunks>
inline void put_pattern_group(char* out, lane digits, const fixed_width_hex::group_pattern& group) {
    for (int c = 0; c < chunks; ++c) {
        store_lane(out + 16 * c,
                   either(load_aligned_lane(group.text[c]), lookup(digits, load_aligned_lane(group.digit_of[c]))));
    }
}

inline void put_pattern_group(char* out, const unsigned char* bytes, const fixed_width_hex::group_pattern& group) {
    const lane digits = hex_digits_of_8(bytes);
    switch (group.chunks) {
        case 1: put_pattern_group<1>(out, digits, group); break;
        case 2: put_pattern_group<2>(out, digits, group); break;
        case 3: put_pattern_group<3>(out, digits, group); break;
        default: put_pattern_group<4>(out, digits, group); break;
    }
}

// Rows of one or two groups (up to 16 bytes of input a row): the pattern stays in
// registers for the whole run. Every group writes `chunks` chunks, the most any of
// them needs; a shorter group's extra chunk holds zeros and lands on text that is
// written after it.
template <int groups, int chunks>
void put_rows_from_registers(char* out, const unsigned char* bytes, int rows, const fixed_width_hex::row_pattern& row) {
    lane text[groups][chunks], digit_of[groups][chunks];
    int offset[groups];
    for (int g = 0; g < groups; ++g) {
        offset[g] = row.groups[g].text_offset;
        for (int c = 0; c < chunks; ++c) {
            text[g][c] = load_aligned_lane(row.groups[g].text[c]);
            digit_of[g][c] = load_aligned_lane(row.groups[g].digit_of[c]);
        }
    }
    // Locals, not the pattern: a char store may alias whatever a reference reaches.
    const std::ptrdiff_t text_size = row.text_size, row_bytes = row.row_bytes;
    for (int r = 0; r < rows; ++r, out += text_size, bytes += row_bytes) {
        for (int g = 0; g < groups; ++g) {
            const lane digits = hex_digits_of_8(bytes + g * fixed_width_hex::group_bytes);
            for (int c = 0; c < chunks; ++c) {
                store_lane(out + offset[g] + 16 * c, either(text[g][c], lookup(digits, digit_of[g][c])));
            }
        }
    }
}

template <int groups>
void put_rows_from_registers(char* out, const unsigned char* bytes, int rows, const fixed_width_hex::row_pattern& row) {
    int chunks = 0;
    for (const auto& group : row.groups) chunks = group.chunks > chunks ? group.chunks : chunks;
    switch (chunks) {
        case 1: return put_rows_from_registers<groups, 1>(out, bytes, rows, row);
        case 2: return put_rows_from_registers<groups, 2>(out, bytes, rows, row);
        case 3: return put_rows_from_registers<groups, 3>(out, bytes, rows, row);
        default: return put_rows_from_registers<groups, 4>(out, bytes, rows, row);
    }
}

inline void put_pattern_rows(char* out, const unsigned char* bytes, int rows, const fixed_width_hex::row_pattern& row) {
    if (row.groups.size() == 1) return put_rows_from_registers<1>(out, bytes, rows, row);
    if (row.groups.size() == 2) return put_rows_from_registers<2>(out, bytes, rows, row);
    for (int r = 0; r < rows; ++r, out += row.text_size, bytes += row.row_bytes) {
        const unsigned char* group_bytes_at = bytes;
        for (const auto& group : row.groups) {
            put_pattern_group(out + group.text_offset, group_bytes_at, group);
            group_bytes_at += fixed_width_hex::group_bytes;
        }
    }
}

// The input's last row may be short: it is made whole, reading past the input's
// end (the stream's block allows for that), and its closing then overwrites what
// follows its last value.
void write_fixed_width_hex_rows(value_stream& values, output_buffer& out, const output_plan& plan,
                      row_layout layout) {
    const fixed_width_hex::row_pattern row = fixed_width_hex::make_row_pattern(plan, layout);
    const int rows_per_run = value_stream::max_run / layout.columns;
    char* cursor = out.cursor;
    for (;;) {
        const value_run run = values.next(rows_per_run * layout.columns);
        const int rows = (run.count + layout.columns - 1) / layout.columns;
        put_pattern_rows(cursor, run.bytes, rows, row);
        if (run.is_last) {
            char* last_row = cursor + (rows - 1) * row.text_size;
            const int in_last_row = run.count - (rows - 1) * layout.columns;
            out.cursor = make_room(out, put_short_text(last_row + in_last_row * row.value_stride - 1, layout.closing));
            return;
        }
        cursor = make_room(out, cursor + rows * row.text_size);
    }
}
