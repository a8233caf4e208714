// One large output buffer, reused for the whole run and written in big blocks.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "size_limits.h"

// Writers append text at a cursor and hand it back once per run of rows; the buffer
// is written out whenever it passes `block_size`. The slack behind it holds the
// longest run of rows plus the stores that may run past the text (size_limits.h).
struct output_buffer {
    static constexpr std::size_t block_size = 256 * 1024;
    static constexpr std::size_t slack = output_slack;

    explicit output_buffer(std::FILE* output);

    std::FILE* output;
    std::unique_ptr<char[]> storage;
    char* data;  // on a page boundary: writes from there are the fastest
    char* cursor;
};

// Writes the whole pages of the text before `end`, moves the rest (less than a
// page) to the front and returns the cursor where writing goes on.
char* flush_output(output_buffer& out, char* end);

// Hands back the cursor after a run of rows or a short text: writes the buffer out
// once it is past `block_size`, so that what comes next always fits.
inline char* make_room(output_buffer& out, char* end) {
    if (static_cast<std::size_t>(end - out.data) < output_buffer::block_size) return end;
    return flush_output(out, end);
}

inline char* put_text(char* cursor, std::string_view text) {
    std::memcpy(cursor, text.data(), text.size());
    return cursor + text.size();
}

// A text of at most 16 bytes that is written with one fixed-size copy, for the
// line breaks written once per row.
struct short_text {
    char bytes[16] = {};
    std::size_t size = 0;
};

inline short_text make_short_text(std::string_view text) {
    short_text padded;
    padded.size = text.size() < sizeof padded.bytes ? text.size() : sizeof padded.bytes;
    std::memcpy(padded.bytes, text.data(), padded.size);
    return padded;
}

inline char* put_short_text(char* cursor, const short_text& text) {
    std::memcpy(cursor, text.bytes, sizeof text.bytes);
    return cursor + text.size;
}

// Appends text that is not part of a row (the lines before and after the data),
// in pieces that fit the slack, writing the buffer out when needed.
void append_text(output_buffer& out, std::string_view text);

// Writes everything still held to the output.
void finish_output(output_buffer& out);

// Flushes and closes the output, ending the process with a message if any of it
// could not be written. As coreutils' close_stdout: a close that fails is a
// failure, except that an output closed from the start (EBADF) is fine when
// nothing was written; every write has been checked as it was made.
void close_output(std::FILE* output);
