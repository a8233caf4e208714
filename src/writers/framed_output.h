// The output writer, for C arrays and assembler data alike: it reads the values
// of `input` in one pass and writes the plan's text to `output`, the lines before
// the data, the rows and the lines after. `byte_count` is the counting pass's
// result, read only when the plan states a count; the input must then hold
// exactly that many bytes' worth of values, or the run fails. A failed read or
// write ends the process with a message.
#pragma once

#include <cstdio>

#include "output_plan.h"
#include "writers/kernels/kernel_list.h"
#include "writers/output_buffer.h"
#include "writers/value_stream.h"

// Writes the whole output, the rows by `kernel`, which must serve the plan.
void write_framed_output(std::FILE* input, std::FILE* output, const output_plan& plan, byte_count_type byte_count,
                         const row_kernel& kernel);
