/*
 * Hands everything to write_framed_output, so the plan and kernel alone shape the array.
 */
#include "writers/framed_output.h"
#include "writers/writers.h"

void write_c_array(std::FILE* input, std::FILE* output, const output_plan& plan, byte_count_type byte_count,
                   const row_kernel& kernel) {
    write_framed_output(input, output, plan, byte_count, kernel);
}
