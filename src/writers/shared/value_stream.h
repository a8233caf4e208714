// The reader that groups input bytes into values and tells which value is the last.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "conversion_settings.h"
#include "size_limits.h"

// A few consecutive whole groups of input bytes; when `is_last` is set, the run
// ends with the input's last value.
struct value_run {
    const unsigned char* bytes;
    int count;
    bool is_last;
};

// Reads the input in large blocks and hands out its whole groups a run at a time. A value is known
// not to be the last while a whole group follows it in the block; only near the end of a block is
// more input read to decide. A tail shorter than one group is dropped.
class value_stream {
public:
    static constexpr std::size_t block_size = 128 * 1024;
    static constexpr int max_run = ::max_run;
    // Room before the block for the bytes a refill keeps: at most those of one run
    // and the value after it.
    static constexpr std::size_t max_kept = (max_run + 1) * 4;
    static constexpr std::size_t read_past = ::read_past;

    // With `stated_values` of 0 or more, the input must hold exactly that many
    // whole values: reading more ends the run at once, and the writer checks for
    // fewer at the end (input_matches_count).
    value_stream(std::FILE* input, int group_size, byte_count_type stated_values = -1);

    // True when the input holds no whole value; next() must not be called then.
    bool empty() const { return end_ - cursor_ < group_size_; }

    // True when the whole input has been read and fewer than `count` values are
    // left: known after the first block for a small input, even from a pipe.
    bool holds_fewer_than(std::ptrdiff_t count) const { return at_end_ && end_ - cursor_ < count * group_size_; }

    // Once the last value has been handed out: whether the input held exactly the
    // stated number of whole values.
    bool input_matches_count() const { return stated_values_ < 0 || bytes_read_ / group_size_ == stated_values_; }

    // The next 1 to `max_count` values (at most max_run); fewer only when the run
    // ends with the last value. Call only while the previous run was not the last.
    value_run next(int max_count) {
        std::ptrdiff_t wanted = static_cast<std::ptrdiff_t>(max_count + 1) * group_size_;
        if (end_ - cursor_ < wanted && !at_end_) refill();
        std::ptrdiff_t whole = (end_ - cursor_) / group_size_;
        bool is_last = at_end_ && whole <= max_count;
        int count = is_last ? static_cast<int>(whole) : max_count;
        value_run run{cursor_, count, is_last};
        cursor_ += static_cast<std::ptrdiff_t>(count) * group_size_;
        return run;
    }

private:
    void refill();

    std::FILE* input_;
    int group_size_;
    byte_count_type stated_values_;
    byte_count_type bytes_read_ = 0;
    bool at_end_ = false;
    std::unique_ptr<unsigned char[]> buffer_;
    unsigned char* block_;
    const unsigned char* cursor_;
    const unsigned char* end_;
};

// The value of the group at `index`: its bytes combined in the given order.
template <int group_size, bool big_endian> inline std::uint32_t value_at(const unsigned char* bytes, int index) {
    const unsigned char* b = bytes + index * group_size;
    if constexpr (group_size == 1) {
        return b[0];
    } else if constexpr (group_size == 2) {
        return big_endian ? (b[0] << 8 | b[1]) : (b[1] << 8 | b[0]);
    } else {
        return big_endian ? (std::uint32_t{b[0]} << 24 | b[1] << 16 | b[2] << 8 | b[3])
                          : (std::uint32_t{b[3]} << 24 | b[2] << 16 | b[1] << 8 | b[0]);
    }
}
