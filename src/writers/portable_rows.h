// The rows of every plan written without a kernel: what a processor without one
// runs, and the reference every kernel is tested against.
#pragma once

#include "output_plan.h"
#include "writers/output_buffer.h"
#include "writers/value_stream.h"

// Writes every value of a stream that holds at least one, with the plan's rows.
void write_portable_rows(value_stream& values, output_buffer& out, const output_plan& plan);
