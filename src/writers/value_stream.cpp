#include "value_stream.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "failure.h"

value_stream::value_stream(std::FILE* input, int group_size)
    : input_(input),
      group_size_(group_size),
      buffer_(new unsigned char[page_size + max_kept + block_size + read_past]()) {
    // Reads land on a page boundary, where the kernel copies fastest.
    std::uintptr_t address = reinterpret_cast<std::uintptr_t>(buffer_.get()) + max_kept;
    block_ = buffer_.get() + max_kept + (page_size - address % page_size) % page_size;
    cursor_ = end_ = block_;
    refill();
}

// Moves the bytes not yet handed out to just before the block and reads a whole
// block after them. A short read means the end of the input, or a failure, which
// is reported and never taken for the end.
void value_stream::refill() {
    std::size_t kept = static_cast<std::size_t>(end_ - cursor_);
    unsigned char* start = block_ - kept;
    std::memmove(start, cursor_, kept);
    std::size_t wanted = block_size;
    errno = 0;
    std::size_t got = std::fread(block_, 1, wanted, input_);
    if (got < wanted) {
        if (std::ferror(input_)) fail_stream("cannot read standard input");
        at_end_ = true;
    }
    cursor_ = start;
    end_ = start + kept + got;
}
