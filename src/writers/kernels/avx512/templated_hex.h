// Zero-filled 8- and 16-bit hexadecimal by templates: the digits of up to 32
// input bytes fill one 64-byte table, the row's fixed characters another, and
// each 64 bytes of text are one permute of the two with indices made once a run.
// Included inside the target's namespace and region, after its layer.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: the row helpers and the AVX-512 layer
#include "writers/kernels/generic/row_position.h"
#include "writers/kernels/avx512/avx512_ops.h"
#endif

using templated_hex::max_stores, templated_hex::max_piece_bytes;

// The input bytes of part of a row period and the text they make.
struct template_piece {
    alignas(64) std::uint8_t indices[max_stores][64];  // per output byte: digit k at k, fixed character c at 64 + c
    int input_offset, input_bytes;                     // in the period
    int text_offset, stores;                           // in the period's text
};

// A run of `rows_per_period` rows, or one row, as the pieces its input falls in.
struct template_period {
    alignas(64) std::uint8_t characters[64];  // the fixed characters of the rows, each once
    std::vector<template_piece> pieces;
    int rows_per_period, input_bytes, text_size;
    int value_stride;  // the bytes of one value's text and comma
};

// The row's text, each byte a fixed character or one of the input's digits, is read back from the
// fixed-width pattern, the one place that knows where each notation puts its digits.
inline template_period make_template_period(const output_plan& plan, const row_layout& layout) {
    const fixed_width_hex::row_pattern row = fixed_width_hex::make_row_pattern(plan, layout);
    std::vector<std::uint8_t> text(row.text_size);
    std::vector<int> digit(row.text_size, -1);  // 2 × input byte, + 1 for the low half; -1 for a fixed character
    for (std::size_t g = 0; g < row.pieces.size(); ++g) {
        const auto& piece = row.pieces[g];
        const int end = g + 1 < row.pieces.size() ? row.pieces[g + 1].text_offset : row.text_size;
        for (int at = piece.text_offset, in = 0; at < end; ++at, ++in) {
            text[at] = piece.text[in / 16][in % 16];
            const int from = piece.digit_of[in / 16][in % 16];
            if (from != 0x80) digit[at] = from + 2 * fixed_width_hex::piece_bytes * static_cast<int>(g);
        }
    }
    template_period period{{}, {}, 1, row.row_bytes, row.text_size, row.value_stride};
    int characters = 0;
    std::uint8_t index_of[256] = {};
    for (int at = 0; at < row.text_size; ++at) {
        if (digit[at] < 0 && index_of[text[at]] == 0) {
            period.characters[characters] = text[at];
            index_of[text[at]] = static_cast<std::uint8_t>(64 + characters++);
        }
    }
    if (row.row_bytes <= max_piece_bytes) {
        while ((period.rows_per_period + 1) * row.row_bytes <= max_piece_bytes &&
               (period.rows_per_period + 1) * row.text_size <= max_stores * 64) {
            ++period.rows_per_period;
        }
        period.input_bytes = period.rows_per_period * row.row_bytes;
        period.text_size = period.rows_per_period * row.text_size;
    }
    // The pieces: one for a period of whole rows, else a row's values split so
    // that each piece's input fills at most one table.
    const int values = layout.columns * period.rows_per_period, size = plan.group_size;
    for (int first = 0, count; first < values; first += count) {
        count = std::min(max_piece_bytes / size, values - first);
        template_piece p{{}, first * size, count * size, first * row.value_stride, 0};
        const int end = first + count == values ? period.text_size : p.text_offset + count * row.value_stride;
        p.stores = (end - p.text_offset + 63) / 64;
        for (int at = p.text_offset; at < end; ++at) {
            const int in_row = at % row.text_size, byte = digit[in_row] / 2 + at / row.text_size * row.row_bytes;
            // High halves come first in the digits' table, low halves 32 bytes on.
            p.indices[(at - p.text_offset) / 64][(at - p.text_offset) % 64] = static_cast<std::uint8_t>(
                digit[in_row] < 0 ? index_of[text[in_row]] : byte - p.input_offset + digit[in_row] % 2 * 32);
        }
        period.pieces.push_back(p);
    }
    return period;
}

// The hexadecimal digits of a piece's input: its bytes' high halves in the
// first 32 bytes, their low halves in the next 32.
inline wide hex_digits_of(const unsigned char* bytes, int count, wide digit_characters) {
    const narrow input = load_first(bytes, count);
    return lookup16(digit_characters, joined(high_halves(input), low_halves(input)));
}

// Periods of one piece, the common case: its indices stay in registers.
template <int stores>
void put_periods_of_one_piece(char* out, const unsigned char* bytes, int periods, const template_period& period) {
    const template_piece& p = period.pieces[0];
    wide indices[stores];
    for (int b = 0; b < stores; ++b) indices[b] = held(load_wide(p.indices[b]));
    const wide characters = held(load_wide(period.characters));
    const wide digit_characters = held(load_wide("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"));
    const std::ptrdiff_t text_size = period.text_size, input_bytes = period.input_bytes;
    const int count = p.input_bytes;
    for (int at = 0; at < periods; ++at, out += text_size, bytes += input_bytes) {
        const wide digits = hex_digits_of(bytes, count, digit_characters);
#pragma GCC unroll 3
        for (int b = 0; b < stores; ++b) store_wide(out + 64 * b, permute2(digits, indices[b], characters));
    }
}

inline void put_periods(char* out, const unsigned char* bytes, int periods, const template_period& period) {
    if (period.pieces.size() == 1) {
        switch (period.pieces[0].stores) {
            case 1: return put_periods_of_one_piece<1>(out, bytes, periods, period);
            case 2: return put_periods_of_one_piece<2>(out, bytes, periods, period);
            default: return put_periods_of_one_piece<3>(out, bytes, periods, period);
        }
    }
    const wide characters = load_wide(period.characters);
    const wide digit_characters = load_wide("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
    for (int at = 0; at < periods; ++at, out += period.text_size, bytes += period.input_bytes) {
        for (const template_piece& p : period.pieces) {
            const wide digits = hex_digits_of(bytes + p.input_offset, p.input_bytes, digit_characters);
            for (int b = 0; b < p.stores; ++b) {
                store_wide(out + p.text_offset + 64 * b, permute2(digits, load_wide(p.indices[b]), characters));
            }
        }
    }
}

// Runs of whole periods; the input's last period may be short: it is made whole
// from the bytes after the input, which the stream allows (at most a row, or 32
// bytes), and the closing then overwrites what follows its last value. The last
// stores reach up to a period's text and 64 bytes past the run's text.
void write_templated_hex_rows(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout) {
    static_assert(max_columns * 2 <= value_stream::read_past &&
                  templated_hex::max_piece_bytes <= value_stream::read_past);
    static_assert(output_slack >= max_run * (max_value_text + max_row_break) + (templated_hex::max_stores + 1) * 64);
    const template_period period = make_template_period(plan, layout);
    const int row_text = period.text_size / period.rows_per_period;
    const int rows_per_run = value_stream::max_run / layout.columns / period.rows_per_period * period.rows_per_period;
    char* cursor = out.cursor;
    for (;;) {
        const value_run run = values.next(rows_per_run * layout.columns);
        const int rows = (run.count + layout.columns - 1) / layout.columns;
        put_periods(cursor, run.bytes, (rows + period.rows_per_period - 1) / period.rows_per_period, period);
        if (run.is_last) {
            char* last_row = cursor + (rows - 1) * row_text;
            const int in_last_row = run.count - (rows - 1) * layout.columns;
            out.cursor =
                make_room(out, put_short_text(last_row + in_last_row * period.value_stride - 1, layout.closing));
            return;
        }
        cursor = make_room(out, cursor + rows * row_text);
    }
}
