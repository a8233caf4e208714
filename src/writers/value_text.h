// The text of one value followed by its comma, as the table path copies it out.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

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
