// The reader that turns input bytes into values, one value ahead, and tells which
// value is the last.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

struct stream_value {
    std::uint32_t value;
    bool is_last;
};

// Reads the input in large blocks. A value is known not to be the last while a
// whole group follows it in the block; only near the end of a block is more input
// read to decide. A tail shorter than one group is dropped.
class value_stream {
public:
    static constexpr std::size_t block_size = 128 * 1024;

    value_stream(std::FILE* input, int group_size, bool big_endian);

    // True when the input holds no whole value; next() must not be called then.
    bool empty() const { return end_ - cursor_ < group_size_; }

    // The next value. Call only while the previous one was not flagged last.
    stream_value next() {
        if (end_ - cursor_ < 2 * group_size_ && !at_end_) refill();
        std::uint32_t value = load(cursor_);
        cursor_ += group_size_;
        return {value, end_ - cursor_ < group_size_};
    }

private:
    void refill();
    std::uint32_t load(const unsigned char* bytes) const {
        switch (group_size_) {
            case 1: return bytes[0];
            case 2: return big_endian_ ? (bytes[0] << 8 | bytes[1]) : (bytes[1] << 8 | bytes[0]);
            default:
                return big_endian_ ? (std::uint32_t{bytes[0]} << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3])
                                   : (std::uint32_t{bytes[3]} << 24 | bytes[2] << 16 | bytes[1] << 8 | bytes[0]);
        }
    }

    std::FILE* input_;
    int group_size_;
    bool big_endian_;
    bool at_end_ = false;
    std::unique_ptr<unsigned char[]> buffer_;
    const unsigned char* cursor_;
    const unsigned char* end_;
};
