/*
 * Reads temporary files through value_stream and compares the decoded values with expected ones,
 * for groups of 1, 2 and 4 bytes. The tests of whole values share read_all, which drains a stream
 * run by run, checks the size of each run and decodes its raw bytes through value_of. Small cases
 * are written out by hand, long inputs are checked against a separate decoding loop, and inputs
 * too short for one group must leave the stream empty.
 */
#include "writers/shared/value_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>

#include "test_support.h"

namespace {

// value_at takes size and byte order as template arguments, so the runtime choice is made by
// branches here. Order means nothing for one byte, and any size other than 1 or 2 is read as 4.
std::uint32_t value_of(const unsigned char* bytes, int group_size, bool big_endian) {
    if (group_size == 1) return value_at<1, false>(bytes, 0);
    if (group_size == 2) return big_endian ? value_at<2, true>(bytes, 0) : value_at<2, false>(bytes, 0);
    return big_endian ? value_at<4, true>(bytes, 0) : value_at<4, false>(bytes, 0);
}

// Takes every value in runs of at most `max_count`, checking the run contract on
// the way.
std::vector<std::uint32_t> read_all(const std::string& bytes, int group_size, bool big_endian, int max_count = 1) {
    std::FILE* in = stream_of(bytes);
    value_stream stream(in, group_size);
    std::vector<std::uint32_t> values;
    // The loop takes a run before it looks at is_last, and each run must hold at least one value,
    // so an empty stream must not enter it.
    if (!stream.empty()) {
        for (;;) {
            value_run run = stream.next(max_count);
            EXPECT_GE(run.count, 1);
            EXPECT_LE(run.count, max_count);
            // Only the last run may be short: 7 values taken at most 3 at a time come as 3, 3 and
            // 1.
            if (!run.is_last) {
                EXPECT_EQ(run.count, max_count);
            }
            for (int i = 0; i < run.count; ++i)
                values.push_back(value_of(run.bytes + i * group_size, group_size, big_endian));
            if (run.is_last) break;
        }
    }
    std::fclose(in);
    return values;
}

struct stream_case {
    std::string bytes;
    int group_size;
    bool big_endian;
    std::vector<std::uint32_t> values;
};

// The byte order is printed so that the two "\xff\xff" cases get different test names. The loop
// variable is unsigned so that 0xff prints as ff, without sign extension.
void PrintTo(const stream_case& c, std::ostream* os) {
    for (unsigned char byte : c.bytes) *os << std::hex << std::setw(2) << std::setfill('0') << int{byte} << ' ';
    *os << std::dec << "in groups of " << c.group_size << (c.big_endian ? " big endian" : "");
}

class value_grouping : public testing::TestWithParam<stream_case> {};

TEST_P(value_grouping, combines_groups_by_byte_order_and_drops_the_tail) {
    const stream_case& c = GetParam();
    // A limit of 1 splits two values into two full runs, while 3 and 256 return them in one short
    // run; the values must not depend on it.
    for (int max_count : {1, 2, 3, 256}) {
        EXPECT_EQ(read_all(c.bytes, c.group_size, c.big_endian, max_count), c.values) << max_count;
    }
}

// Zero bytes need bytes_of, since a string built from a plain literal would end at the first one.
INSTANTIATE_TEST_SUITE_P(
    value_stream, value_grouping,
    testing::Values(stream_case{"\x34\x12", 2, false, {0x1234}}, stream_case{"\x12\x34\x56", 2, true, {0x1234}},
                    stream_case{"\x12\x34\x56\x78\x9a\xbc\xde\xf0", 4, true, {0x12345678, 0x9abcdef0}},
                    stream_case{"\x12\x34\x56\x78\x9a\xbc\xde\xf0", 4, false, {0x78563412, 0xf0debc9a}},
                    stream_case{"\xff\xff", 1, false, {255, 255}}, stream_case{"\xff\xff", 1, true, {255, 255}},
                    stream_case{"\xff\xff\xff", 2, false, {0xffff}}, stream_case{"\x01", 1, false, {1}},
                    stream_case{"\x01\x02\x03\x04", 4, false, {0x04030201}},
                    stream_case{"\x01\x02\x03\x04\x05\x06\x07", 4, true, {0x01020304}},
                    stream_case{bytes_of("\0\0\0"), 2, false, {0}}),
    readable_name());

TEST(value_stream, input_shorter_than_a_group_gives_no_value) {
    for (int group_size : {1, 2, 4}) {
        // Stops one byte short of a group: sizes 0 to 3 for groups of 4, and only 0 for single
        // bytes.
        for (std::size_t size = 0; size < static_cast<std::size_t>(group_size); ++size) {
            std::FILE* in = stream_of(std::string(size, '\xff'));
            EXPECT_TRUE(value_stream(in, group_size).empty()) << group_size << " " << size;
            std::fclose(in);
        }
    }
}

// Inputs that cross the batch and the block boundaries, in every group size, with
// the whole values compared against a plain decoding.
TEST(value_stream, long_inputs_keep_every_whole_value_in_order) {
    for (int group_size : {1, 2, 4}) {
        for (std::size_t size : {4095u, 4096u, 4097u, 4352u, 131071u, 131072u, 131073u, 400003u}) {
            std::string bytes = seeded_bytes(size, static_cast<unsigned>(size));
            std::vector<std::uint32_t> expected;
            // Stops at the last whole group, so 400003 bytes in groups of 4 give 100000 values and
            // drop 3 bytes.
            for (std::size_t at = 0; at + group_size <= size; at += group_size) {
                std::uint32_t value = 0;
                // Goes from the highest byte down, so 34 12 becomes 0x12 and then 0x1234.
                for (int i = group_size - 1; i >= 0; --i)
                    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
                expected.push_back(value);
            }
            // Runs of 7 do not divide the power-of-two sizes: 4096 single bytes make 585 full runs
            // and a last one of 1.
            EXPECT_EQ(read_all(bytes, group_size, false, 7), expected) << group_size << " " << size;
        }
    }
}

}  // namespace
