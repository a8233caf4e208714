// 32-bit hexadecimal in C ("0x%04x,"), 4 values a lane: their digits made with byte lookups, their
// digit counts with compares, and each value squeezed alone by the entry its count chooses.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: the row loop and a layer
#include "writers/kernels/generic/row_loop.h"
#endif

struct hex32_constants {
    vec low_nibbles, hex_chars, sign, bounds[4], four_times_64, byte_order;
};

inline hex32_constants make_hex32_constants(const output_plan& plan) {
    // Above these a value has 5, 6, 7 and 8 digits; biased for signed compares.
    return {opaque(splat8(0x0f)),
            opaque(in_each_lane(load_lane("0123456789abcdef"))),
            opaque(splat32(0x8000'0000u)),
            {opaque(splat32(0xffffu ^ 0x8000'0000u)), opaque(splat32(0xf'ffffu ^ 0x8000'0000u)),
             opaque(splat32(0xff'ffffu ^ 0x8000'0000u)), opaque(splat32(0xfff'ffffu ^ 0x8000'0000u))},
            opaque(splat32(4 * 64)),
            byte_order_of(plan)};
}

// 4 values a lane from 16 input bytes a lane: each a squeeze of one.
[[gnu::always_inline]] inline void squeeze_hex32(vec input, const hex32_constants& k, const hex32::compaction* table,
                                                 squeeze* values) {
    const vec high = bit_and(shr16<4>(input), k.low_nibbles);
    const vec low = bit_and(input, k.low_nibbles);
    // Digits of values 0-1 and of 2-3 of each lane, in input byte order.
    const vec digits[2] = {shuffle(k.hex_chars, unpacklo8(high, low)), shuffle(k.hex_chars, unpackhi8(high, low))};
    const vec numbers = shuffle(input, k.byte_order);
    const vec biased = bit_xor(numbers, k.sign);
    // Minus the digits past four: compares give all bits set.
    const vec minus_extra = add32(add32(cmpgt32(biased, k.bounds[0]), cmpgt32(biased, k.bounds[1])),
                                  add32(cmpgt32(biased, k.bounds[2]), cmpgt32(biased, k.bounds[3])));
    const keys32 keys = keys32_of(sub32(k.four_times_64, shl32<6>(minus_extra)));
    const auto* base = reinterpret_cast<const std::uint8_t*>(table);
#pragma GCC unroll 8
    for (int value = 0; value < 4 * lanes; ++value) {
        // Value v's digits: register v / 2 % 2, lane v / 4, half v % 2.
        const auto& entry = *reinterpret_cast<const hex32::compaction*>(base + keys[value]);
        const lane placed =
            lookup(lane_of(digits[value / 2 % 2], value / 4), load_aligned_lane(entry.digit_of[value % 2]));
        values[value] = {either(placed, load_aligned_lane(entry.text)), entry.length, entry.ends};
    }
}

void write_hex32_rows(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout) {
    const hex32::compaction* table =
        plan.big_endian ? hex32::big_endian_compactions.data() : hex32::little_endian_compactions.data();
    write_compacted_rows<4 * lanes, 4, 1>(
        values, out, layout,
        [k = make_hex32_constants(plan), table](char* cursor, const unsigned char* bytes, auto& rows) {
            squeeze chunk[4 * lanes];
            squeeze_hex32(load_bytes(bytes), k, table, chunk);
            return put_squeezes<4 * lanes, 1>(cursor, chunk, rows);
        },
        [big_endian = plan.big_endian](char* cursor, const unsigned char* bytes) {
            return put_c_value32(cursor, value_in_order<4>(bytes, big_endian), false);
        });
}
