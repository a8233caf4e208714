// The two output writers. Each runs a plan: it reads the values of `input` in one
// pass and writes the plan's text to `output`. `byte_count` is the counting pass's
// result, read only when the plan states a count; the input must then hold exactly
// that many bytes' worth of values, or the run fails. `kernel` writes the rows; it
// must serve the plan. A failed read or write ends the process with a message.
#pragma once

#include <cstdio>

#include "output_plan.h"
#include "writers/kernels/kernel_list.h"

void write_c_array(std::FILE* input, std::FILE* output, const output_plan& plan, byte_count_type byte_count,
                   const row_kernel& kernel);

void write_asm_data(std::FILE* input, std::FILE* output, const output_plan& plan, byte_count_type byte_count,
                    const row_kernel& kernel);
