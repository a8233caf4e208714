/*
 * Fixes how an argument list becomes conversion_settings. Accepted lists go through settings_from
 * and the fields are read back; refused ones run in a GoogleTest death test, which checks for exit
 * status 1 and in some cases for what reached standard error. The number after -C is tested in two
 * stages: read_columns_value turns text into an int and may return values such as -3 or INT_MAX,
 * and settings_from then refuses what lies outside 1 to 256.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "test_support.h"

namespace {

TEST(command_line, defaults_without_arguments) {
    conversion_settings s = settings_from({});
    EXPECT_FALSE(s.c_output);
    // A power of two and not a byte count: 0, 1 and 2 stand for values of 1, 2 and 4 bytes.
    EXPECT_EQ(s.value_size, 0);
    EXPECT_EQ(s.columns, 8);
    EXPECT_STREQ(s.label, "foo");
    EXPECT_STREQ(s.type_name, "U8");
    // Unlike the other flags checked here, this one starts out true, so an option has to clear it.
    EXPECT_TRUE(s.leading_zeros);
    EXPECT_FALSE(s.label_given || s.type_given || s.period || s.big_endian || s.decimal);
}

TEST(command_line, each_flag_sets_its_field) {
    conversion_settings s = settings_from({"-b", "-c", "-d", "-D", "-e", "-p", "-r", "-u", "-v", "-w", "-x", "-y"});
    EXPECT_TRUE(s.big_endian && s.c_output && s.decimal && s.add_end && s.period && s.arm_syntax);
    EXPECT_TRUE(s.count_in_brackets && s.count_label && s.count_data && s.h_suffix && s.prefix_0x);
    EXPECT_FALSE(s.leading_zeros);
    // The period is on here without GNU syntax, so the link checked in the next test runs one way.
    EXPECT_FALSE(s.gnu_syntax);
}

TEST(command_line, gnu_syntax_turns_on_the_period) {
    conversion_settings s = settings_from({"-a"});
    EXPECT_TRUE(s.gnu_syntax);
    EXPECT_TRUE(s.period);
}

TEST(command_line, value_is_taken_unchanged_even_when_it_looks_like_an_option) {
    // The argument after -n or -t is consumed as its value, so -x and -c here must not act as
    // flags as well.
    conversion_settings s = settings_from({"-n", "-x", "-t", "-c"});
    EXPECT_STREQ(s.label, "-x");
    EXPECT_TRUE(s.label_given);
    EXPECT_FALSE(s.h_suffix);
    EXPECT_STREQ(s.type_name, "-c");
    EXPECT_FALSE(s.c_output);
}

// Nineteen bytes is the longest name accepted; refused_arguments holds the twenty-byte
// counterparts.
TEST(command_line, nineteen_byte_names_fit) {
    conversion_settings s = settings_from({"-n", "abcdefghijklmnopqrs", "-t", "uint_least16_t_abcd"});
    EXPECT_STREQ(s.label, "abcdefghijklmnopqrs");
    EXPECT_STREQ(s.type_name, "uint_least16_t_abcd");
}

struct size_case {
    std::vector<std::string> arguments;
    int value_size;
    const char* type_name;
};

void PrintTo(const size_case& c, std::ostream* os) { *os << joined(c.arguments); }

class value_size_order : public testing::TestWithParam<size_case> {};

// The size and the type name follow different rules. A later size option replaces the size, but it
// replaces the name only if no -t came before it: -T -t long -s ends with size 1 and the name
// long.
TEST_P(value_size_order, last_size_wins_and_a_given_type_stays) {
    conversion_settings s = settings_from(GetParam().arguments);
    EXPECT_EQ(s.value_size, GetParam().value_size);
    EXPECT_STREQ(s.type_name, GetParam().type_name);
}

INSTANTIATE_TEST_SUITE_P(command_line, value_size_order,
                         testing::Values(size_case{{"-s"}, 1, "U16"}, size_case{{"-T"}, 2, "U32"},
                                         size_case{{"-s", "-T"}, 2, "U32"}, size_case{{"-T", "-s"}, 1, "U16"},
                                         size_case{{"-t", "word", "-s"}, 1, "word"},
                                         size_case{{"-s", "-t", "word"}, 1, "word"},
                                         size_case{{"-T", "-t", "long", "-s"}, 1, "long"},
                                         size_case{{"-t", "a", "-t", "b"}, 0, "b"}),
                         readable_name());

struct columns_case {
    const char* text;
    int value;
};

// The quotes make an empty text or a leading space visible in a failure message.
void PrintTo(const columns_case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class columns_reading : public testing::TestWithParam<columns_case> {};

TEST_P(columns_reading, reads_like_a_clamped_decimal) {
    EXPECT_EQ(read_columns_value(GetParam().text), GetParam().value);
}

// Reading stops at the first character that does not fit, so "0x10" gives 0 and "+-1" gives 0
// after its one sign. A leading zero does not mean octal: "010" is 10. 4294967297 is 2^32 + 1 and
// would become a plausible 1 if it wrapped, hence the clamp to INT_MAX.
INSTANTIATE_TEST_SUITE_P(command_line, columns_reading,
                         testing::Values(columns_case{"12", 12}, columns_case{"256", 256}, columns_case{"12abc", 12},
                                         columns_case{" 12", 12}, columns_case{"\t\n\v\f\r 7", 7},
                                         columns_case{"+12", 12}, columns_case{"-3", -3}, columns_case{"0x10", 0},
                                         columns_case{"", 0}, columns_case{"abc", 0}, columns_case{"+", 0},
                                         columns_case{"+-1", 0}, columns_case{"010", 10},
                                         columns_case{"4294967297", INT_MAX}, columns_case{"-4294967297", INT_MIN},
                                         columns_case{"2147483647", INT_MAX}, columns_case{"2147483648", INT_MAX},
                                         columns_case{"-2147483648", INT_MIN},
                                         columns_case{"99999999999999999999999", INT_MAX}),
                         [](const testing::TestParamInfo<columns_case>& info) {
                             // Test names in a suite must be unique. The index keeps them so even
                             // where two texts reduce to the same identifier.
                             return std::to_string(info.index) + "_" + identifier_of(info.param.text);
                         });

// Takes both ends of the accepted range, and a number with trailing text, which is ignored.
TEST(command_line, columns_in_range_are_kept) {
    EXPECT_EQ(settings_from({"-C", "1"}).columns, 1);
    EXPECT_EQ(settings_from({"-C", "256"}).columns, 256);
    EXPECT_EQ(settings_from({"-C", "12abc"}).columns, 12);
}

class refused_arguments : public testing::TestWithParam<std::vector<std::string>> {};

// A test name for arguments whose dashes are the point: "-" and "--" must not
// both become an empty name.
std::string spelled_out(const std::vector<std::string>& arguments) {
    // "--" becomes dash_dash, and {"-c", "x"} becomes dash_c_x. An empty argument adds a word of
    // its own, so the trimming loop does not call back() on an empty name.
    std::string name;
    for (const std::string& argument : arguments) {
        if (!name.empty()) name += '_';
        if (argument.empty()) name += "empty";
        for (char c : argument)
            name += c == '-' ? "dash_" : std::string(1, std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
        while (name.back() == '_') name.pop_back();
    }
    return name;
}

// EXPECT_EXIT runs the statement in a child process, so the exit does not end the test program.
// The pattern is matched against standard error, where the help screen must come first.
TEST_P(refused_arguments, show_the_help_screen_and_end_with_status_1) {
    EXPECT_EXIT(settings_from(GetParam()), testing::ExitedWithCode(1), "^\\*\\* tolvo v1\\.8 \\*\\*");
}

// Options stand alone: neither grouped flags ("-cd") nor a value joined to its option ("-C8") is
// accepted. Also refused are an option that lacks its value, a stray word and a name of twenty
// bytes.
INSTANTIATE_TEST_SUITE_P(
    command_line, refused_arguments,
    testing::Values(std::vector<std::string>{"-h"}, std::vector<std::string>{"-"}, std::vector<std::string>{"--"},
                    std::vector<std::string>{"-cd"}, std::vector<std::string>{"-C8"},
                    std::vector<std::string>{"--help"}, std::vector<std::string>{"c"}, std::vector<std::string>{""},
                    std::vector<std::string>{"-z"}, std::vector<std::string>{"-S"}, std::vector<std::string>{"-c", "x"},
                    std::vector<std::string>{"-C"}, std::vector<std::string>{"-c", "-n"},
                    std::vector<std::string>{"-t"}, std::vector<std::string>{"-n", "abcdefghijklmnopqrst"},
                    std::vector<std::string>{"-t", "abcdefghijklmnopqrst"}),
    [](const testing::TestParamInfo<std::vector<std::string>>& info) { return spelled_out(info.param); });

TEST(command_line, columns_out_of_range_end_with_status_1) {
    // 4294967297 would pass as 1 if it were cut to 32 bits. The empty pattern matches whatever is
    // on standard error, so the status alone decides.
    for (const char* value : {"0", "257", "-3", "", "x", "0x10", "4294967297", "-4294967297"}) {
        EXPECT_EXIT(settings_from({"-C", value}), testing::ExitedWithCode(1), "") << value;
    }
}

TEST(command_line, columns_are_checked_before_later_arguments) {
    // The help screen would go to standard error; the columns message goes to standard
    // output, so nothing is on standard error here.
    EXPECT_EXIT(settings_from({"-C", "0", "-h"}), testing::ExitedWithCode(1), "^$");
}

}  // namespace
