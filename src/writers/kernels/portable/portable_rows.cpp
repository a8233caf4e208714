// The portable path as one kernel: the rows of every plan, on every processor,
// the reference every other kernel is tested against.
#include "writers/kernels/kernel_list.h"
#include "writers/kernels/portable/value_rows.h"
#include "writers/shared/asm_number_notation.h"
#include "writers/shared/c_value_text.h"
#include "writers/shared/value_tables.h"

namespace {

// Below this many 16-bit values, making each text costs less than the table.
constexpr std::ptrdiff_t values_worth_a_table = 16384;

// Texts put together one value at a time: 32-bit values, too many for a table,
// and 16-bit values of a small input, in the plan's byte order by one swap a
// run. Lambdas rather than the functions themselves, so that each is inlined.
template <int group_size>
void write_one_by_one(value_stream& values, output_buffer& out, const output_plan& plan, const row_layout& layout) {
    const bool swap = plan.big_endian;
    if (plan.language == output_language::asm_data) {
        write_value_rows<group_size>(values, out, layout, swap, [&plan](char* cursor, const unsigned char* bytes) {
            cursor = put_asm_number(cursor, value_at<group_size, false>(bytes, 0), 16, plan.notation);
            *cursor = ',';
            return cursor + 1;
        });
    } else if (plan.notation.kind == notation_kind::decimal) {
        auto put = [](char* cursor, const unsigned char* bytes) {
            return put_c_decimal32(cursor, value_at<group_size, false>(bytes, 0));
        };
        // 32-bit rows of 8, the default, unrolled whole: counting inside each row
        // costs as much as a value.
        if constexpr (group_size == 4) {
            if (layout.columns == 8) {
                return write_value_rows_of<4>(std::integral_constant<int, 8>{}, values, out, layout, swap, put);
            }
        }
        write_value_rows<group_size>(values, out, layout, swap, put);
    } else {
        // "%04x" of a 16-bit value is its four digits; its two high bytes are 0.
        write_value_rows<group_size>(values, out, layout, swap, [](char* cursor, const unsigned char* bytes) {
            constexpr int b = group_size - 1;
            if constexpr (group_size == 2) return put_c_hex32_bytes(cursor, 0, 0, bytes[b], bytes[b - 1]);
            return put_c_hex32_bytes(cursor, bytes[b], bytes[b - 1], bytes[b - 2], bytes[b - 3]);
        });
    }
}

bool serves_every_plan(const output_plan&) { return true; }

void write_portable_rows(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout) {
    if (plan.width == value_width::bits32) return write_one_by_one<4>(values, out, plan, layout);
    if (plan.width == value_width::bits16 && values.holds_fewer_than(values_worth_a_table)) {
        return write_one_by_one<2>(values, out, plan, layout);
    }
    write_table_rows(values, out, layout, value_texts(plan).data(), plan.group_size);
}

}  // namespace

const row_kernel portable_kernel{"portable", simd_tier::portable, serves_every_plan, write_portable_rows};
