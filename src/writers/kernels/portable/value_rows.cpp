#include "writers/kernels/portable/value_rows.h"

namespace {

// One function for each row length, so that each loop has the registers to itself.
template <int group_size, typename count_type>
[[gnu::noinline]] void write_table_rows_of(count_type columns, value_stream& values, output_buffer& out,
                                           const row_layout& layout, const value_text* texts) {
    auto put = [texts](char* cursor, const unsigned char* bytes) {
        return put_value_text(cursor, texts[value_at<group_size, false>(bytes, 0)]);
    };
    write_rows_of(columns, values, out, layout, group_size, [put](char* cursor, const unsigned char* bytes, auto n) {
        return put_values<group_size>(cursor, bytes, n, put);
    });
}

// Rows of 1, 8, 13 and 16 values, the counts measured most, are unrolled whole,
// with no count inside a row (on rows of 13 the loop took 6.69 instructions a
// byte against 5.53). Other rows take the loop.
template <int group_size>
void write_table_rows_with(value_stream& values, output_buffer& out, const row_layout& layout,
                           const value_text* texts) {
    switch (layout.columns) {
        case 1: return write_table_rows_of<group_size>(std::integral_constant<int, 1>{}, values, out, layout, texts);
        case 8: return write_table_rows_of<group_size>(std::integral_constant<int, 8>{}, values, out, layout, texts);
        case 13: return write_table_rows_of<group_size>(std::integral_constant<int, 13>{}, values, out, layout, texts);
        case 16: return write_table_rows_of<group_size>(std::integral_constant<int, 16>{}, values, out, layout, texts);
        default: return write_table_rows_of<group_size>(layout.columns, values, out, layout, texts);
    }
}

}  // namespace

void write_table_rows(value_stream& values, output_buffer& out, const row_layout& layout, const value_text* texts,
                      int group_size) {
    if (group_size == 1) return write_table_rows_with<1>(values, out, layout, texts);
    write_table_rows_with<2>(values, out, layout, texts);
}
