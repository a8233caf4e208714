// 8-bit decimal, C and assembler ("%d,"): the digits of 8 values a lane in 16-bit arithmetic, each
// in a 4-byte slot "htu,", and each four slots squeezed by the shuffle their digit counts choose.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: the row loop and a layer
#include "writers/kernels/generic/row_loop.h"
#endif

struct decimal8_constants {
    vec tenth, hundredth, ten, minus_2559, zeros, units_and_comma, nine, ninety_nine;
    four_keys_constants keys;
};

inline decimal8_constants make_decimal8_constants() {
    return {opaque(multiplier16<decimal8::tenth>()),
            opaque(multiplier16<decimal8::hundredth>()),
            opaque(splat16(10)),
            opaque(splat16(1 - 2560)),
            opaque(splat16(0x3030)),
            opaque(splat16(',' << 8 | '0')),
            opaque(splat16(9)),
            opaque(splat16(99)),
            make_four_keys_constants()};
}

// Where the processor counts bits in one instruction, that costs less than
// loading the entry's length: a squeeze is 8 bytes and one per bit of its key.
inline squeeze squeezed_decimal8(lane slots, unsigned offset) {
    squeeze texts = squeezed_by_entry(slots, decimal8::compactions.data(), offset);
    if constexpr (has_popcount) texts.length = 8 + static_cast<std::size_t>(std::popcount(std::uint64_t{offset}));
    return texts;
}

// 8 values a lane in 16-bit lanes, two squeezes of four a lane.
[[gnu::always_inline]] inline void squeeze_decimal8(vec values, const decimal8_constants& k, squeeze* squeezes) {
    const vec tens_all = mulhi16_small(values, k.tenth);
    const vec hundreds = mulhi16_small(values, k.hundredth);
    // "ht" as one 16-bit lane, hundreds + 256 × (tens_all - 10 × hundreds), and
    // "u,", values - 10 × tens_all and the comma.
    const vec high = add16(add16(shl16<8>(tens_all), mullo16(hundreds, k.minus_2559)), k.zeros);
    const vec low = sub16(add16(values, k.units_and_comma), mullo16(tens_all, k.ten));
    const vec first = unpacklo16(high, low);   // slots of values 0-3 of each lane
    const vec second = unpackhi16(high, low);  // slots of values 4-7
    // The keys times 32, the offsets of their entries: bits for "10 or more" and "100 or more".
    const four_keys keys = keys_of_fours(cmpgt16(values, k.nine), cmpgt16(values, k.ninety_nine), k.keys);
#pragma GCC unroll 4
    for (int i = 0; i < lanes; ++i) {
        squeezes[2 * i] = squeezed_decimal8(lane_of(first, i), keys.first[i]);
        squeezes[2 * i + 1] = squeezed_decimal8(lane_of(second, i), keys.second[i]);
    }
}

void write_decimal8_rows(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout) {
    write_compacted_rows<8 * lanes, 1, 4>(
        values, out, layout,
        [k = make_decimal8_constants()](char* cursor, const unsigned char* bytes, auto& rows) {
            squeeze chunk[2 * lanes];
            squeeze_decimal8(load_widened(bytes), k, chunk);
            return put_squeezes<2 * lanes, 4>(cursor, chunk, rows);
        },
        put_made_text<1>{plan});
}
