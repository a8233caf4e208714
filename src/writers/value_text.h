// The text of one value followed by its comma, as the writers copy it out.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "value texts are packed little endian");

// Up to seven bytes of text in the low bytes and the text's length in the top byte,
// so that one 8-byte store writes a value and its length says how far to move on.
using value_text = std::uint64_t;

// The lower-case hexadecimal digits of `value`, zero-filled to at least `min_digits`:
// the text of printf's "%0*x".
std::string hex_text(std::uint32_t value, int min_digits = 1);

// The decimal digits of `value`: the text of printf's "%u".
std::string decimal_text(std::uint32_t value);

// Packs `text` and a comma; `text` holds at most six bytes.
value_text pack_value_text(std::string_view text);

// Writes a packed text; may store up to 8 bytes, so the buffer needs that slack.
inline char* put_value_text(char* cursor, value_text text) {
    std::memcpy(cursor, &text, sizeof text);
    return cursor + (text >> 56);
}
