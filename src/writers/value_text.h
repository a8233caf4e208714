// The text of one value followed by its comma, as the writers copy it out.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little, "value texts are packed little endian");

// Up to seven bytes of text in the low bytes and the text's length in the top byte,
// so that one 8-byte store writes a value and its length says how far to move on.
using value_text = std::uint64_t;

// Packs `text` and a comma; `text` holds at most six bytes.
value_text pack_value_text(std::string_view text);

// The packed texts of all values below `value_count`, made by `format` (called once
// per value while the table is built, never while converting).
template <typename format_function>
std::vector<value_text> build_value_texts(std::uint32_t value_count, format_function format) {
    std::vector<value_text> texts(value_count);
    for (std::uint32_t value = 0; value < value_count; ++value) texts[value] = pack_value_text(format(value));
    return texts;
}

// Writes a packed text; may store up to 8 bytes, so the buffer needs that slack.
inline char* put_value_text(char* cursor, value_text text) {
    std::memcpy(cursor, &text, sizeof text);
    return cursor + (text >> 56);
}
