// Every kernel this processor runs against the portable one, its reference; the
// portable one itself against printf on every 8- and 16-bit value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "output_plan.h"
#include "reference_output.h"
#include "test_support.h"
#include "writers/kernels/decimal16_compaction.h"
#include "writers/kernels/decimal32_compaction.h"
#include "writers/kernels/decimal8_compaction.h"
#include "writers/kernels/kernel_list.h"

namespace {

using args = std::vector<std::string>;

struct kernel_case {
    args arguments;
    const char* algorithm;            // the algorithm that serves the form on every tier but the portable one
    const char* portable_on = "";     // a tier that leaves the algorithm out, where the portable path serves it
    const char* on_avx512 = nullptr;  // the AVX-512 algorithm that serves it; none: AVX2's kernel serves it there
};

void PrintTo(const kernel_case& c, std::ostream* os) { *os << joined(c.arguments); }

class kernel : public testing::TestWithParam<kernel_case> {};

// The kernels this processor runs that serve the plan, the portable one left out.
std::vector<const row_kernel*> kernels_to_prove(const args& arguments) {
    const output_plan plan = make_output_plan(settings_from(arguments));
    std::vector<const row_kernel*> kernels;
    for (const row_kernel* k : row_kernels()) {
        if (k != &portable_kernel && k->tier <= supported_tier() && k->serves(plan)) kernels.push_back(k);
    }
    return kernels;
}

// The text `kernel` makes of `input`. A kernel gone wrong may write without end:
// its text is read back only when it is of a size the input could make.
std::string converted(const conversion_settings& s, const std::string& input, const row_kernel& kernel) {
    std::FILE* in = stream_of(input);
    std::FILE* out = std::tmpfile();
    convert(in, out, s, &kernel);
    std::fseek(out, 0, SEEK_END);
    const long size = std::ftell(out);
    const long bound = 64 * static_cast<long>(input.size()) + 65536;
    std::string text = "<too long for the input: ";
    if (size <= bound) {
        text = contents_of(out);
    } else {
        text += std::to_string(size);
    }
    std::fclose(in);
    std::fclose(out);
    return text;
}

// Column counts that give one, two and many squeezes per row and odd last rows,
// rows put whole and rows broken anywhere.
const int column_counts[] = {1, 2, 3, 4, 5, 7, 8, 9, 12, 13, 15, 16, 17, 31, 32, 33, 100, 255, 256};

// Those also tried on inputs across the stream's runs and blocks: one of each way
// of putting rows.
bool long_inputs_for(int columns) {
    for (int c : {1, 2, 8, 9, 12, 13, 17, 32, 33, 100}) {
        if (columns == c) return true;
    }
    return false;
}

TEST_P(kernel, writes_what_the_portable_kernel_writes) {
    for (const row_kernel* k : kernels_to_prove(GetParam().arguments)) {
        for (int columns : column_counts) {
            for (const char* order : {"", "-b"}) {
                args arguments = GetParam().arguments;
                arguments.insert(arguments.end(), {"-C", std::to_string(columns)});
                if (*order != '\0') arguments.push_back(order);
                conversion_settings s = settings_from(arguments);
                if (!k->serves(make_output_plan(s))) continue;  // a rule may leave column counts out
                // Every short length, then lengths across the stream's blocks.
                for (std::size_t size : {0u,  1u,  2u,  3u,  4u,  5u,    7u,    8u,      9u,      15u,    16u,
                                         17u, 31u, 33u, 64u, 65u, 1023u, 4099u, 131071u, 131073u, 300001u}) {
                    if (size > 4099 && !long_inputs_for(columns)) continue;
                    std::string input = seeded_bytes(size, static_cast<unsigned>(size * 7 + columns));
                    ASSERT_SAME_TEXT(converted(s, input, *k), converted(s, input, portable_kernel))
                        << k->name << " " << joined(arguments) << " on " << size << " bytes";
                }
            }
        }
    }
}

// Every 8-bit value and every 16-bit value, in both byte orders.
std::string every_16_bit_value() {
    std::string every;
    for (int value = 0; value < 65536; ++value)
        every += {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    return every;
}

TEST_P(kernel, writes_every_value_as_the_portable_kernel_does) {
    const std::string every = every_16_bit_value();
    for (const row_kernel* k : kernels_to_prove(GetParam().arguments)) {
        for (const char* order : {"", "-b"}) {
            args arguments = GetParam().arguments;
            if (*order != '\0') arguments.push_back(order);
            conversion_settings s = settings_from(arguments);
            ASSERT_SAME_TEXT(converted(s, every, *k), converted(s, every, portable_kernel))
                << k->name << " " << joined(arguments);
        }
    }
}

// The reference of every kernel, in every build, against one printf call per value.
TEST_P(kernel, portable_kernel_writes_every_value_as_printf_does) {
    const std::string every = every_16_bit_value();
    for (const char* order : {"", "-b"}) {
        args arguments = GetParam().arguments;
        if (*order != '\0') arguments.push_back(order);
        conversion_settings s = settings_from(arguments);
        const std::string expected = s.c_output ? reference_c_array(s, every) : reference_asm_data(s, every);
        ASSERT_SAME_TEXT(converted(s, every, portable_kernel), expected) << joined(arguments);
    }
}

// The 32-bit values where digit counts and signs change: 0, -1, the extremes,
// and each power of two, ten and sixteen with its neighbours.
std::vector<std::uint32_t> boundaries_of_32_bit_values() {
    std::vector<std::uint32_t> values = {0, 0xffffffffu, 0x7fffffffu, 0x80000000u, 0x80000001u, 0x7ffffffeu};
    const auto add_with_neighbours = [&](std::uint64_t power) {
        for (std::uint64_t v : {power - 1, power, power + 1}) {
            values.push_back(static_cast<std::uint32_t>(v));
            values.push_back(static_cast<std::uint32_t>(0 - v));  // and its negation
        }
    };
    for (std::uint64_t power = 1; power < (1ull << 32); power *= 10) add_with_neighbours(power);
    for (std::uint64_t power = 2; power < (1ull << 32); power *= 2) add_with_neighbours(power);
    return values;
}

TEST_P(kernel, writes_every_32_bit_boundary_as_the_portable_kernel_does) {
    const std::vector<std::uint32_t> values = boundaries_of_32_bit_values();
    for (const row_kernel* k : kernels_to_prove(GetParam().arguments)) {
        for (bool big_endian : {false, true}) {
            std::string input;
            for (std::uint32_t v : values) {
                for (int byte = 0; byte < 4; ++byte)
                    input += static_cast<char>(v >> 8 * (big_endian ? 3 - byte : byte));
            }
            args arguments = GetParam().arguments;
            if (big_endian) arguments.push_back("-b");
            conversion_settings s = settings_from(arguments);
            ASSERT_SAME_TEXT(converted(s, input, *k), converted(s, input, portable_kernel))
                << k->name << " " << joined(arguments);
        }
    }
}

// On each tier the form is served by its algorithm's kernel of that tier, and on
// the portable tier, or one that leaves the algorithm out, by the portable kernel.
TEST_P(kernel, is_chosen_by_its_rule_on_the_plan) {
    const output_plan plan = make_output_plan(settings_from(GetParam().arguments));
    for (simd_tier tier : supported_tiers()) {
        const bool portable = tier == simd_tier::portable || name_of(tier) == std::string(GetParam().portable_on);
        std::string expected = portable ? "portable" : std::string(name_of(tier)) + " " + GetParam().algorithm;
#if TOLVO_X86_KERNELS
        if (tier == simd_tier::avx512) {
            expected = GetParam().on_avx512 ? std::string("avx512 ") + GetParam().on_avx512
                                            : std::string("avx2 ") + GetParam().algorithm;
        }
#endif
        EXPECT_EQ(kernel_for(plan, tier).name, expected) << name_of(tier);
    }
}

// Each kernel names the notations it takes: a notation none of them names, as
// a new one would be until a kernel takes it, goes to the portable kernel.
TEST_P(kernel, leaves_a_notation_it_does_not_name_to_the_portable_kernel) {
    output_plan plan = make_output_plan(settings_from(GetParam().arguments));
    plan.notation.kind = static_cast<notation_kind>(0x7f);  // a value for this test only
    for (simd_tier tier : supported_tiers()) EXPECT_EQ(&kernel_for(plan, tier), &portable_kernel) << name_of(tier);
}

const char* const fixed_hex = "fixed-width hexadecimal";
const char* const hex32 = "32-bit C hexadecimal";
const char* const decimal8 = "8-bit decimal";
const char* const short_hex = "hexadecimal without leading zeros";
const char* const decimal16 = "16-bit decimal";
const char* const decimal32 = "32-bit C decimal";
const char* const templated_hex = "fixed-width hexadecimal by templates";
const char* const compressed_decimal8 = "8-bit decimal by compression";
const char* const algorithms[] = {fixed_hex, hex32,     decimal8,      short_hex,
                                  decimal16, decimal32, templated_hex, compressed_decimal8};

INSTANTIATE_TEST_SUITE_P(
    kernels, kernel,
    testing::Values(
        kernel_case{{"-c"}, fixed_hex, "", templated_hex}, kernel_case{{"-c", "-s"}, fixed_hex, "", templated_hex},
        kernel_case{{}, fixed_hex, "", templated_hex}, kernel_case{{"-s"}, fixed_hex, "", templated_hex},
        kernel_case{{"-T"}, fixed_hex, "", templated_hex}, kernel_case{{"-y", "-a"}, fixed_hex, "", templated_hex},
        kernel_case{{"-x", "-r", "-s"}, fixed_hex, "", templated_hex},
        kernel_case{{"-x", "-y", "-p"}, fixed_hex, "", templated_hex},
        kernel_case{{"-c", "-D"}, fixed_hex, "", templated_hex}, kernel_case{{"-c", "-T"}, hex32},
        kernel_case{{"-c", "-d"}, decimal8, "", compressed_decimal8},
        kernel_case{{"-d"}, decimal8, "", compressed_decimal8}, kernel_case{{"-d", "-x", "-a"}, decimal8},
        kernel_case{{"-c", "-d", "-C", "7"}, decimal8, "", compressed_decimal8},
        kernel_case{{"-d", "-C", "3"}, decimal8, "", compressed_decimal8}, kernel_case{{"-s", "-d"}, decimal16},
        kernel_case{{"-c", "-s", "-d"}, decimal16}, kernel_case{{"-T", "-d", "-r"}, decimal16},
        kernel_case{{"-D"}, short_hex}, kernel_case{{"-s", "-x", "-D"}, short_hex},
        kernel_case{{"-x", "-D", "-r"}, short_hex}, kernel_case{{"-T", "-y", "-D", "-a"}, short_hex},
        kernel_case{{"-s", "-D", "-p"}, short_hex}, kernel_case{{"-c", "-T", "-d"}, decimal32, "ssse3"}),
    readable_name());

// The reciprocal multiplications of the 8-bit decimal kernels, over every value
// they are given.
TEST(kernels, decimal8_reciprocals_are_exact_for_every_byte) {
    for (unsigned value = 0; value < 256; ++value) {
        EXPECT_EQ(value * decimal8::tenth >> 16, value / 10) << value;
        EXPECT_EQ(value * decimal8::hundredth >> 16, value / 100) << value;
    }
}

// The 16-bit decimal kernel's reciprocals, over every value they are given.
TEST(kernels, decimal16_reciprocals_are_exact_over_their_ranges) {
    for (unsigned value = 0; value < 65536; ++value) {
        ASSERT_EQ(value * decimal16::tenth_of_any >> 16 >> decimal16::tenth_of_any_shift, value / 10) << value;
    }
    for (unsigned quotient = 0; quotient <= 6553; ++quotient) {
        ASSERT_EQ(quotient * decimal16::tenth_of_small >> 16, quotient / 10) << quotient;
    }
}

// The 32-bit decimal kernel's reciprocals over their whole ranges. A multiply and
// shift never decreases as its input grows, and neither does the quotient, so
// the two agree on a range exactly when they agree at both ends of every step
// of the quotient: at q * d - 1 and q * d.
void expect_exact_division(std::uint64_t reciprocal, int shift, std::uint64_t divisor, std::uint64_t last) {
    const auto divided = [&](std::uint64_t n) { return n * reciprocal >> shift; };
    for (std::uint64_t q = 1; q * divisor <= last; ++q) {
        ASSERT_EQ(divided(q * divisor - 1), q - 1) << divisor << " " << q;
        ASSERT_EQ(divided(q * divisor), q) << divisor << " " << q;
    }
    ASSERT_EQ(divided(0), 0u);
    ASSERT_EQ(divided(last), last / divisor) << divisor;
}

TEST(kernels, decimal32_reciprocals_are_exact_over_their_ranges) {
    expect_exact_division(decimal32::hundred_millionth, decimal32::hundred_millionth_shift, 100'000'000, 1ull << 31);
    expect_exact_division(decimal32::ten_thousandth, decimal32::ten_thousandth_shift, 10'000, 99'999'999);
    expect_exact_division(decimal32::hundredth, 16 + decimal32::hundredth_shift, 100, 9'999);
    expect_exact_division(decimal32::tenth, 16, 10, 99);
}

// Every kernel of the list is one of the algorithms above on a tier of this
// architecture, so none goes unproven; the portable one comes last.
TEST(kernels, every_kernel_of_the_list_is_proven_above) {
    const auto list = row_kernels();
    ASSERT_EQ(list.back(), &portable_kernel);
    for (const row_kernel* k : list.first(list.size() - 1)) {
        bool named = false;
        for (const char* algorithm : algorithms)
            named = named || std::string(name_of(k->tier)) + " " + algorithm == k->name;
        EXPECT_TRUE(named) << k->name;
    }
}

TEST(kernels, tiers_run_from_portable_to_the_supported_one) {
    EXPECT_EQ(supported_tiers().front(), simd_tier::portable);
    EXPECT_EQ(supported_tiers().back(), supported_tier());
}

// A processor with every feature the AVX-512 kernels need must get them from a
// build that is not capped below them. The features are read as Linux lists
// them, only where the operating system saves their registers, not by the
// dispatcher's own check. An emulated run is checked by the test below instead.
TEST(kernels, a_processor_with_the_avx512_features_gets_the_avx512_tier) {
#if !TOLVO_X86_KERNELS || !defined(__linux__)
    GTEST_SKIP() << "this build holds no x86 kernels, or runs on no Linux to list the processor's features";
#else
#ifdef TOLVO_TEST_TIER_CAP
    GTEST_SKIP() << "the build is capped at " << TOLVO_TEST_TIER_CAP;
#endif
    if (std::getenv("TOLVO_TEST_EXPECT_TIER") != nullptr) GTEST_SKIP() << "an emulated processor names its tier";
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line) && line.rfind("flags", 0) != 0) {
    }
    std::istringstream listed(line);
    const std::set<std::string> flags{std::istream_iterator<std::string>(listed), {}};
    for (const char* feature : {"avx512f", "avx512bw", "avx512vl", "avx512vbmi", "avx512_vbmi2"}) {
        if (flags.count(feature) == 0) GTEST_SKIP() << "the processor lacks " << feature;
    }
    EXPECT_STREQ(name_of(supported_tier()), "avx512");
#endif
}

// A run on an emulated processor names the tier it expects to be found; the test
// exists only in such a run.
class expected_tier_test : public testing::Test {
public:
    explicit expected_tier_test(std::string tier) : expected(std::move(tier)) {}
    void TestBody() override { EXPECT_EQ(name_of(supported_tier()), expected); }
    std::string expected;
};

const bool expected_tier_test_registered = [] {
    const char* expected = std::getenv("TOLVO_TEST_EXPECT_TIER");
    if (expected == nullptr) return false;
    testing::RegisterTest("kernels", "the_emulated_processor_has_the_expected_tier", nullptr, nullptr, __FILE__,
                          __LINE__,
                          [tier = std::string(expected)]() -> testing::Test* { return new expected_tier_test(tier); });
    return true;
}();

}  // namespace
