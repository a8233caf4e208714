#include <vector>

#include "writers/c_value_text.h"
#include "writers/framed_output.h"
#include "writers/value_rows.h"
#include "writers/value_tables.h"
#include "writers/value_text.h"
#include "writers/writers.h"

namespace {

// 32-bit values, put together one at a time: too many for a table.
template <bool big_endian>
void write_wide_rows(value_stream& values, output_buffer& out, const row_layout& layout, bool decimal) {
    // Lambdas rather than the functions themselves, so that each is inlined.
    if (decimal) {
        write_value_rows<4, big_endian>(values, out, layout,
                                        [](char* cursor, std::uint32_t value) { return put_c_decimal32(cursor, value); });
    } else {
        write_value_rows<4, big_endian>(values, out, layout,
                                        [](char* cursor, std::uint32_t value) { return put_c_hex32(cursor, value); });
    }
}

void write_c_rows(value_stream& values, output_buffer& out, const output_plan& plan) {
    const row_layout layout = layout_of(plan);
    if (plan.width != value_width::bits32) {
        write_table_rows(values, out, layout, c_value_texts(plan), plan.group_size, plan.big_endian);
        return;
    }
    const bool decimal = plan.notation.kind == notation_kind::decimal;
    if (plan.big_endian) {
        write_wide_rows<true>(values, out, layout, decimal);
    } else {
        write_wide_rows<false>(values, out, layout, decimal);
    }
}

}  // namespace

void write_c_array(std::FILE* input, std::FILE* output, const output_plan& plan, byte_count_type byte_count,
                   simd_tier tier) {
    write_framed_output(input, output, plan, byte_count, tier, write_c_rows);
}
