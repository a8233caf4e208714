// Rows of values whose texts all have one shape: the same text around the value's
// hexadecimal digits, zero-filled ("0x%02x", "$%04x", "0%02xh", ...). The digits of
// eight input bytes are made at once with byte shuffles and merged into the
// surrounding text, sixteen output bytes per store.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "output_buffer.h"
#include "value_rows.h"
#include "value_stream.h"

struct fixed_width_form {
    std::string text_of_zero;   // the text of the value 0
    std::size_t digits_offset;  // where the digits stand in it
    int digits;                 // 2 for 256 values, 4 for 65536
};

// The common shape of `texts` (indexed by value), if every one of them is the text
// of the value 0 with the value's own digits in place of its zeros.
std::optional<fixed_width_form> find_fixed_width_form(const std::vector<std::string>& texts);

// Whether this processor has the SSSE3 byte shuffles that the fixed-width rows
// and the 32-bit hexadecimal rows are made with.
bool byte_shuffles_supported();

// Values of one or two bytes each, to match the form's 2 or 4 digits.
void write_fixed_width_rows(value_stream& values, output_buffer& out, const row_layout& layout,
                            const fixed_width_form& form, bool big_endian);
