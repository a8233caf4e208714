// The plan of the output: the settings decoded once into what the writers run.
// Every precedence between options, and the rule that assembler output writes
// 32-bit values as 16-bit ones, is settled here and nowhere else.
#pragma once

#include <string>
#include <vector>

#include "conversion_settings.h"

enum class output_language { c_array, asm_data };

// The width of the values as they are written.
enum class value_width { bits8 = 8, bits16 = 16, bits32 = 32 };

enum class notation_kind {
    decimal,       // "%d": signed for 32-bit values, which are the only ones that can be negative
    prefixed_hex,  // "$ff", "0xff"
    suffixed_hex,  // "0ffh"
};

struct number_notation {
    notation_kind kind = notation_kind::prefixed_hex;
    // Hexadecimal zero-filled to 2 digits for 8-bit values and 4 for wider ones
    // (32-bit values take as many more as they need); without, the shortest form.
    bool leading_zeros = true;
    std::string prefix = "$";  // prefixed_hex only
};

struct output_plan {
    output_language language = output_language::asm_data;
    value_width width = value_width::bits8;
    int group_size = 1;  // input bytes per value: 1, 2 or 4
    bool big_endian = false;
    number_notation notation;

    // Rows: `columns` values, each followed by a comma but the last; a full row is ended by
    // `row_break` (after its comma when `comma_ends_row`, in its place otherwise).
    int columns = 8;
    bool comma_ends_row = false;
    std::string first_row_lead;  // before the first value
    std::string row_break;       // after a full row that is not the last
    std::string closing;         // after the last value
    std::string empty_body;      // in place of every row when the input holds no whole value

    // The lines before the data, in pieces: the value count is written between
    // each two consecutive pieces. Then the lines after the data.
    std::vector<std::string> opening;
    std::string ending;

    bool needs_count = false;            // the opening states the value count
    bool count_is_16_bit_datum = false;  // the count is also assembled as a 16-bit datum
};

// Decodes the settings; they must already hold valid values.
output_plan make_output_plan(const conversion_settings& settings);

// The number of whole values in `byte_count` input bytes.
inline byte_count_type value_count_of(const output_plan& plan, byte_count_type byte_count) {
    return byte_count / plan.group_size;
}
