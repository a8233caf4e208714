#include "output_buffer.h"

#include <cerrno>

#include "failure.h"

output_buffer::output_buffer(std::FILE* output_stream)
    : output(output_stream), data(new char[block_size + slack]), cursor(data.get()) {}

char* flush_output(output_buffer& out, char* end) {
    std::size_t length = static_cast<std::size_t>(end - out.data.get());
    errno = 0;
    if (length != 0 && std::fwrite(out.data.get(), 1, length, out.output) != length) {
        fail_stream("cannot write standard output");
    }
    return out.data.get();
}

void append_text(output_buffer& out, std::string_view text) { out.cursor = make_room(out, put_text(out.cursor, text)); }

void finish_output(output_buffer& out) { out.cursor = flush_output(out, out.cursor); }
