// The text of every 8- or 16-bit value with its comma, as the table path copies them out, and of
// single values, as the kernels write the few they leave. Built outside every target region.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "output_plan.h"

// Up to seven bytes of text and their length, in 8 bytes: one 8-byte copy writes
// a value, and its length says how far to move on. Plain bytes, so the layout is
// the same whatever the host's byte order.
struct value_text {
    char bytes[7];
    std::uint8_t length;
};
static_assert(sizeof(value_text) == 8);

// Writes a packed text; stores 8 bytes, so the buffer needs that slack.
inline char* put_value_text(char* cursor, const value_text& text) {
    std::uint64_t word;
    std::memcpy(&word, &text, sizeof word);
    std::memcpy(cursor, &word, sizeof word);
    // The length from the word already loaded: no second load from the table.
    return cursor + (std::endian::native == std::endian::little ? word >> 56 : word & 0xff);
}

// The text of every value of the plan's width (8 or 16 bits), indexed by the
// value's bytes read little endian, whatever the plan's order.
std::vector<value_text> value_texts(const output_plan& plan);

// The text of one 8- or 16-bit value as the plan writes it, with its comma: for
// inputs too small to repay a table of 65536.
value_text value_text_of(std::uint32_t value, const output_plan& plan);

// One 32-bit C value with its comma, "%d," or "0x%04x,", out of line: the kernels
// write only a few, and need not hold the digit tables.
char* put_c_value32(char* cursor, std::uint32_t value, bool decimal);
