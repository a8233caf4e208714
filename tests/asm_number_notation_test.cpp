/*
 * Checks how single 8- and 16-bit numbers are spelled in assembler output under various mixes of
 * notation options. A case's options go through settings_from and make_output_plan to a
 * number_notation, which put_asm_number then applies to one value. Many values sit on either side
 * of a point where the spelling changes, such as 9 and 10, 15 and 16, or 159 and 160.
 */
#include "writers/shared/asm_number_notation.h"

#include <gtest/gtest.h>

#include "output_plan.h"
#include "test_support.h"

namespace {

struct notation_case {
    std::vector<std::string> arguments;
    // In bits, 8 or 16. It is given here and not through -s, so the plan supplies the notation
    // alone.
    int width;
    std::uint32_t value;
    // Without -D the hexadecimal digits fill the width; with it leading zeros go, and a value
    // below 10 loses its marker as well: 9 is $09 or 9. With -x a 0 comes first whenever the
    // digits are padded, as in 009h, but under -D only before a letter: 159 is 9fh and 160 is
    // 0a0h.
    const char* text;
};

void PrintTo(const notation_case& c, std::ostream* os) {
    *os << joined(c.arguments) << " " << c.width << "-bit " << c.value;
}

class asm_notation : public testing::TestWithParam<notation_case> {};

TEST_P(asm_notation, is_exact) {
    const notation_case& c = GetParam();
    // Room for the longest text, the six characters of 0ffffh or 0xffff, with two bytes to spare.
    char text[8];
    // Made from the options and not filled in by hand, so their precedence is checked too: -d wins
    // over -x, -y and -D, giving 160 for 160, and -x wins over -y, giving 00ah for 10.
    const number_notation notation = make_output_plan(settings_from(c.arguments)).notation;
    // put_asm_number runs while the constructor's arguments are evaluated, so text is filled
    // before it is read. Its result bounds the string, which needs no terminating zero.
    EXPECT_EQ(std::string(text, put_asm_number(text, c.value, c.width, notation)), c.text);
}

using args = std::vector<std::string>;

// 8-bit values under every option set.
INSTANTIATE_TEST_SUITE_P(
    bytes, asm_notation,
    testing::Values(notation_case{{}, 8, 0, "$00"}, notation_case{{}, 8, 9, "$09"}, notation_case{{}, 8, 10, "$0a"},
                    notation_case{{}, 8, 255, "$ff"}, notation_case{{"-D"}, 8, 0, "0"},
                    notation_case{{"-D"}, 8, 9, "9"}, notation_case{{"-D"}, 8, 10, "$a"},
                    notation_case{{"-D"}, 8, 16, "$10"}, notation_case{{"-D"}, 8, 159, "$9f"},
                    notation_case{{"-y"}, 8, 0, "0x00"}, notation_case{{"-y"}, 8, 10, "0x0a"},
                    notation_case{{"-y"}, 8, 255, "0xff"}, notation_case{args{"-y", "-D"}, 8, 9, "9"},
                    notation_case{args{"-y", "-D"}, 8, 10, "0xa"}, notation_case{args{"-y", "-D"}, 8, 160, "0xa0"},
                    notation_case{{"-x"}, 8, 0, "000h"}, notation_case{{"-x"}, 8, 9, "009h"},
                    notation_case{{"-x"}, 8, 10, "00ah"}, notation_case{{"-x"}, 8, 159, "09fh"},
                    notation_case{{"-x"}, 8, 160, "0a0h"}, notation_case{{"-x"}, 8, 255, "0ffh"},
                    notation_case{args{"-x", "-D"}, 8, 0, "0"}, notation_case{args{"-x", "-D"}, 8, 9, "9"},
                    notation_case{args{"-x", "-D"}, 8, 10, "0ah"}, notation_case{args{"-x", "-D"}, 8, 15, "0fh"},
                    notation_case{args{"-x", "-D"}, 8, 16, "10h"}, notation_case{args{"-x", "-D"}, 8, 159, "9fh"},
                    notation_case{args{"-x", "-D"}, 8, 160, "0a0h"}, notation_case{args{"-x", "-D"}, 8, 255, "0ffh"},
                    notation_case{{"-d"}, 8, 0, "0"}, notation_case{{"-d"}, 8, 10, "10"},
                    notation_case{{"-d"}, 8, 255, "255"}, notation_case{args{"-x", "-y"}, 8, 10, "00ah"},
                    notation_case{args{"-d", "-x", "-y", "-D"}, 8, 160, "160"}),
    readable_name());

// 16-bit values, around each place where the first digit turns into a letter.
INSTANTIATE_TEST_SUITE_P(
    words, asm_notation,
    testing::Values(
        notation_case{{}, 16, 0x5, "$0005"}, notation_case{{}, 16, 0xabc, "$0abc"},
        notation_case{{}, 16, 0xa000, "$a000"}, notation_case{{"-D"}, 16, 0x5, "5"},
        notation_case{{"-D"}, 16, 0xc, "$c"}, notation_case{{"-D"}, 16, 0xb0, "$b0"},
        notation_case{{"-D"}, 16, 0x123, "$123"}, notation_case{{"-D"}, 16, 0xabc, "$abc"},
        notation_case{{"-y"}, 16, 0x123, "0x0123"}, notation_case{args{"-y", "-D"}, 16, 0xffff, "0xffff"},
        notation_case{{"-x"}, 16, 0x5, "00005h"}, notation_case{{"-x"}, 16, 0xc, "0000ch"},
        notation_case{{"-x"}, 16, 0x9fff, "09fffh"}, notation_case{{"-x"}, 16, 0xa000, "0a000h"},
        notation_case{args{"-x", "-D"}, 16, 5, "5"}, notation_case{args{"-x", "-D"}, 16, 9, "9"},
        notation_case{args{"-x", "-D"}, 16, 10, "0ah"}, notation_case{args{"-x", "-D"}, 16, 15, "0fh"},
        notation_case{args{"-x", "-D"}, 16, 16, "10h"}, notation_case{args{"-x", "-D"}, 16, 159, "9fh"},
        notation_case{args{"-x", "-D"}, 16, 160, "0a0h"}, notation_case{args{"-x", "-D"}, 16, 0x123, "123h"},
        notation_case{args{"-x", "-D"}, 16, 2559, "9ffh"}, notation_case{args{"-x", "-D"}, 16, 2560, "0a00h"},
        notation_case{args{"-x", "-D"}, 16, 4095, "0fffh"}, notation_case{args{"-x", "-D"}, 16, 4096, "1000h"},
        notation_case{args{"-x", "-D"}, 16, 40959, "9fffh"}, notation_case{args{"-x", "-D"}, 16, 40960, "0a000h"},
        notation_case{args{"-x", "-D"}, 16, 65535, "0ffffh"}, notation_case{{"-d"}, 16, 65535, "65535"}),
    readable_name());

}  // namespace
