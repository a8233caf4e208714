// The limits every buffer is sized from, in one place.
//
// A row holds at most max_columns values. The value stream hands out runs of up to max_run values,
// so a run always holds a whole row. Writers may read up to read_past bytes after the input's last
// value, never using them: the pattern writer makes a short last row as if it were whole (a row of
// max_columns values of two bytes, taken eight bytes at a time), and a kernel reads its last chunk
// of a row whole (a vector, at most max_vector_bytes). The output buffer's slack, behind its block,
// holds what is put between two checks for room: a run of rows, each value's text at most
// max_value_text bytes and a row break each, and the stores that may reach past the text.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int max_columns = 256;
constexpr int max_run = 1024;
constexpr std::size_t read_past = 520;
constexpr std::size_t max_vector_bytes = 64;  // the widest vector a kernel reads at once
constexpr std::size_t max_value_text = 12;    // "-2147483648,"
constexpr std::size_t max_row_break = 16;     // a short_text, stored whole
// How far a kernel's last stores may reach past its text: the whole text of a
// chunk (up to max_vector_bytes / 2 values) and a lane, where a row ends inside it.
constexpr std::size_t max_store_past = max_vector_bytes / 2 * max_value_text + 16;
constexpr std::size_t output_slack = 32 * 1024;
constexpr std::size_t page_size = 4096;

// The first page boundary at or after `at`, for a buffer that holds page_size - 1
// bytes to spare in front: the operating system copies to and from whole pages fastest.
template <typename byte_type> byte_type* first_page_boundary(byte_type* at) {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(at);
    return at + (page_size - address % page_size) % page_size;
}

static_assert(max_run >= max_columns);
static_assert(read_past >= max_columns * 2 + 8 && read_past >= max_vector_bytes);
static_assert(output_slack >= max_run * (max_value_text + max_row_break) + max_store_past);
