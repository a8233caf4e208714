#include "writers/shared/value_stream.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "failure.h"

value_stream::value_stream(std::FILE* input, int group_size, byte_count_type stated_values)
    : input_(input),
      group_size_(group_size),
      stated_values_(stated_values),
      buffer_(new unsigned char[page_size + max_kept + block_size + read_past]) {
    block_ = first_page_boundary(buffer_.get() + max_kept);  // where reads land
    cursor_ = end_ = block_;
    std::memset(block_ + block_size, 0, read_past);
    refill();
}

// Moves the bytes not yet handed out to just before the block and reads a whole
// block after them. A short block means the end of the input, or a failure, which
// is reported and never taken for the end; nothing is read after it.
void value_stream::refill() {
    std::size_t kept = static_cast<std::size_t>(end_ - cursor_);
    unsigned char* start = block_ - kept;
    std::memmove(start, cursor_, kept);
    std::size_t got = std::fread(block_, 1, block_size, input_);
    if (got < block_size) {
        if (std::ferror(input_)) fail_input_read(errno);
        at_end_ = true;
    }
    // Writers may read past the input's end, never using what they read there; set
    // those bytes alone, as zeroing the whole buffer costs more than a small input.
    if (at_end_) std::memset(start + kept + got, 0, read_past);
    bytes_read_ += static_cast<byte_count_type>(got);
    if (stated_values_ >= 0 && bytes_read_ / group_size_ > stated_values_) fail_changed_input();
    cursor_ = start;
    end_ = start + kept + got;
}
