// 8-bit decimal by compression: the digits of 64 values at once, each value's
// bytes "htu," with a zero for every leading zero; one permute lays out up to
// 64 bytes of rows, row breaks included, and a compress drops the zeros. The
// layouts of a period of rows are made once a run.
// Included inside the target's namespace and region, after its layer.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: the row loop and the AVX-512 layer
#include "writers/kernels/generic/row_loop.h"
#include "writers/kernels/layer/avx512_ops.h"
#endif

namespace decimal8_layouts {

using compressed_decimal8::max_period, compressed_decimal8::step;

// The permute tables of half a step: tens then units of its 32 values; then
// their hundreds, then the fixed characters. Unused layout bytes take the zero
// at the end.
constexpr int tens_at = 0, units_at = 32, hundreds_at = 64, comma_at = 96, row_break_at = 97, zero_at = 127;

struct block {
    alignas(64) std::uint8_t indices[64];
};

// The blocks of one step: first those of its lower 32 values, then of its upper 32.
struct step_blocks {
    int first, in_half[2];
};

struct period_pattern {
    std::vector<block> blocks;
    std::vector<step_blocks> steps;
    alignas(64) std::uint8_t characters[64];  // the comma and the row break, at comma_at - 64, in both halves
};

inline period_pattern make_period_pattern(const row_layout& layout) {
    period_pattern made{{}, {}, {}};
    for (int half = 0; half < 2; ++half) {
        made.characters[32 * half + comma_at - 96] = ',';
        std::memcpy(made.characters + 32 * half + row_break_at - 96, layout.row_break.bytes, layout.row_break.size);
    }
    for (int first = 0; first < std::lcm(layout.columns, step); first += step) {
        step_blocks blocks{static_cast<int>(made.blocks.size()), {0, 0}};
        for (int half = 0; half < 2; ++half) {
            std::vector<std::uint8_t> bytes;  // the current block's indices
            const auto end_block = [&] {
                block& b = made.blocks.emplace_back();
                std::memset(b.indices, zero_at, sizeof b.indices);
                std::memcpy(b.indices, bytes.data(), bytes.size());
                ++blocks.in_half[half];
                bytes.clear();
            };
            for (int i = 0; i < 32; ++i) {
                const bool ends_row = (first + 32 * half + i + 1) % layout.columns == 0;
                std::vector<int> value = {hundreds_at + i, tens_at + i, units_at + i};
                if (!ends_row || layout.comma_ends_row) value.push_back(comma_at);
                for (std::size_t at = 0; ends_row && at < layout.row_break.size; ++at) value.push_back(row_break_at + at);
                if (bytes.size() + value.size() > 64) end_block();
                bytes.insert(bytes.end(), value.begin(), value.end());
            }
            end_block();
        }
        made.steps.push_back(blocks);
    }
    return made;
}

}  // namespace decimal8_layouts

struct compressed_decimal8_constants {
    wide ten, hundred, two_hundred, one, digit_one, tens_low, tens_high, units_low, units_high, characters;
};

inline compressed_decimal8_constants make_compressed_decimal8_constants(const decimal8_layouts::period_pattern& p) {
    alignas(64) std::uint8_t tens[128], units[128];
    for (int r = 0; r < 128; ++r) {
        tens[r] = static_cast<std::uint8_t>('0' + r / 10 % 10);
        units[r] = static_cast<std::uint8_t>('0' + r % 10);
    }
    return {held(splat(10)), held(splat(100)), held(splat(200)), held(splat(1)), held(splat('1')),
            held(load_wide(tens)), held(load_wide(tens + 64)), held(load_wide(units)), held(load_wide(units + 64)),
            held(load_wide(p.characters))};
}

// The layout of one block, its zeros dropped.
inline char* put_compressed_block(char* cursor, wide tens_units, wide indices, wide hundreds_characters) {
    const wide layout = permute2(tens_units, indices, hundreds_characters);
    const byte_mask keep = nonzero_bytes(layout);
    store_wide(cursor, compressed(keep, layout));
    return cursor + count_of(keep);
}

inline char* put_compressed_step(char* cursor, const unsigned char* bytes, const compressed_decimal8_constants& k,
                                 const decimal8_layouts::block* blocks, const decimal8_layouts::step_blocks& s) {
    const wide values = load_wide(bytes);
    const byte_mask from_10 = at_least8(values, k.ten), from_100 = at_least8(values, k.hundred),
                    from_200 = at_least8(values, k.two_hundred);
    const wide below_100 = sub8_where(from_200, sub8_where(from_100, values, k.hundred), k.hundred);
    const wide tens = permute2_or_zero(from_10, k.tens_low, below_100, k.tens_high);
    const wide units = permute2(k.units_low, below_100, k.units_high);
    const wide hundreds = add8_where(from_200, where_else_zero(from_100, k.digit_one), k.one);
    const wide lower_digits = halves_of<0>(tens, units), upper_digits = halves_of<1>(tens, units);
    const wide lower_rest = halves_of<0>(hundreds, k.characters), upper_rest = halves_of<1>(hundreds, k.characters);
    const decimal8_layouts::block* b = blocks + s.first;
    for (int at = 0; at < s.in_half[0]; ++at, ++b) {
        cursor = put_compressed_block(cursor, lower_digits, load_wide(b->indices), lower_rest);
    }
    for (int at = 0; at < s.in_half[1]; ++at, ++b) {
        cursor = put_compressed_block(cursor, upper_digits, load_wide(b->indices), upper_rest);
    }
    return cursor;
}

// Runs of whole periods, a step at a time; the values after the last whole step
// of the input, and its last value, by the portable path.
void write_compressed_decimal8_rows(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout) {
    static_assert(compressed_decimal8::max_period <= value_stream::max_run);
    const decimal8_layouts::period_pattern period = decimal8_layouts::make_period_pattern(layout);
    const compressed_decimal8_constants k = make_compressed_decimal8_constants(period);
    const int period_values = std::lcm(layout.columns, compressed_decimal8::step);
    const int run_values = value_stream::max_run / period_values * period_values;
    const put_made_text<1> put_one{plan};
    const decimal8_layouts::block* blocks = period.blocks.data();
    const decimal8_layouts::step_blocks* steps = period.steps.data();
    const int steps_per_period = static_cast<int>(period.steps.size());
    char* cursor = out.cursor;
    for (;;) {
        const value_run run = values.next(run_values);
        const int count = run.is_last ? run.count - 1 : run.count;
        const int whole_steps = count / compressed_decimal8::step;
        for (int s = 0; s < whole_steps; ++s) {
            cursor = put_compressed_step(cursor, run.bytes + s * compressed_decimal8::step, k, blocks,
                                         steps[s % steps_per_period]);
        }
        if (run.is_last) {
            auto rows = start_of_rows<row_shape::any>(layout);
            const int done = whole_steps * compressed_decimal8::step;
            rows.left_in_row = layout.columns - done % layout.columns;
            for (int i = done; i < count; ++i) cursor = put_single(cursor, run.bytes + i, put_one, rows);
            return put_last(out, cursor, run.bytes + count, put_one, layout);
        }
        cursor = make_room(out, cursor);
    }
}
