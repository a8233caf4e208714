// The reader that turns input bytes into values and tells which value is the last.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

// A few consecutive values; when `is_last` is set, the run ends with the input's
// last value.
struct value_run {
    const std::uint32_t* values;
    int count;
    bool is_last;
};

// Reads the input in large blocks and decodes it a batch of values at a time,
// handing the values out in runs. A value is known not to be the last while another
// follows it in the batch; only at the end of a batch is more input read to decide.
// A tail shorter than one group is dropped.
class value_stream {
public:
    static constexpr std::size_t block_size = 128 * 1024;
    static constexpr int max_run = 256;

    value_stream(std::FILE* input, int group_size, bool big_endian);

    // True when the input holds no whole value; next() must not be called then.
    bool empty() const { return decoded_ == taken_; }

    // The next 1 to `max_count` values (at most max_run); fewer only when the run
    // ends with the last value. Call only while the previous run was not the last.
    value_run next(int max_count) {
        if (decoded_ - taken_ <= max_count && !holds_last_) decode_batch();
        int available = decoded_ - taken_;
        bool is_last = holds_last_ && available <= max_count;
        int count = is_last ? available : max_count;
        value_run run{batch_.get() + taken_, count, is_last};
        taken_ += count;
        return run;
    }

private:
    static constexpr int batch_size = 4096 + max_run;

    void refill();
    void decode_batch();
    void decode(std::uint32_t* values, int count);

    std::FILE* input_;
    int group_size_;
    bool big_endian_;
    bool at_end_ = false;
    std::unique_ptr<unsigned char[]> buffer_;
    const unsigned char* cursor_;
    const unsigned char* end_;
    // Decoded values not yet handed out are batch_[taken_, decoded_); holds_last_
    // says the last of them is the input's last value.
    std::unique_ptr<std::uint32_t[]> batch_;
    int decoded_ = 0;
    int taken_ = 0;
    bool holds_last_ = false;
};
