// Rows of 32-bit values in C hexadecimal ("0x%04x"), four values' digits made at
// once with byte shuffles.
#pragma once

#include "output_buffer.h"
#include "value_rows.h"
#include "value_stream.h"

// Needs the byte shuffles (byte_shuffles_supported()).
void write_c_hex32_rows(value_stream& values, output_buffer& out, const row_layout& layout, bool big_endian);
