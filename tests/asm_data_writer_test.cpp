/*
 * Checks the text of the assembler output, from option lists and raw input bytes to the finished
 * lines. One suite compares short inputs with text written out by hand, and a second compares
 * longer seeded inputs with reference_asm_data. A third runs the 65536 16-bit values through
 * portable_kernel, for C output as well, first as one input and then in pieces.
 */
#include <gtest/gtest.h>

#include "reference_output.h"
#include "test_support.h"

namespace {

struct asm_case {
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
};

// googletest finds this by argument-dependent lookup when it prints a parameter. It gives the
// input's size, since the bytes themselves may be unprintable.
void PrintTo(const asm_case& c, std::ostream* os) {
    *os << joined(c.arguments) << " on " << c.input.size() << " bytes";
}

class asm_data_text : public testing::TestWithParam<asm_case> {};

TEST_P(asm_data_text, is_exact) { EXPECT_EQ(convert_text(GetParam().arguments, GetParam().input), GetParam().output); }

using args = std::vector<std::string>;
// Holds a zero byte, at which a std::string made from the bare literal would end, hence bytes_of.
// Its 17 bytes fill two lines of the default 8 values and leave one for a third.
const std::string bytes_0_to_16 = bytes_of("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10");
const std::string seven = "\x01\x02\x03\x04\x05\x06\x07";

// Values are read low byte first unless -b is given: 34 12 is 1234h, while 12 34 with -b is 1234h
// too, 4660 in decimal. Bytes short of a whole value are dropped, so five bytes with -s give a
// length of 2 and two values.
INSTANTIATE_TEST_SUITE_P(
    asm_data_writer, asm_data_text,
    testing::Values(
        asm_case{{}, bytes_of("\x00\x0a\xff"), " db $00,$0a,$ff\n"},
        asm_case{
            {}, bytes_0_to_16, " db $00,$01,$02,$03,$04,$05,$06,$07\n db $08,$09,$0a,$0b,$0c,$0d,$0e,$0f\n db $10\n"},
        asm_case{{"-n", "tbl", "-v", "-w", "-e", "-a"},
                 "\x01\x02\x03\x04",
                 "tbl_LEN .equ 4\ntbl:\r\n .hword 4\n .byte $01,$02,$03,$04\n .end\n"},
        asm_case{{"-v"}, "\x01\x02", "foo_LEN equ 2\n db $01,$02\n"},
        asm_case{{"-s", "-r", "-x", "-D"}, "\x34\x12\xcd\xab", " dcw 1234h,0abcdh\n"},
        asm_case{{"-s", "-b", "-d"}, "\x12\x34", " dw 4660\n"},
        asm_case{{"-T", "-b", "-d"}, "\x12\x34\x56", " dw 4660\n"},
        asm_case{{"-C", "3"}, seven, " db $01,$02,$03\n db $04,$05,$06\n db $07\n"},
        asm_case{{"-C", "3", "-p", "-y"}, seven, " .db 0x01,0x02,0x03\n .db 0x04,0x05,0x06\n .db 0x07\n"},
        asm_case{{"-C", "1", "-d"}, "\x01\x02", " db 1\n db 2\n"},
        asm_case{{"-C", "2", "-x"}, "\x0a\x0b\x0c\x0d", " db 00ah,00bh\n db 00ch,00dh\n"},
        // The three dialects, with every optional line.
        asm_case{{"-n", "t", "-v", "-w", "-e"}, "\x01", "t_LEN equ 1\nt:\r\n dw 1\n db $01\n end\n"},
        asm_case{{"-n", "t", "-v", "-w", "-e", "-p"}, "\x01", "t_LEN .equ 1\nt:\r\n .dw 1\n .db $01\n .end\n"},
        asm_case{{"-n", "t", "-v", "-w", "-e", "-r"}, "\x01", "t_LEN equ 1\nt:\r\n dcw 1\n dcb $01\n end\n"},
        asm_case{{"-n", "t", "-v", "-w", "-e", "-r", "-a"}, "\x01", "t_LEN .equ 1\nt:\r\n .dcw 1\n .dcb $01\n .end\n"},
        asm_case{{"-w", "-s", "-a"}, "\x01\x02\x03\x04\x05", " .hword 2\n .hword $0201,$0403\n"},
        // 32-bit values are written as 16-bit ones, and the length counts those.
        asm_case{{"-T", "-v", "-w"}, "\x01\x02\x03\x04\x05\x06", "foo_LEN equ 3\n dw 3\n dw $0201,$0403,$0605\n"},
        asm_case{{"-t", "word", "-u"}, "\x01", " db $01\n"},
        // No whole value: no data line; the other lines state a length of 0.
        asm_case{{}, "", ""},
        asm_case{{"-s", "-n", "t", "-v", "-w", "-e"}, "\x01", "t_LEN equ 0\nt:\r\n dw 0\n end\n"}),
    readable_name());

class asm_data_against_reference : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(asm_data_against_reference, long_input_matches) {
    conversion_settings s = settings_from(GetParam());
    // One byte is less than a 16-bit value, 8 and 9 sit on either side of one default line of
    // bytes, and the two large sizes are odd, so 16-bit output has a byte left over there too.
    for (std::size_t size : {1u, 2u, 3u, 8u, 9u, 70001u, 300007u}) {
        // The seed follows from the size, so a failure comes back with the same bytes on the next
        // run.
        std::string input = seeded_bytes(size, static_cast<unsigned>(size) + 7);
        EXPECT_SAME_TEXT(convert_text(s, input), reference_asm_data(s, input)) << size << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(asm_data_writer, asm_data_against_reference,
                         testing::Values(args{}, args{"-d"}, args{"-D"}, args{"-x"}, args{"-x", "-D", "-C", "5"},
                                         args{"-y", "-a", "-C", "256"}, args{"-s"}, args{"-s", "-b", "-y", "-p"},
                                         args{"-s", "-x", "-D", "-r"}, args{"-T", "-d", "-C", "1"},
                                         args{"-n", "t", "-v", "-w", "-e", "-a", "-r", "-C", "17"}),
                         readable_name());

// The portable path makes 16-bit texts from a table for a large input and one at a
// time for a small one: every value both ways, in both byte orders, against printf.
class portable_16_bit_texts : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(portable_16_bit_texts, match_printf_from_the_table_and_one_by_one) {
    conversion_settings s = settings_from(GetParam());
    auto reference = [&s](const std::string& input) {
        return s.c_output ? reference_c_array(s, input) : reference_asm_data(s, input);
    };
    std::string every;
    for (std::uint32_t value = 0; value < 65536; ++value) {
        // Low byte first; the braces append two chars, zero bytes included. With -b each pair
        // reads swapped, which still gives every 16-bit value once, in another order.
        every += {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    }
    ASSERT_EQ(convert_text(s, every, &portable_kernel), reference(every)) << "as one input";
    // Sixteen inputs of 4096 values each, against 65536 values in the input above, to take the
    // one-at-a-time path.
    for (std::size_t at = 0; at < every.size(); at += 8192) {
        std::string small = every.substr(at, 8192);
        ASSERT_EQ(convert_text(s, small, &portable_kernel), reference(small)) << "from byte " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(portable_rows, portable_16_bit_texts,
                         testing::Values(args{"-s"}, args{"-s", "-b"}, args{"-s", "-d", "-C", "13"}, args{"-s", "-x"},
                                         args{"-s", "-y", "-C", "1"}, args{"-s", "-D"}, args{"-s", "-x", "-D", "-b"},
                                         args{"-s", "-y", "-D"}, args{"-c", "-s"}, args{"-c", "-s", "-b", "-C", "16"},
                                         args{"-c", "-s", "-d", "-C", "17"}));

}  // namespace
