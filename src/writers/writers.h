// The two output writers. Each reads the values of `input` in one pass and writes
// its text to `output`; `byte_count` is the counting pass's result (0 when no count
// was asked for). A failed read or write ends the process with a message.
#pragma once

#include <cstdio>

#include "conversion_settings.h"

void write_c_array(std::FILE* input, std::FILE* output, const conversion_settings& settings,
                   byte_count_type byte_count);

void write_asm_data(std::FILE* input, std::FILE* output, const conversion_settings& settings,
                    byte_count_type byte_count);
