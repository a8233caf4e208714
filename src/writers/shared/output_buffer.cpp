#include "writers/shared/output_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "failure.h"

output_buffer::output_buffer(std::FILE* output_stream)
    : output(output_stream), storage(new char[page_size + block_size + slack]) {
    data = first_page_boundary(storage.get());
    cursor = data;
}

static void write_out(const output_buffer& out, std::size_t length) {
    if (length != 0 && std::fwrite(out.data, 1, length, out.output) != length) {
        fail("cannot write standard output", errno);
    }
}

// A file system that caches pages pays extra for a write that ends inside one, so
// only whole pages are written here; the rest moves to the front for the next write.
char* flush_output(output_buffer& out, char* end) {
    std::size_t length = static_cast<std::size_t>(end - out.data);
    std::size_t whole_pages = length - length % page_size;
    write_out(out, whole_pages);
    std::memmove(out.data, out.data + whole_pages, length - whole_pages);
    return out.data + (length - whole_pages);
}

void append_text(output_buffer& out, std::string_view text) {
    // Names are short, but a long text must never overrun the slack.
    constexpr std::size_t piece = output_buffer::slack / 2;
    for (std::size_t at = 0; at < text.size(); at += piece) {
        out.cursor = make_room(out, put_text(out.cursor, text.substr(at, std::min(piece, text.size() - at))));
    }
}

void finish_output(output_buffer& out) {
    write_out(out, static_cast<std::size_t>(out.cursor - out.data));
    out.cursor = out.data;
}

void close_output(std::FILE* output) {
    if (std::fflush(output) != 0 || std::ferror(output)) fail("cannot write standard output", errno);
    if (std::fclose(output) != 0 && errno != EBADF) fail("cannot write standard output", errno);
}
