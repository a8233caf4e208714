// The precedences between options, decided once in the plan.
#include "output_plan.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using args = std::vector<std::string>;

// One command line with the plan it must yield. The rows below fill the fields by position, so a
// field added or moved here has to be added or moved in each row as well.
struct plan_case {
    args arguments;
    value_width width;
    int group_size;
    notation_kind notation;
    bool leading_zeros;
    // Compared only when the notation is prefixed_hex; decimal and suffixed rows leave it empty.
    std::string prefix;
    // Includes the newline before the row and the directive with its trailing space. In C there is
    // no directive, so it is just "\n ".
    std::string row_break;
    bool needs_count;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of plan_case.
// Its text also becomes the test name: "[-a -r]" turns into a_r and "[]" into no_options, so no
// two rows may hold the same arguments.
void PrintTo(const plan_case& c, std::ostream* os) { *os << joined(c.arguments); }

class plan_precedence : public testing::TestWithParam<plan_case> {};

// The checks are EXPECTs, so a wrong row reports each field that differs instead of stopping at
// the first.
TEST_P(plan_precedence, is_decided_once) {
    const plan_case& c = GetParam();
    output_plan plan = make_output_plan(settings_from(c.arguments));
    EXPECT_EQ(plan.width, c.width);
    EXPECT_EQ(plan.group_size, c.group_size);
    EXPECT_EQ(plan.notation.kind, c.notation);
    EXPECT_EQ(plan.notation.leading_zeros, c.leading_zeros);
    if (c.notation == notation_kind::prefixed_hex) {
        EXPECT_EQ(plan.notation.prefix, c.prefix);
    }
    EXPECT_EQ(plan.row_break, c.row_break);
    EXPECT_EQ(plan.needs_count, c.needs_count);
}

constexpr auto w8 = value_width::bits8, w16 = value_width::bits16, w32 = value_width::bits32;
constexpr auto dec = notation_kind::decimal, pre = notation_kind::prefixed_hex, suf = notation_kind::suffixed_hex;

// Argument order is part of a case: the later of -s and -T sets the width, so "-s -T -c" gives
// 32-bit values in groups of 4, while "-T -s -c" gives 16-bit ones in groups of 2. Likewise -u
// asks for a count only in C, and -v and -w only in assembler.
INSTANTIATE_TEST_SUITE_P(output_plan, plan_precedence,
                         testing::Values(
                             // Dialects: ARM over GNU, the period before every directive.
                             plan_case{{}, w8, 1, pre, true, "$", "\n db ", false},
                             plan_case{{"-a"}, w8, 1, pre, true, "$", "\n .byte ", false},
                             plan_case{{"-r"}, w8, 1, pre, true, "$", "\n dcb ", false},
                             plan_case{{"-a", "-r"}, w8, 1, pre, true, "$", "\n .dcb ", false},
                             plan_case{{"-p", "-s"}, w16, 2, pre, true, "$", "\n .dw ", false},
                             // Notations: decimal over the suffix over the prefix.
                             plan_case{{"-y"}, w8, 1, pre, true, "0x", "\n db ", false},
                             plan_case{{"-x", "-y"}, w8, 1, suf, true, "", "\n db ", false},
                             plan_case{{"-d", "-x", "-y", "-D"}, w8, 1, dec, true, "", "\n db ", false},
                             plan_case{{"-x", "-D"}, w8, 1, suf, false, "", "\n db ", false},
                             plan_case{{"-D", "-y"}, w8, 1, pre, false, "0x", "\n db ", false},
                             // C ignores every assembler notation option.
                             plan_case{{"-c", "-x", "-y", "-D", "-r"}, w8, 1, pre, true, "0x", "\n ", false},
                             plan_case{{"-c", "-d", "-x"}, w8, 1, dec, true, "", "\n ", false},
                             // 32-bit values: in C as they are, in assembler as 16-bit ones.
                             plan_case{{"-c", "-T"}, w32, 4, pre, true, "0x", "\n ", false},
                             plan_case{{"-T"}, w16, 2, pre, true, "$", "\n dw ", false},
                             plan_case{{"-s", "-T", "-c"}, w32, 4, pre, true, "0x", "\n ", false},
                             plan_case{{"-T", "-s", "-c"}, w16, 2, pre, true, "0x", "\n ", false},
                             // Counts: only those the output states.
                             plan_case{{"-c", "-u"}, w8, 1, pre, true, "0x", "\n ", true},
                             plan_case{{"-c", "-v", "-w"}, w8, 1, pre, true, "0x", "\n ", false},
                             plan_case{{"-u"}, w8, 1, pre, true, "$", "\n db ", false},
                             plan_case{{"-v"}, w8, 1, pre, true, "$", "\n db ", true},
                             plan_case{{"-w"}, w8, 1, pre, true, "$", "\n db ", true}),
                         readable_name());

TEST(output_plan, fixed_lines_hold_their_exact_texts) {
    // The opening is split where the count belongs, here between the brackets. The type given with
    // -t appears both in the declaration and in the sizeof of the length macro.
    output_plan c = make_output_plan(settings_from({"-c", "-s", "-n", "tbl", "-t", "word", "-u", "-v"}));
    EXPECT_EQ(c.opening, (std::vector<std::string>{"word tbl [", "] = {\n"}));
    EXPECT_EQ(c.ending, "\n#define tbl_LEN  (sizeof(tbl) / sizeof(word))\n");
    // Two counts are stated here, after .equ for -v and after .dcw for -w, so the opening has
    // three pieces around two gaps.
    output_plan a = make_output_plan(settings_from({"-n", "tbl", "-v", "-w", "-e", "-a", "-r"}));
    EXPECT_EQ(a.opening, (std::vector<std::string>{"tbl_LEN .equ ", "\ntbl:\r\n .dcw ", "\n"}));
    EXPECT_EQ(a.ending, " .end\n");
    EXPECT_TRUE(a.count_is_16_bit_datum);
}

}  // namespace
