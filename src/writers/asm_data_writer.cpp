#include <vector>

#include "writers/asm_number_notation.h"
#include "writers/framed_output.h"
#include "writers/value_rows.h"
#include "writers/value_text.h"
#include "writers/writers.h"

namespace {

void write_asm_rows(value_stream& values, output_buffer& out, const output_plan& plan) {
    const int width = static_cast<int>(plan.width);
    std::vector<value_text> texts(width == 8 ? 256 : 65536);
    for (std::uint32_t value = 0; value < texts.size(); ++value) {
        texts[value] = pack_value_text(format_asm_value(value, width, plan.notation));
    }
    write_table_rows(values, out, layout_of(plan), texts, plan.group_size, plan.big_endian);
}

}  // namespace

void write_asm_data(std::FILE* input, std::FILE* output, const output_plan& plan, byte_count_type byte_count,
                    simd_tier tier) {
    write_framed_output(input, output, plan, byte_count, tier, write_asm_rows);
}
