/*
 * Checks the text of C array output in two ways: short inputs against expected text written out in
 * full, and long ones against reference_c_array. Both go through convert_text, the first from raw
 * arguments and the second from settings parsed beforehand. A last test leaves the conversion out
 * and calls put_c_hex32 and put_c_decimal32 directly, with snprintf as the measure.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "reference_output.h"
#include "test_support.h"
#include "writers/shared/c_value_text.h"

namespace {

struct c_case {
    std::vector<std::string> arguments;
    // A std::string rather than a C string, so that it can carry zero bytes.
    std::string input;
    std::string output;
};

// GoogleTest finds this by argument-dependent lookup. It prints the size of the input because the
// bytes themselves may be unprintable.
void PrintTo(const c_case& c, std::ostream* os) { *os << joined(c.arguments) << " on " << c.input.size() << " bytes"; }

class c_array_text : public testing::TestWithParam<c_case> {};

TEST_P(c_array_text, is_exact) { EXPECT_EQ(convert_text(GetParam().arguments, GetParam().input), GetParam().output); }

// One byte more than two 16-bit values, so the cases with -s show that the odd last byte is
// dropped and the count is 5 / 2 = 2.
const std::string five_bytes = "\x01\x02\x03\x04\x05";
// Starts with the newline that makes the blank line after the closing brace.
const std::string macro_u16 = "\n#define foo_LEN  (sizeof(foo) / sizeof(U16))\n";

// A plain literal turned into a std::string ends at its first zero byte, so inputs that hold zeros
// go through bytes_of. Without -b the first byte is the lowest: "0123" gives 0x33323130. In
// decimal, 32-bit values are signed (ff ff ff fe is -2) but 16-bit ones are not (ff ff is 65535).
INSTANTIATE_TEST_SUITE_P(
    c_array_writer, c_array_text,
    testing::Values(
        c_case{{"-c"}, "\x01\x02\x03", "U8 foo [] = {\n 0x01,0x02,0x03\n};\n"},
        c_case{{"-c", "-C", "2"}, "\x01\x02\x03\x04", "U8 foo [] = {\n 0x01,0x02,\n 0x03,0x04\n};\n"},
        c_case{{"-c", "-s", "-u", "-v", "-C", "2"}, five_bytes, "U16 foo [2] = {\n 0x0201,0x0403\n};\n" + macro_u16},
        c_case{
            {"-c", "-s", "-u", "-v", "-C", "2", "-b"}, five_bytes, "U16 foo [2] = {\n 0x0102,0x0304\n};\n" + macro_u16},
        c_case{{"-c", "-T", "-b", "-d"}, "\xff\xff\xff\xfe", "U32 foo [] = {\n -2\n};\n"},
        c_case{{"-c", "-T", "-b", "-d"},
               bytes_of("\x80\x00\x00\x00\x7f\xff\xff\xff\x00\x00\x00\x00"),
               "U32 foo [] = {\n -2147483648,2147483647,0\n};\n"},
        c_case{{"-c", "-T", "-b"},
               bytes_of("\x00\x00\x12\x34\x00\x01\x00\x00\x00\xab\xcd\xef\x12\x34\x56\x78"),
               "U32 foo [] = {\n 0x1234,0x10000,0xabcdef,0x12345678\n};\n"},
        c_case{{"-c", "-T", "-b", "-d", "-C", "9"},
               bytes_of("\x00\x00\x00\x09\x00\x00\x00\x0a\x00\x00\x27\x0f\x00\x00\x27\x10\x05\xf5\xe0\xff"
                        "\x05\xf5\xe1\x00\xff\xff\xff\xff\x7f\xff\xff\xfe\x00\x01\x86\xa0"),
               "U32 foo [] = {\n 9,10,9999,10000,99999999,100000000,-1,2147483646,100000\n};\n"},
        c_case{{"-c", "-T", "-b"},
               bytes_of("\x00\x0f\xff\xff\xff\xff\xff\xff"),
               "U32 foo [] = {\n 0xfffff,0xffffffff\n};\n"},
        c_case{{"-c", "-T", "-u"}, "0123456789", "U32 foo [2] = {\n 0x33323130,0x37363534\n};\n"},
        c_case{{"-c", "-u"}, "\x01\x02\x03", "U8 foo [3] = {\n 0x01,0x02,0x03\n};\n"},
        c_case{{"-c", "-d", "-C", "1"}, bytes_of("\x00\x7f\xff"), "U8 foo [] = {\n 0,\n 127,\n 255\n};\n"},
        c_case{{"-c", "-s", "-d"}, bytes_of("\xff\xff\x00\x80"), "U16 foo [] = {\n 65535,32768\n};\n"},
        c_case{{"-c", "-C", "256"}, "\x01\x02", "U8 foo [] = {\n 0x01,0x02\n};\n"},
        c_case{{"-c", "-n", "logo", "-t", "uint8_t", "-v"},
               "\xab",
               "uint8_t logo [] = {\n 0xab\n};\n\n#define logo_LEN  (sizeof(logo) / sizeof(uint8_t))\n"},
        c_case{{"-c", "-w", "-x", "-y", "-D", "-a", "-r", "-p", "-e"},
               "\x01\x02\x03",
               "U8 foo [] = {\n 0x01,0x02,0x03\n};\n"},
        // No whole value: the opening and closing lines with nothing between them.
        c_case{{"-c"}, "", "U8 foo [] = {\n};\n"},
        c_case{{"-c", "-u", "-v"}, "", "U8 foo [0] = {\n};\n\n#define foo_LEN  (sizeof(foo) / sizeof(U8))\n"},
        c_case{{"-c", "-T", "-u"}, "\x01\x02\x03", "U32 foo [0] = {\n};\n"}),
    readable_name());

// Long inputs cross every batch and buffer boundary; each option set is checked
// against one printf call per value.
class c_array_against_reference : public testing::TestWithParam<std::vector<std::string>> {};

// 32-bit values of every length, from 0 to 32 bits: uniform random bytes would
// almost always make eight hexadecimal or ten decimal digits.
std::string values_of_every_length(std::size_t count) {
    std::string bytes = seeded_bytes(4 * count, 9);
    for (std::size_t i = 0; i < count; ++i) {
        // An upper limit on the length, since the top kept bit is random. A count of 33 or more
        // goes through the whole cycle.
        int bits = static_cast<int>(i % 33);
        for (int b = 0; b < 4; ++b) {
            // Byte 0 is the lowest. For bits = 12 the four bytes keep 8, 4, 0 and 0 bits; the
            // clamp turns 12 - 16 = -4 into 0.
            int kept = std::clamp(bits - 8 * b, 0, 8);
            bytes[4 * i + b] = static_cast<char>(static_cast<unsigned char>(bytes[4 * i + b]) & ((1 << kept) - 1));
        }
    }
    return bytes;
}

TEST_P(c_array_against_reference, long_input_matches) {
    // Both sides get the same settings, so a mismatch comes from the writing and not from the
    // parsing.
    conversion_settings s = settings_from(GetParam());
    // 7, 8 and 9 lie around the default of eight columns. 70001 and 300007 leave 1 and 3 bytes
    // over after the last whole 32-bit value.
    for (std::size_t size : {1u, 7u, 8u, 9u, 70001u, 300007u}) {
        std::string input = seeded_bytes(size, static_cast<unsigned>(size));
        EXPECT_SAME_TEXT(convert_text(s, input), reference_c_array(s, input)) << size << " bytes";
    }
    // The three extra bytes are too few for another 32-bit value, but hold one more 16-bit value
    // and a leftover byte.
    for (std::string input : {values_of_every_length(1000), values_of_every_length(1000) + "\x01\x02\x03"}) {
        EXPECT_SAME_TEXT(convert_text(s, input), reference_c_array(s, input)) << "values of every length";
    }
}

INSTANTIATE_TEST_SUITE_P(
    c_array_writer, c_array_against_reference,
    testing::Values(std::vector<std::string>{"-c"}, std::vector<std::string>{"-c", "-d"},
                    std::vector<std::string>{"-c", "-s"}, std::vector<std::string>{"-c", "-s", "-b", "-d", "-C", "13"},
                    std::vector<std::string>{"-c", "-T"}, std::vector<std::string>{"-c", "-T", "-b", "-C", "1"},
                    std::vector<std::string>{"-c", "-T", "-d", "-u", "-v"},
                    std::vector<std::string>{"-c", "-C", "256", "-u"}, std::vector<std::string>{"-c", "-C", "3", "-v"}),
    readable_name());

}  // namespace

namespace {

// The portable 32-bit texts against printf, for values of every length.
TEST(c_array_writer, portable_32_bit_texts_match_printf) {
    for (int bits = 0; bits <= 32; ++bits) {
        for (std::uint32_t fill : {0u, 0x5a5a5a5au, 0xffffffffu}) {
            // Shifted in 64 bits because bits reaches 32, a shift that is undefined for a 32-bit
            // type.
            std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
            // Setting the top bit gives the value exactly this length: for bits = 5 the three
            // fills give 16, 26 and 31. Zero is handled apart, as bits - 1 would be a negative
            // shift.
            std::uint32_t value =
                bits == 0 ? 0 : static_cast<std::uint32_t>((fill & mask) | std::uint64_t{1} << (bits - 1));
            char expected[32], got[32] = {};
            std::snprintf(expected, sizeof expected, "0x%04x,", value);
            *put_c_hex32(got, value) = '\0';
            // The returned pointer marks the end of the text, so a wrong one shows up here as a
            // text cut short or running on.
            EXPECT_STREQ(got, expected);
            std::snprintf(expected, sizeof expected, "%d,", static_cast<int>(value));
            *put_c_decimal32(got, value) = '\0';
            EXPECT_STREQ(got, expected);
        }
    }
}

}  // namespace
