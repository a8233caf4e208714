#include "value_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "failure.h"

value_stream::value_stream(std::FILE* input, int group_size, bool big_endian)
    : input_(input), group_size_(group_size), big_endian_(big_endian),
      buffer_(new unsigned char[block_size]), cursor_(buffer_.get()), end_(buffer_.get()),
      batch_(new std::uint32_t[batch_size]) {
    decode_batch();
}

// Moves the bytes not yet decoded to the front and fills the rest of the block. A
// short read means the end of the input, or a failure, which is reported and never
// taken for the end.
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

// Keeps the values not yet handed out and decodes as many more as the batch holds
// or the input has.
void value_stream::decode_batch() {
    int kept = decoded_ - taken_;
    std::memmove(batch_.get(), batch_.get() + taken_, kept * sizeof(std::uint32_t));
    taken_ = 0;
    decoded_ = kept;
    while (decoded_ < batch_size) {
        if (end_ - cursor_ < group_size_) {
            if (at_end_) break;
            refill();
            continue;
        }
        int count = static_cast<int>(std::min<std::ptrdiff_t>((end_ - cursor_) / group_size_, batch_size - decoded_));
        decode(batch_.get() + decoded_, count);
        decoded_ += count;
    }
    holds_last_ = at_end_ && end_ - cursor_ < group_size_;
}

void value_stream::decode(std::uint32_t* values, int count) {
    const unsigned char* bytes = cursor_;
    cursor_ += static_cast<std::ptrdiff_t>(count) * group_size_;
    if (group_size_ == 1) {
        for (int i = 0; i < count; ++i) values[i] = bytes[i];
    } else if (group_size_ == 2 && big_endian_) {
        for (int i = 0; i < count; ++i) values[i] = bytes[2 * i] << 8 | bytes[2 * i + 1];
    } else if (group_size_ == 2) {
        for (int i = 0; i < count; ++i) values[i] = bytes[2 * i + 1] << 8 | bytes[2 * i];
    } else if (big_endian_) {
        for (int i = 0; i < count; ++i) {
            const unsigned char* b = bytes + 4 * i;
            values[i] = std::uint32_t{b[0]} << 24 | b[1] << 16 | b[2] << 8 | b[3];
        }
    } else {
        for (int i = 0; i < count; ++i) {
            const unsigned char* b = bytes + 4 * i;
            values[i] = std::uint32_t{b[3]} << 24 | b[2] << 16 | b[1] << 8 | b[0];
        }
    }
}
