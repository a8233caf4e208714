// 8-bit decimal by compression: the digits of 64 values at once, laid out in steps of 60 or 56,
// each value's bytes "htu," with a zero for every leading zero; one permute lays out up to 64 bytes
// of rows, row breaks included, and a compress drops the zeros. The layouts of a period of rows are
// made once a run. Included inside the target's namespace and region, after its layer.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: the row helpers and the AVX-512 layer
#include "writers/kernels/generic/row_position.h"
#include "writers/kernels/avx512/avx512_ops.h"
#endif

using compressed_decimal8::max_period;

// Values laid out at once: the upper half's 32 end the step, overlapping the
// lower's. At 8 columns four stores hold 60 values where a row break adds at most
// 2 bytes to a comma (C), else 56 (assembler's 4).
inline int step_of(const row_layout& layout) {
    const int added = static_cast<int>(layout.row_break.size) - (layout.comma_ends_row ? 0 : 1);
    return added <= 2 ? compressed_decimal8::step : compressed_decimal8::step - 4;
}

// The permute tables of half a step: tens then units of its 32 values; then their hundreds, then
// the fixed characters. Unused layout bytes take the zero at the end.
constexpr int tens_at = 0, units_at = 32, hundreds_at = 64, comma_at = 96, row_break_at = 97, zero_at = 127;

struct store_layout {
    alignas(64) std::uint8_t indices[64];
    std::uint64_t values;  // a bit for each value of the step laid out here
    int kept;              // the bytes kept whatever the values: units, commas, row breaks
};

// The stores of one step: first those of its lower 32 values, then of its upper 32.
struct step_stores {
    int first, in_half[2];
};

struct layout_period {
    std::vector<store_layout> stores;
    std::vector<step_stores> steps;
    alignas(64) std::uint8_t characters[64];  // the comma and the row break, at comma_at - 64, in both halves
    int step, upper_first;                    // upper_first: the first value of the upper half
};

inline layout_period make_layout_period(const row_layout& layout) {
    const int step = step_of(layout), upper_first = step - 32;
    layout_period made{{}, {}, {}, step, upper_first};
    for (int half = 0; half < 2; ++half) {
        made.characters[32 * half + comma_at - 96] = ',';
        std::memcpy(made.characters + 32 * half + row_break_at - 96, layout.row_break.bytes, layout.row_break.size);
    }
    for (int first = 0; first < std::lcm(layout.columns, step); first += step) {
        step_stores stores{static_cast<int>(made.stores.size()), {0, 0}};
        std::vector<std::uint8_t> bytes;  // the current store's indices
        int half = 0;
        std::uint64_t values = 0;
        const auto end_store = [&] {
            store_layout& b = made.stores.emplace_back();
            std::memset(b.indices, zero_at, sizeof b.indices);
            std::memcpy(b.indices, bytes.data(), bytes.size());
            b.values = values;
            b.kept = static_cast<int>(bytes.size()) - 2 * std::popcount(values);
            ++stores.in_half[half];
            bytes.clear();
            values = 0;
        };
        // A value's layout indices in the store's half: the lower holds values 0 to
        // 31, the upper upper_first to step - 1.
        const auto value_of = [&](int i) {
            const int at = i - half * upper_first;
            const bool ends_row = (first + i + 1) % layout.columns == 0;
            std::vector<int> value = {hundreds_at + at, tens_at + at, units_at + at};
            if (!ends_row || layout.comma_ends_row) value.push_back(comma_at);
            for (std::size_t c = 0; ends_row && c < layout.row_break.size; ++c) value.push_back(row_break_at + c);
            return value;
        };
        for (int i = 0; i < step; ++i) {
            if (half == 0 && i == 32 && !bytes.empty()) end_store();
            if (bytes.empty()) half = i < upper_first ? 0 : 1;
            std::vector<int> value = value_of(i);
            if (bytes.size() + value.size() > 64) {
                end_store();
                half = i < upper_first ? 0 : 1;
                value = value_of(i);
            }
            bytes.insert(bytes.end(), value.begin(), value.end());
            values |= std::uint64_t{1} << i;
        }
        end_store();
        made.steps.push_back(stores);
    }
    return made;
}

struct compressed_decimal8_constants {
    wide ten, hundred, two_hundred, one, digit_one, tens_low, tens_high, units_low, units_high, characters,
        upper_digits, upper_rest;  // dword indices of the upper half's tables
};

inline compressed_decimal8_constants make_compressed_decimal8_constants(const layout_period& p) {
    alignas(64) std::uint8_t tens[128], units[128];
    for (int r = 0; r < 128; ++r) {
        tens[r] = static_cast<std::uint8_t>('0' + r / 10 % 10);
        units[r] = static_cast<std::uint8_t>('0' + r % 10);
    }
    alignas(64) std::uint32_t upper_digits[16], upper_rest[16];
    for (int i = 0; i < 8; ++i) {
        upper_digits[i] = upper_rest[i] = p.upper_first / 4 + i;
        upper_digits[8 + i] = 16 + p.upper_first / 4 + i;
        upper_rest[8 + i] = 16 + 8 + i;
    }
    return {held(splat(10)),
            held(splat(100)),
            held(splat(200)),
            held(splat(1)),
            held(splat('1')),
            held(load_wide(tens)),
            held(load_wide(tens + 64)),
            held(load_wide(units)),
            held(load_wide(units + 64)),
            held(load_wide(p.characters)),
            held(load_wide(upper_digits)),
            held(load_wide(upper_rest))};
}

// The layout of one store, its zeros dropped. Its length is counted from the
// step's masks of tens and hundreds, not from `keep`, which would wait for the permute.
inline char* put_compressed_store(char* cursor, wide tens_units, const store_layout& b, wide hundreds_characters,
                                  std::uint64_t from_10, std::uint64_t from_100) {
    const wide layout = permute2(tens_units, load_wide(b.indices), hundreds_characters);
    store_wide(cursor, compressed(nonzero_bytes(layout), layout));
    return cursor + b.kept + std::popcount(from_10 & b.values) + std::popcount(from_100 & b.values);
}

inline char* put_compressed_step(char* cursor, const unsigned char* bytes, const compressed_decimal8_constants& k,
                                 const store_layout* stores, const step_stores& s, int step) {
    const wide values = load_first_wide(bytes, step);
    const byte_mask from_10 = at_least8(values, k.ten), from_100 = at_least8(values, k.hundred),
                    from_200 = at_least8(values, k.two_hundred);
    const wide below_100 = sub8_where(from_200, sub8_where(from_100, values, k.hundred), k.hundred);
    const wide tens = permute2_or_zero(from_10, k.tens_low, below_100, k.tens_high);
    const wide units = permute2(k.units_low, below_100, k.units_high);
    const wide hundreds = add8_where(from_200, where_else_zero(from_100, k.digit_one), k.one);
    const wide lower_digits = halves_of<0>(tens, units), upper_digits = permute_dwords2(tens, k.upper_digits, units);
    const wide lower_rest = halves_of<0>(hundreds, k.characters),
               upper_rest = permute_dwords2(hundreds, k.upper_rest, k.characters);
    const store_layout* b = stores + s.first;
    for (int at = 0; at < s.in_half[0]; ++at, ++b) {
        cursor = put_compressed_store(cursor, lower_digits, *b, lower_rest, from_10, from_100);
    }
    for (int at = 0; at < s.in_half[1]; ++at, ++b) {
        cursor = put_compressed_store(cursor, upper_digits, *b, upper_rest, from_10, from_100);
    }
    return cursor;
}

// Runs of whole periods, a step at a time; the values after the last whole step
// of the input, and its last value, by the portable path.
void write_compressed_decimal8_rows(value_stream& values, output_buffer& out, const output_plan& plan,
                                    row_layout layout) {
    static_assert(compressed_decimal8::max_period <= value_stream::max_run);
    const layout_period period = make_layout_period(layout);
    const compressed_decimal8_constants k = make_compressed_decimal8_constants(period);
    const int step = period.step, period_values = std::lcm(layout.columns, step);
    const int run_values = value_stream::max_run / period_values * period_values;
    const put_made_text<1> put_one{plan};
    const store_layout* stores = period.stores.data();
    const step_stores* steps = period.steps.data();
    const int steps_per_period = static_cast<int>(period.steps.size());
    char* cursor = out.cursor;
    for (;;) {
        const value_run run = values.next(run_values);
        const int count = run.is_last ? run.count - 1 : run.count;
        const int whole_steps = count / step;
        for (int s = 0; s < whole_steps; ++s) {
            cursor = put_compressed_step(cursor, run.bytes + s * step, k, stores, steps[s % steps_per_period], step);
        }
        if (run.is_last) {
            auto rows = start_of_rows<row_shape::any>(layout);
            const int done = whole_steps * step;
            rows.left_in_row = layout.columns - done % layout.columns;
            for (int i = done; i < count; ++i) cursor = put_single(cursor, run.bytes + i, put_one, rows);
            return put_last(out, cursor, run.bytes + count, put_one, layout);
        }
        cursor = make_room(out, cursor);
    }
}
