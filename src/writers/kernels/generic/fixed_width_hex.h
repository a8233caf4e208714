// Zero-filled 8- and 16-bit hexadecimal, every notation: whole rows made from the
// row's pattern, a lane of text per store.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: the row loop and a layer
#include "writers/kernels/generic/row_loop.h"
#endif

// Writes `lanes` lanes of a piece's text; the stores may run up to 15 bytes past
// it, into text that is written after it.
template <int lanes_of_text>
inline void put_pattern_piece(char* out, lane digits, const fixed_width_hex::piece_pattern& piece) {
    for (int c = 0; c < lanes_of_text; ++c) {
        store_lane(out + 16 * c,
                   either(load_aligned_lane(piece.text[c]), lookup(digits, load_aligned_lane(piece.digit_of[c]))));
    }
}

inline void put_pattern_piece(char* out, const unsigned char* bytes, const fixed_width_hex::piece_pattern& piece) {
    const lane digits = hex_digits_of_8(bytes);
    switch (piece.lanes) {
        case 1: put_pattern_piece<1>(out, digits, piece); break;
        case 2: put_pattern_piece<2>(out, digits, piece); break;
        case 3: put_pattern_piece<3>(out, digits, piece); break;
        default: put_pattern_piece<4>(out, digits, piece); break;
    }
}

// Rows of one or two pieces (up to 16 bytes of input a row): the pattern stays in registers for the
// whole run. Every piece writes `lanes` lanes, the most any of them needs; a shorter piece's extra
// lane holds zeros and lands on text that is written after it.
template <int pieces, int lanes_of_text>
void put_rows_from_registers(char* out, const unsigned char* bytes, int rows, const fixed_width_hex::row_pattern& row) {
    lane text[pieces][lanes_of_text], digit_of[pieces][lanes_of_text];
    int offset[pieces];
    for (int p = 0; p < pieces; ++p) {
        offset[p] = row.pieces[p].text_offset;
        for (int c = 0; c < lanes_of_text; ++c) {
            text[p][c] = load_aligned_lane(row.pieces[p].text[c]);
            digit_of[p][c] = load_aligned_lane(row.pieces[p].digit_of[c]);
        }
    }
    // Locals, not the pattern: a char store may alias whatever a reference reaches.
    const std::ptrdiff_t text_size = row.text_size, row_bytes = row.row_bytes;
    for (int r = 0; r < rows; ++r, out += text_size, bytes += row_bytes) {
        for (int p = 0; p < pieces; ++p) {
            const lane digits = hex_digits_of_8(bytes + p * fixed_width_hex::piece_bytes);
            for (int c = 0; c < lanes_of_text; ++c) {
                store_lane(out + offset[p] + 16 * c, either(text[p][c], lookup(digits, digit_of[p][c])));
            }
        }
    }
}

template <int pieces>
void put_rows_from_registers(char* out, const unsigned char* bytes, int rows, const fixed_width_hex::row_pattern& row) {
    int most_lanes = 0;
    for (const auto& piece : row.pieces) most_lanes = piece.lanes > most_lanes ? piece.lanes : most_lanes;
    switch (most_lanes) {
        case 1: return put_rows_from_registers<pieces, 1>(out, bytes, rows, row);
        case 2: return put_rows_from_registers<pieces, 2>(out, bytes, rows, row);
        case 3: return put_rows_from_registers<pieces, 3>(out, bytes, rows, row);
        default: return put_rows_from_registers<pieces, 4>(out, bytes, rows, row);
    }
}

inline void put_pattern_rows(char* out, const unsigned char* bytes, int rows, const fixed_width_hex::row_pattern& row) {
    if (row.pieces.size() == 1) return put_rows_from_registers<1>(out, bytes, rows, row);
    if (row.pieces.size() == 2) return put_rows_from_registers<2>(out, bytes, rows, row);
    for (int r = 0; r < rows; ++r, out += row.text_size, bytes += row.row_bytes) {
        const unsigned char* piece_bytes_at = bytes;
        for (const auto& piece : row.pieces) {
            put_pattern_piece(out + piece.text_offset, piece_bytes_at, piece);
            piece_bytes_at += fixed_width_hex::piece_bytes;
        }
    }
}

// The input's last row may be short: it is made whole, reading past the input's end (the stream's
// block allows for that), and its closing then overwrites what follows its last value.
void write_fixed_width_hex_rows(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout) {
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
