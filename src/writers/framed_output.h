// What both writers share: the lines before the data, the rows, and the lines
// after, as the plan gives them.
#pragma once

#include <cstdio>

#include "output_plan.h"
#include "writers/kernels/kernel_list.h"
#include "writers/shared/output_buffer.h"
#include "writers/shared/value_stream.h"

// Writes the whole output, the rows by `kernel`.
void write_framed_output(std::FILE* input, std::FILE* output, const output_plan& plan, byte_count_type byte_count,
                         const row_kernel& kernel);
