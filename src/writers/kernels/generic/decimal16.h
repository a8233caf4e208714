// 16-bit decimal, C and assembler ("%d,"): the five digits of 8 values a lane in 16-bit arithmetic,
// each value in an 8-byte slot (five digits, the comma, two unused bytes), and each two slots
// squeezed by the shuffle their digit counts choose. Rows of one value squeeze each value alone.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: the row loop and a layer
#include "writers/kernels/generic/row_loop.h"
#endif

struct decimal16_constants {
    vec tenth_of_any, tenth_of_small, ten, minus_2559, zeros, units_and_comma, pair_weights, minus_64, byte_order;
};

inline decimal16_constants make_decimal16_constants(const output_plan& plan) {
    return {opaque(splat16(decimal16::tenth_of_any)), opaque(multiplier16<decimal16::tenth_of_small>()),
            opaque(splat16(10)), opaque(splat16(1 - 2560)), opaque(splat16(0x3030)), opaque(splat16(',' << 8 | '0')),
            // Minus the digit counts less one, weighted so that each pair's sum
            // is its key times 32, the offset of its entry.
            opaque(splat32(0xff00'ffe0)),
            opaque(splat16(-64)),  // the same for single values, 64 bytes an entry
            byte_order_of(plan)};
}

// 8 values a lane as slots, and their digit counts less one, negated.
struct decimal16_slots {
    vec slots[4];  // of values 0-1, 2-3, 4-5 and 6-7 of each lane
    vec minus_kinds;
};

[[gnu::always_inline]] inline decimal16_slots slotted_decimal16(vec values, const decimal16_constants& k) {
    const vec q1 = shr16<decimal16::tenth_of_any_shift>(mulhi16(values, k.tenth_of_any));
    const vec q2 = mulhi16_small(q1, k.tenth_of_small);
    const vec q3 = mulhi16_small(q2, k.tenth_of_small);
    const vec q4 = mulhi16_small(q3, k.tenth_of_small);
    // Digit pairs as 16-bit lanes, the first digit low: d4 + 256 d3, d2 + 256 d1
    // and d0 + 256 ','. With dn = qn - 10 q(n+1): d4 + 256 d3 = 256 q3 - 2559 q4.
    const vec a = add16(add16(shl16<8>(q3), mullo16(q4, k.minus_2559)), k.zeros);
    const vec b = sub16(add16(add16(shl16<8>(q1), mullo16(q2, k.minus_2559)), k.zeros), mullo16(q3, k.ten));
    const vec c = sub16(add16(values, k.units_and_comma), mullo16(q1, k.ten));
    const vec ab_low = unpacklo16(a, b), ab_high = unpackhi16(a, b);
    const vec c_low = unpacklo16(c, zero()), c_high = unpackhi16(c, zero());
    // Digit counts less one: the quotients that are not zero.
    return {{unpacklo32(ab_low, c_low), unpackhi32(ab_low, c_low), unpacklo32(ab_high, c_high),
             unpackhi32(ab_high, c_high)},
            add16(add16(cmpgt16(q1, zero()), cmpgt16(q2, zero())), add16(cmpgt16(q3, zero()), cmpgt16(q4, zero())))};
}

// 4 pairs a lane, each squeezed by one shuffle.
[[gnu::always_inline]] inline void squeeze_decimal16_pairs(const decimal16_slots& values, const decimal16_constants& k,
                                                           squeeze* pairs) {
    const keys32 offsets = keys32_of(madd16(values.minus_kinds, k.pair_weights));
    const decimal16::compaction* table = decimal16::compactions.data();
#pragma GCC unroll 8
    for (int pair = 0; pair < 4 * lanes; ++pair) {
        pairs[pair] = squeezed_by_entry(lane_of(values.slots[pair % 4], pair / 4), table, offsets[pair]);
    }
}

// The 8 values of lane `i`, each squeezed alone, for rows of one value.
[[gnu::always_inline]] inline void squeeze_decimal16_singles(const decimal16_slots& values, const keys32 (&offsets)[2],
                                                             int i, squeeze* singles) {
    const auto* table = reinterpret_cast<const std::uint8_t*>(decimal16::single_compactions.data());
#pragma GCC unroll 8
    for (int value = 0; value < 8; ++value) {
        const auto& entry =
            *reinterpret_cast<const decimal16::single_compaction*>(table + offsets[value / 4][4 * i + value % 4]);
        singles[value] = {
            lookup(lane_of(values.slots[value / 2], i), load_aligned_lane(entry.shuffle_of_half[value % 2])),
            entry.length, entry.ends};
    }
}

void write_decimal16_rows(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout) {
    const put_made_text<2> put_one{plan};
    if (layout.columns == 1) {
        return write_rows_by_chunks<8 * lanes, 2>(
            values, out, start_of_rows<row_shape::fixed, 1>(layout),
            [k = make_decimal16_constants(plan)](char* cursor, const unsigned char* bytes, auto& rows) {
                const decimal16_slots slots = slotted_decimal16(values16_at<2>(bytes, k.byte_order), k);
                // Offsets of values 0-3 and 4-7 of each lane, 64 bytes an entry.
                const vec offsets16 = mullo16(slots.minus_kinds, k.minus_64);
                const keys32 offsets[2] = {keys32_of(unpacklo16(offsets16, zero())),
                                           keys32_of(unpackhi16(offsets16, zero()))};
#pragma GCC unroll 4
                for (int i = 0; i < lanes; ++i) {
                    squeeze singles[8];  // a lane at a time, so that they stay in registers
                    squeeze_decimal16_singles(slots, offsets, i, singles);
                    cursor = put_squeezes<8, 1>(cursor, singles, rows);
                }
                return cursor;
            },
            put_one);
    }
    write_compacted_rows<8 * lanes, 2, 2>(
        values, out, layout,
        [k = make_decimal16_constants(plan)](char* cursor, const unsigned char* bytes, auto& rows) {
            squeeze pairs[4 * lanes];
            squeeze_decimal16_pairs(slotted_decimal16(values16_at<2>(bytes, k.byte_order), k), k, pairs);
            return put_squeezes<4 * lanes, 2>(cursor, pairs, rows);
        },
        put_one);
}
