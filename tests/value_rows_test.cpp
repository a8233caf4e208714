// The row pattern and byte-shuffle paths against the plain ones they stand in for
// (the only ones a processor without SSSE3 uses).
#include "writers/value_rows.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "test_support.h"
#include "writers/c_value_text.h"
#include "writers/fixed_width_rows.h"
#include "writers/value_text.h"

namespace {

using rows_function = void (*)(value_stream&, output_buffer&, const row_layout&, const std::vector<std::string>&, int,
                               bool);

std::string rows_text(rows_function write, const std::string& input, const row_layout& layout,
                      const std::vector<std::string>& texts, int group_size, bool big_endian) {
    std::FILE* in = stream_of(input);
    std::FILE* out = std::tmpfile();
    {
        value_stream values(in, group_size);
        output_buffer buffer(out);
        write(values, buffer, layout, texts, group_size, big_endian);
        // The output is finished, and the stream and buffer leave scope, before `out` is read back
        // and the files are closed.
        finish_output(buffer);
    }
    std::string text = contents_of(out);
    std::fclose(in);
    std::fclose(out);
    return text;
}

std::vector<std::string> texts_of(const std::string& prefix, int digits, const std::string& suffix) {
    // Indexed by the value itself, so there is one text for each value of one byte or of two;
    // anything but 2 digits gets the larger table. With "$" and 4 digits, entry 0x1234 is "$1234".
    std::vector<std::string> texts(digits == 2 ? 256 : 65536);
    for (std::uint32_t value = 0; value < texts.size(); ++value)
        texts[value] = prefix + hex_text(value, digits) + suffix;
    return texts;
}

struct form_case {
    std::string prefix;
    int digits;
    std::string suffix;
};

class fixed_width_rows_match_the_table : public testing::TestWithParam<form_case> {};

TEST_P(fixed_width_rows_match_the_table, in_every_layout) {
    if (!byte_shuffles_supported()) GTEST_SKIP() << "this processor has no SSSE3";
    const form_case& form = GetParam();
    std::vector<std::string> texts = texts_of(form.prefix, form.digits, form.suffix);
    // Two hex digits stand for one byte, so 2 digits read groups of 1 and 4 digits groups of 2.
    int group_size = form.digits / 2;
    for (int columns : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 100, 255, 256}) {
        for (bool c_layout : {true, false}) {
            row_layout layout = c_layout
                                    ? row_layout{columns, true, make_short_text("\n "), make_short_text("\n};\n")}
                                    : row_layout{columns, false, make_short_text("\n .hword "), make_short_text("\n")};
            // With groups of 2 the odd sizes leave a byte over: 17 bytes are 8 values and a tail
            // that both writers have to treat alike.
            for (std::size_t size : {1u, 2u, 9u, 16u, 17u, 4099u, 200001u}) {
                std::string input = seeded_bytes(size, static_cast<unsigned>(size + columns));
                // One byte holds no whole value for groups of 2, so this pair is left out and the
                // writers start with at least one value.
                if (size < static_cast<std::size_t>(group_size)) continue;
                for (bool big_endian : {false, true}) {
                    EXPECT_EQ(rows_text(write_rows_from_texts, input, layout, texts, group_size, big_endian),
                              rows_text(write_table_rows, input, layout, texts, group_size, big_endian))
                        << columns << " columns, " << size << " bytes";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(value_rows, fixed_width_rows_match_the_table,
                         testing::Values(form_case{"0x", 2, ""}, form_case{"$", 2, ""}, form_case{"0", 2, "h"},
                                         form_case{"0x", 4, ""}, form_case{"$", 4, ""}, form_case{"0", 4, "h"}));

// The scalar 32-bit texts, used without SSSE3, against printf.
TEST(value_rows, scalar_32_bit_texts_match_printf) {
    // Values of every length: the top bit `bits - 1` set, the bits below from `fill`.
    for (int bits = 0; bits <= 32; ++bits) {
        for (std::uint32_t fill : {0u, 0x5a5a5a5au, 0xffffffffu}) {
            // Shifted in 64 bits, since a 32-bit shift by 32 is undefined. For 5 bits the mask is
            // 31, and the three fills give 16, 26 and 31.
            std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
            std::uint32_t value =
                bits == 0 ? 0 : static_cast<std::uint32_t>((fill & mask) | std::uint64_t{1} << (bits - 1));
            char expected[32], got[32] = {};
            // The writers return the place just past their text, where the zero byte goes, so a
            // wrong end shows in the comparison too. %04x pads to four digits: 16 gives "0x0010,".
            std::snprintf(expected, sizeof expected, "0x%04x,", value);
            *put_c_hex32(got, value) = '\0';
            EXPECT_STREQ(got, expected);
            // Read as signed, so values with bit 31 set come out negative: 0xffffffff gives "-1,".
            std::snprintf(expected, sizeof expected, "%d,", static_cast<int>(value));
            *put_c_decimal32(got, value) = '\0';
            EXPECT_STREQ(got, expected);
        }
    }
}

}  // namespace
