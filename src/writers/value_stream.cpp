#include "value_stream.h"

#include <cerrno>
#include <cstring>

#include "failure.h"

value_stream::value_stream(std::FILE* input, int group_size)
    : input_(input), group_size_(group_size), buffer_(new unsigned char[block_size + read_past]()), cursor_(buffer_.get()),
      end_(buffer_.get()) {
    refill();
}

// Moves the bytes not yet handed out to the front and fills the rest of the block.
// A short read means the end of the input, or a failure, which is reported and
// never taken for the end.
void value_stream::refill() {
    std::size_t kept = static_cast<std::size_t>(end_ - cursor_);
    unsigned char* start = buffer_.get();
    std::memmove(start, cursor_, kept);
    std::size_t wanted = block_size - kept;
    errno = 0;
    std::size_t got = std::fread(start + kept, 1, wanted, input_);
    if (got < wanted) {
        if (std::ferror(input_)) fail("cannot read standard input", errno != 0 ? errno : EIO);
        at_end_ = true;
    }
    cursor_ = start;
    end_ = start + kept + got;
}
