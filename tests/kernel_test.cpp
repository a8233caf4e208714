// Every kernel against the portable path, its reference, on every tier this
// processor has. The portable path itself is checked against printf elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "output_plan.h"
#include "test_support.h"
#include "writers/kernels/decimal16_compaction.h"
#include "writers/kernels/decimal32_compaction.h"
#include "writers/kernels/decimal8_compaction.h"
#include "writers/kernels/kernel_list.h"

namespace {

using args = std::vector<std::string>;

struct kernel_case {
    args arguments;
    const char* ssse3;  // the kernel that serves the form on that tier, or null
    const char* avx2;
};

void PrintTo(const kernel_case& c, std::ostream* os) { *os << joined(c.arguments); }

class kernel : public testing::TestWithParam<kernel_case> {};

// Column counts that give one, two and many groups per row and odd last rows,
// rows put whole and rows broken anywhere.
const int column_counts[] = {1, 2, 3, 4, 5, 7, 8, 9, 13, 15, 16, 17, 31, 32, 33, 100, 255, 256};

// Those also tried on inputs across the stream's runs and blocks: one of each way
// of putting rows.
bool long_inputs_for(int columns) {
    for (int c : {1, 2, 8, 9, 13, 17, 33, 100}) {
        if (columns == c) return true;
    }
    return false;
}

TEST_P(kernel, writes_what_the_portable_path_writes) {
    const kernel_case& c = GetParam();
    for (simd_tier tier : supported_tiers()) {
        if (tier == simd_tier::portable) continue;
        for (int columns : column_counts) {
            for (const char* order : {"", "-b"}) {
                args arguments = c.arguments;
                arguments.insert(arguments.end(), {"-C", std::to_string(columns)});
                if (*order != '\0') arguments.push_back(order);
                conversion_settings s = settings_from(arguments);
                // Every short length, then lengths across the stream's blocks.
                for (std::size_t size : {0u,  1u,  2u,  3u,  4u,  5u,    7u,    8u,      9u,      15u,    16u,
                                         17u, 31u, 33u, 64u, 65u, 1023u, 4099u, 131071u, 131073u, 300001u}) {
                    if (size > 4099 && !long_inputs_for(columns)) continue;
                    std::string input = seeded_bytes(size, static_cast<unsigned>(size * 7 + columns));
                    ASSERT_EQ(convert_text(s, input, tier), convert_text(s, input, simd_tier::portable))
                        << name_of(tier) << " " << joined(arguments) << " on " << size << " bytes";
                }
            }
        }
    }
}

// Every 8-bit value and every 16-bit value, in both byte orders, on every tier.
TEST_P(kernel, writes_every_value_as_the_portable_path_does) {
    std::string every;
    for (int value = 0; value < 65536; ++value)
        every += {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    for (simd_tier tier : supported_tiers()) {
        for (const char* order : {"", "-b"}) {
            args arguments = GetParam().arguments;
            if (*order != '\0') arguments.push_back(order);
            conversion_settings s = settings_from(arguments);
            ASSERT_EQ(convert_text(s, every, tier), convert_text(s, every, simd_tier::portable))
                << name_of(tier) << " " << joined(arguments);
        }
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

TEST_P(kernel, writes_every_32_bit_boundary_as_the_portable_path_does) {
    const std::vector<std::uint32_t> values = boundaries_of_32_bit_values();
    for (simd_tier tier : supported_tiers()) {
        for (bool big_endian : {false, true}) {
            std::string input;
            for (std::uint32_t v : values) {
                for (int byte = 0; byte < 4; ++byte) {
                    input += static_cast<char>(v >> 8 * (big_endian ? 3 - byte : byte));
                }
            }
            args arguments = GetParam().arguments;
            if (big_endian) arguments.push_back("-b");
            conversion_settings s = settings_from(arguments);
            ASSERT_EQ(convert_text(s, input, tier), convert_text(s, input, simd_tier::portable))
                << name_of(tier) << " " << joined(arguments);
        }
    }
}

// On each tier the form is served by the kernel the table names, and a plan no
// kernel declares goes to the portable path.
TEST_P(kernel, is_chosen_by_its_rule_on_the_plan) {
    const output_plan plan = make_output_plan(settings_from(GetParam().arguments));
    for (simd_tier tier : supported_tiers()) {
        const std::string tier_name = name_of(tier);  // by name: a build holds only its architecture's tiers
        const char* expected = tier_name == "avx2"    ? GetParam().avx2
                               : tier_name == "ssse3" ? GetParam().ssse3
                                                      : nullptr;
        const row_kernel* chosen = kernel_for(plan, tier);
        if (expected == nullptr) {
            EXPECT_EQ(chosen, nullptr) << name_of(tier) << ": " << chosen->name;
        } else {
            ASSERT_NE(chosen, nullptr) << name_of(tier);
            EXPECT_STREQ(chosen->name, expected);
        }
    }
}

const char* const fixed_hex = "ssse3 fixed-width hexadecimal";
const char* const hex32_ssse3 = "ssse3 32-bit C hexadecimal";
const char* const hex32_avx2 = "avx2 32-bit C hexadecimal";
const char* const decimal8_ssse3 = "ssse3 8-bit decimal";
const char* const decimal8_avx2 = "avx2 8-bit decimal";
const char* const short_hex_ssse3 = "ssse3 hexadecimal without leading zeros";
const char* const short_hex_avx2 = "avx2 hexadecimal without leading zeros";
const char* const decimal16_ssse3 = "ssse3 16-bit decimal";
const char* const decimal16_avx2 = "avx2 16-bit decimal";
const char* const decimal32_avx2 = "avx2 32-bit C decimal";
const char* const kernel_names[] = {fixed_hex,       hex32_ssse3,    hex32_avx2,      decimal8_ssse3, decimal8_avx2,
                                    short_hex_ssse3, short_hex_avx2, decimal16_ssse3, decimal16_avx2, decimal32_avx2};

INSTANTIATE_TEST_SUITE_P(
    kernels, kernel,
    testing::Values(
        kernel_case{{"-c"}, fixed_hex, fixed_hex}, kernel_case{{"-c", "-s"}, fixed_hex, fixed_hex},
        kernel_case{{}, fixed_hex, fixed_hex}, kernel_case{{"-s"}, fixed_hex, fixed_hex},
        kernel_case{{"-T"}, fixed_hex, fixed_hex}, kernel_case{{"-y", "-a"}, fixed_hex, fixed_hex},
        kernel_case{{"-x", "-r", "-s"}, fixed_hex, fixed_hex}, kernel_case{{"-x", "-y", "-p"}, fixed_hex, fixed_hex},
        kernel_case{{"-c", "-T"}, hex32_ssse3, hex32_avx2}, kernel_case{{"-c", "-d"}, decimal8_ssse3, decimal8_avx2},
        kernel_case{{"-d"}, decimal8_ssse3, decimal8_avx2},
        kernel_case{{"-d", "-x", "-a"}, decimal8_ssse3, decimal8_avx2},
        kernel_case{{"-s", "-d"}, decimal16_ssse3, decimal16_avx2},
        kernel_case{{"-c", "-s", "-d"}, decimal16_ssse3, decimal16_avx2},
        kernel_case{{"-T", "-d", "-r"}, decimal16_ssse3, decimal16_avx2},
        kernel_case{{"-D"}, short_hex_ssse3, short_hex_avx2},
        kernel_case{{"-s", "-x", "-D"}, short_hex_ssse3, short_hex_avx2},
        kernel_case{{"-x", "-D", "-r"}, short_hex_ssse3, short_hex_avx2},
        kernel_case{{"-T", "-y", "-D", "-a"}, short_hex_ssse3, short_hex_avx2},
        kernel_case{{"-s", "-D", "-p"}, short_hex_ssse3, short_hex_avx2},
        kernel_case{{"-c", "-D"}, fixed_hex, fixed_hex}, kernel_case{{"-c", "-T", "-d"}, nullptr, decimal32_avx2}));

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

// Every kernel this build holds is named in the table above, so none goes unproven.
TEST(kernels, every_built_kernel_is_in_the_table) {
    for (const row_kernel* built : built_row_kernels()) {
        bool named = false;
        for (const char* name : kernel_names) named = named || std::string(name) == built->name;
        EXPECT_TRUE(named) << built->name;
    }
}

TEST(kernels, tiers_run_from_portable_to_the_supported_one) {
    EXPECT_EQ(supported_tiers().front(), simd_tier::portable);
    EXPECT_EQ(supported_tiers().back(), supported_tier());
}

// A run on an emulated processor names the tier it expects to be found.
TEST(kernels, the_expected_tier_is_found) {
    const char* expected = std::getenv("TOLVO_TEST_EXPECT_TIER");
    if (expected == nullptr) GTEST_SKIP() << "TOLVO_TEST_EXPECT_TIER is not set";
    EXPECT_STREQ(name_of(supported_tier()), expected);
}

}  // namespace
