// 32-bit signed decimal in C ("%d,"), 4 values a lane: each magnitude split by 10^8 and 10^4 with
// 32-bit multiplies, the digit pairs made in 16-bit lanes, the digit counts by the layer, and each
// value squeezed alone by the entry its sign and count choose.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor: its tables, the row loop and a layer
#include "writers/kernels/decimal32_compaction.h"
#include "writers/kernels/generic/row_loop.h"
#endif

struct decimal32_constants {
    vec hundred_millionth, hundred_million, ten_thousandth, ten_thousand, hundredth, hundred, tenth, minus_2559, zeros,
        negative_offset, byte_order;
    digit_count_constants counts;
};

inline decimal32_constants make_decimal32_constants(const output_plan& plan) {
    return {opaque(splat32(decimal32::hundred_millionth)),
            opaque(splat32(100'000'000)),
            opaque(splat32(decimal32::ten_thousandth)),
            opaque(splat32(10'000)),
            opaque(multiplier16<decimal32::hundredth>()),
            opaque(splat16(100)),
            opaque(multiplier16<decimal32::tenth>()),
            opaque(splat16(1 - 2560)),
            opaque(splat16(0x3030)),
            opaque(splat32(decimal32::negative_key * 128)),
            byte_order_of(plan),
            make_digit_count_constants()};
}

// Numbers below 100 in 16-bit lanes to their two digits, tens first.
inline vec digit_pairs(vec numbers, const decimal32_constants& k) {
    const vec tens = mulhi16_small(numbers, k.tenth);
    // tens + 256 × (numbers - 10 × tens)
    return add16(add16(shl16<8>(numbers), mullo16(tens, k.minus_2559)), k.zeros);
}

// 4 values a lane from 16 input bytes a lane: each a squeeze of one.
[[gnu::always_inline]] inline void squeeze_decimal32(vec input, const decimal32_constants& k, squeeze* values) {
    const vec numbers = shuffle(input, k.byte_order);
    const vec magnitude = abs32(numbers);  // 2^31 for INT_MIN, read as unsigned
    const vec top = divided32<decimal32::hundred_millionth_shift>(magnitude, k.hundred_millionth);
    const vec rest = sub32(magnitude, mullo32(top, k.hundred_million));
    const vec high4 = divided32<decimal32::ten_thousandth_shift>(rest, k.ten_thousandth);
    const vec low4 = sub32(rest, mullo32(high4, k.ten_thousand));
    // The eight digits as four pairs: high4 and low4 in 16-bit lanes, each split by 100.
    const vec fours = bit_or(high4, shl32<16>(low4));
    const vec firsts = shr16<decimal32::hundredth_shift>(mulhi16_small(fours, k.hundredth));
    const vec seconds = sub16(fours, mullo16(firsts, k.hundred));
    // Eight digits of values 0-1 and of 2-3 of each lane, two values a register.
    const vec low_digits[2] = {digit_pairs(unpacklo16(firsts, seconds), k),
                               digit_pairs(unpackhi16(firsts, seconds), k)};
    const vec top_digits = digit_pairs(top, k);  // values 0-3 of each lane, a quarter each

    // Keys times 128: the digit count and the sign.
    const vec negative = bit_and(sra32<31>(numbers), k.negative_offset);
    const keys32 keys = keys32_of(sub32(negative, shl32<7>(minus_digit_counts32(magnitude, k.counts))));
    const auto* base = reinterpret_cast<const std::uint8_t*>(decimal32::compactions.data());
#pragma GCC unroll 8
    for (int value = 0; value < 4 * lanes; ++value) {
        const auto& entry = *reinterpret_cast<const decimal32::compaction*>(base + keys[value]);
        const lane low =
            lookup(lane_of(low_digits[value / 2 % 2], value / 4), load_aligned_lane(entry.low_digits_of[value % 2]));
        const lane high = lookup(lane_of(top_digits, value / 4), load_aligned_lane(entry.top_digits_of[value % 4]));
        values[value] = {either(either(low, high), load_aligned_lane(entry.text)), entry.length, entry.ends};
    }
}

void write_decimal32_rows(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout) {
    write_compacted_rows<4 * lanes, 4, 1>(
        values, out, layout,
        [k = make_decimal32_constants(plan)](char* cursor, const unsigned char* bytes, auto& rows) {
            squeeze chunk[4 * lanes];
            squeeze_decimal32(load_bytes(bytes), k, chunk);
            return put_squeezes<4 * lanes, 1>(cursor, chunk, rows);
        },
        [big_endian = plan.big_endian](char* cursor, const unsigned char* bytes) {
            return put_c_value32(cursor, value_in_order<4>(bytes, big_endian), true);
        });
}
