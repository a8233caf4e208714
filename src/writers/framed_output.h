// What both writers share: the lines before the data, the rows, and the lines
// after, as the plan gives them.
#pragma once

#include <cstdio>

#include "output_plan.h"
#include "writers/kernels/kernel_list.h"
#include "writers/output_buffer.h"
#include "writers/value_stream.h"

// Writes every value of a stream that holds at least one, without a kernel.
using portable_rows_function = void (*)(value_stream& values, output_buffer& out, const output_plan& plan);

// Writes the whole output; the rows come from the best kernel at or below `tier`
// that serves the plan, else from `portable_rows`.
void write_framed_output(std::FILE* input, std::FILE* output, const output_plan& plan, byte_count_type byte_count,
                         simd_tier tier, portable_rows_function portable_rows);
