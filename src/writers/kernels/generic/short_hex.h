// 8- and 16-bit assembler hexadecimal without leading zeros ("$a", "0x1f", "0ffh",
// "9"): 8 values a lane in 16-bit lanes, each in an 8-byte slot holding every
// text it could have, and each two slots squeezed by the shuffle their kinds choose.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: the row loop and a layer
#include "writers/kernels/generic/row_loop.h"
#endif

struct short_hex_constants {
    vec hex_chars, low_nibbles, sign, bounds[7], pair_weights, place_first_pair, place_second_pair, text, byte_order;
};

inline short_hex_constants make_short_hex_constants(const short_hex::tables& tables, const output_plan& plan) {
    // The four digits of a value, high byte's first, to bytes 2-5 of its slot.
    alignas(16) static constexpr std::uint8_t first_pair[16] = {0x80, 0x80, 2, 3, 0, 1, 0x80, 0x80,
                                                                0x80, 0x80, 6, 7, 4, 5, 0x80, 0x80};
    alignas(16) static constexpr std::uint8_t second_pair[16] = {0x80, 0x80, 10, 11, 8,  9,  0x80, 0x80,
                                                                 0x80, 0x80, 14, 15, 12, 13, 0x80, 0x80};
    short_hex_constants k{opaque(in_each_lane(load_lane("0123456789abcdef"))),
                          opaque(splat8(0x0f)),
                          opaque(splat16(0x8000)),
                          {},
                          // Minus the kinds, weighted so that each pair's sum is its key times 32.
                          opaque(splat32(0xff00'ffe0)),
                          opaque(in_each_lane(load_lane(first_pair))),
                          opaque(in_each_lane(load_lane(second_pair))),
                          opaque(in_each_lane(load_aligned_lane(tables.text.data()))),
                          byte_order_of(plan)};
    for (int i = 0; i < 7; ++i) k.bounds[i] = opaque(splat16(short_hex::kind_bounds[i] ^ 0x8000));
    return k;
}

// 8 values a lane in 16-bit lanes: 4 pairs of slots a lane.
[[gnu::always_inline]] inline void squeeze_short_hex(vec values, const short_hex_constants& k,
                                                     const short_hex::compaction* table, squeeze* pairs) {
    const vec high_chars = shuffle(k.hex_chars, bit_and(shr16<4>(values), k.low_nibbles));
    const vec low_chars = shuffle(k.hex_chars, bit_and(values, k.low_nibbles));
    const vec first = unpacklo8(high_chars, low_chars);   // values 0-3 of each lane
    const vec second = unpackhi8(high_chars, low_chars);  // values 4-7
    const vec slots[4] = {
        bit_or(shuffle(first, k.place_first_pair), k.text), bit_or(shuffle(first, k.place_second_pair), k.text),
        bit_or(shuffle(second, k.place_first_pair), k.text), bit_or(shuffle(second, k.place_second_pair), k.text)};
    // The compares are signed: values and bounds are biased by 0x8000.
    const vec biased = bit_xor(values, k.sign);
    vec minus_kind = zero();
#pragma GCC unroll 7
    for (const vec& bound : k.bounds) minus_kind = add16(minus_kind, cmpgt16(biased, bound));
    const keys32 offsets = keys32_of(madd16(minus_kind, k.pair_weights));
#pragma GCC unroll 8
    for (int pair = 0; pair < 4 * lanes; ++pair) {
        pairs[pair] = squeezed_by_entry(lane_of(slots[pair % 4], pair / 4), table, offsets[pair]);
    }
}

template <int group_size>
void write_short_hex_rows_with(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout) {
    const short_hex::tables tables{short_hex::make_compactions(plan.notation), short_hex::slot_text(plan.notation)};
    write_compacted_rows<8 * lanes, group_size, 2>(
        values, out, layout,
        [k = make_short_hex_constants(tables, plan), table = tables.compactions.data()](
            char* cursor, const unsigned char* bytes, auto& rows) {
            squeeze pairs[4 * lanes];
            squeeze_short_hex(values16_at<group_size>(bytes, k.byte_order), k, table, pairs);
            return put_squeezes<4 * lanes, 2>(cursor, pairs, rows);
        },
        put_made_text<group_size>{plan});
}

void write_short_hex_rows(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout) {
    if (plan.width == value_width::bits8) return write_short_hex_rows_with<1>(values, out, plan, layout);
    write_short_hex_rows_with<2>(values, out, plan, layout);
}
