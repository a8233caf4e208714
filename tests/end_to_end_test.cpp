// Runs of the built binary, with standard output, standard error and the exit
// status compared byte for byte.
#include <gtest/gtest.h>

#include "reference_output.h"
#include "run_binary.h"
#include "test_support.h"

namespace {

// Expected on standard error with status 1, both when -h asks for it and when the arguments are
// refused. The text is compared byte for byte, so a change to the program's help must be repeated
// here.
const std::string help_screen =
    "** tolvo v1.8 ** binary data to C arrays and assembler data\n"
    "  - Convert binary data to C or ASM.\n"
    " Usage: tolvo [-a] [-b] [-c] [-C <#columns>] [-d] [-e] [-h] [-n <label>] [-p] [-r] [-s] [-t <type>] [-u] [-v] "
    "[-w] [-x] [-y] < in_file > out_file\n"
    "\n"
    " Options:\n"
    "  -a = Output GNU Assembler\n"
    "  -b = Use big endian for 16 bit values (default=little)\n"
    "  -c = C type output (default=ASM)\n"
    "  -C = Specify number of columns (default=8)\n"
    "  -d = Output decimal values (default=hex)\n"
    "  -D = Disable leading zeros in ASM hex output\n"
    "  -e = Add 'end' to ASM output\n"
    "  -h = This help screen\n"
    "  -n = Specify identifier label\n"
    "  -p = Add period to ASM keyword output\n"
    "  -r = Output ARM Assembler\n"
    "  -s = Generate 16 bit values\n"
    "  -t = Specify C data type (default=U8/U16)\n"
    "  -u = Add array count inside [] in c output\n"
    "  -v = Add value count label to output\n"
    "  -w = Add value count data to ASM output\n"
    "  -x = Generate ASM #'s of format XXh (default=$XX)\n"
    "  -y = Generate ASM #'s of format 0xXX (default=$XX)\n";

// Unlike the help screen, this message is expected on standard output, so the cases below put it
// in `out` and leave `err` empty.
const std::string columns_message = "Columns value out of range!\n";

// `expected` is filled in the order standard output, standard error, exit status.
struct run_case {
    std::vector<std::string> arguments;
    std::string input;
    run_result expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it when a case fails. It prints the
// input's size, as the bytes may not be printable.
void PrintTo(const run_case& c, std::ostream* os) {
    *os << joined(c.arguments) << " on " << c.input.size() << " bytes";
}

class binary_run : public testing::TestWithParam<run_case> {};

// Each case runs twice, from a file and from a pipe, and both must give the same result.
TEST_P(binary_run, writes_exactly_and_ends_with_its_status) {
    for (input_kind kind : {input_kind::file, input_kind::pipe}) {
        run_result got = run_tolvo(GetParam().arguments, GetParam().input, kind);
        EXPECT_EQ(got.out, GetParam().expected.out);
        EXPECT_EQ(got.err, GetParam().expected.err);
        EXPECT_EQ(got.status, GetParam().expected.status);
    }
}

using args = std::vector<std::string>;

// bytes_of is used where the input holds a zero byte, at which a plain literal converted to
// std::string would end. With -s, six bytes make three values, the low byte first: 01 02 gives
// 0x0201. The -C cases mark the limits: 256 is accepted, 257 and 0 are not, and 0 is reported even
// though -h follows. -4294967295 is 1 when cut to 32 bits, so it would pass if the value were
// narrowed before the range check. A label of 20 bytes is refused, and so are switches joined as
// in -cd.
INSTANTIATE_TEST_SUITE_P(
    end_to_end, binary_run,
    testing::Values(
        run_case{{}, bytes_of("\x00\x0a\xff"), {" db $00,$0a,$ff\n", "", 0}},
        run_case{
            {"-c", "-s", "-u"}, "\x01\x02\x03\x04\x05\x06", {"U16 foo [3] = {\n 0x0201,0x0403,0x0605\n};\n", "", 0}},
        run_case{{"-n", "tbl", "-v", "-w", "-e", "-a"},
                 "\x01\x02\x03\x04",
                 {"tbl_LEN .equ 4\ntbl:\r\n .hword 4\n .byte $01,$02,$03,$04\n .end\n", "", 0}},
        // Carriage returns and 0x1a are data like any other byte.
        run_case{{"-c"}, bytes_of("\x0d\x0a\x1a\x00\xff"), {"U8 foo [] = {\n 0x0d,0x0a,0x1a,0x00,0xff\n};\n", "", 0}},
        run_case{{"-c", "-u"}, "", {"U8 foo [0] = {\n};\n", "", 0}}, run_case{{"-h"}, "\x01", {"", help_screen, 1}},
        run_case{{"-c", "-"}, "\x01", {"", help_screen, 1}}, run_case{{"-cd"}, "\x01", {"", help_screen, 1}},
        run_case{{"-C"}, "\x01", {"", help_screen, 1}},
        run_case{{"-n", "twenty_bytes_long___"}, "\x01", {"", help_screen, 1}},
        run_case{{"-C", "257"}, "\x01", {columns_message, "", 1}},
        run_case{{"-C", "0", "-h"}, "\x01", {columns_message, "", 1}},
        run_case{{"-C", "-4294967295"}, "\x01", {columns_message, "", 1}},
        run_case{{"-C", "256", "-d"}, "\x01\x02", {" db 1,2\n", "", 0}}),
    readable_name());

// A count asked for on a pipe: the input is copied aside while it is counted, so
// the result is the same as from a file.
TEST(end_to_end, counted_pipe_gives_the_same_output_as_a_file) {
    // An odd size leaves a last byte without a partner for -s, and at 8 columns the plain byte
    // form ends in a row of 3.
    std::string input = seeded_bytes(1000003, 5);
    // Both sets ask for a count ahead of the data, -u inside the brackets and -v as a label, so
    // the length must be known before the first value is written.
    for (const args& arguments : {args{"-c", "-u", "-v"}, args{"-v", "-e", "-s"}}) {
        conversion_settings s = settings_from(arguments);
        // The reference writer is chosen from the same parsed settings, so the expected text
        // follows the arguments without being listed here.
        std::string expected = s.c_output ? reference_c_array(s, input) : reference_asm_data(s, input);
        EXPECT_SAME_TEXT(run_tolvo(arguments, input, input_kind::file).out, expected) << joined(arguments);
        run_result piped = run_tolvo(arguments, input, input_kind::pipe);
        EXPECT_SAME_TEXT(piped.out, expected) << joined(arguments);
        EXPECT_EQ(piped.err, "");
        EXPECT_EQ(piped.status, 0);
    }
}

// Nothing to write and nowhere to write it is no failure, as with coreutils.
TEST(end_to_end, closed_output_with_nothing_to_write_succeeds) {
    // No arguments are given because the C form writes its declaration and braces even for an
    // empty input, and then there would be something to write.
    run_result got = run_tolvo({}, "", input_kind::file, output_kind::closed);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.status, 0);
}

}  // namespace

namespace {

// Every form through the binary on this processor's own tier, against printf;
// run under emulated processors, this proves each dispatch tier end to end.
TEST(end_to_end, every_form_matches_the_reference_on_this_processor) {
    // 300007 is odd, so the 16-bit forms meet an unpaired last byte, and with 13 columns the last
    // row holds 6 values (13 * 23077 = 300001).
    std::string input = seeded_bytes(300007, 16);
    // The sets combine C and assembler output, bytes and 16-bit values, both byte orders,
    // hexadecimal and decimal, and missing leading zeros. One column puts a line break after each
    // value, and 13 is a row length that is no power of two.
    for (const args& arguments : {args{"-c"}, args{"-c", "-s", "-b"}, args{"-c", "-T"}, args{"-c", "-T", "-d", "-b"},
                                  args{"-c", "-d", "-C", "13"}, args{}, args{"-s", "-x", "-D"}, args{"-d"},
                                  args{"-y", "-D", "-C", "1"}, args{"-s", "-d", "-b", "-C", "1"}}) {
        conversion_settings s = settings_from(arguments);
        std::string expected = s.c_output ? reference_c_array(s, input) : reference_asm_data(s, input);
        // No input kind is passed, so the default of run_tolvo applies; the test above is the one
        // that compares files with pipes.
        run_result got = run_tolvo(arguments, input);
        EXPECT_SAME_TEXT(got.out, expected) << joined(arguments);
        EXPECT_EQ(got.status, 0);
    }
}

}  // namespace
