/*
 * Supplies just the row step of assembler output: write_framed_output receives write_asm_rows as
 * an argument, and the plan provides the layout, value texts, group size and byte order for the
 * rows.
 */
#include <vector>

#include "writers/framed_output.h"
#include "writers/value_rows.h"
#include "writers/value_tables.h"
#include "writers/value_text.h"
#include "writers/writers.h"

namespace {

void write_asm_rows(value_stream& values, output_buffer& out, const output_plan& plan) {
    write_table_rows(values, out, layout_of(plan), asm_value_texts(plan), plan.group_size, plan.big_endian);
}

}  // namespace

void write_asm_data(std::FILE* input, std::FILE* output, const output_plan& plan, byte_count_type byte_count,
                    simd_tier tier) {
    write_framed_output(input, output, plan, byte_count, tier, write_asm_rows);
}
