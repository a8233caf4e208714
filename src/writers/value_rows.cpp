#include "writers/value_rows.h"

namespace {

// One function for each row length, so that each loop has the registers to itself.
template <int group_size, typename count_type>
[[gnu::noinline]] void write_table_rows_of(count_type columns, value_stream& values, output_buffer& out,
                                           const row_layout& layout, const value_text* texts) {
    auto put = [texts](char* cursor, const unsigned char* bytes) {
        return put_value_text(cursor, texts[value_at<group_size, false>(bytes, 0)]);
    };
    write_rows_of(columns, values, out, layout, group_size, [&put](char* cursor, const unsigned char* bytes, auto n) {
        return put_values<group_size>(cursor, bytes, n, put);
    });
}

// Rows of up to 16 values are unrolled whole, with no count inside a row: the
// loop over the values would cost as much as their copies. Longer rows take the
// loop.
template <int group_size, int... columns>
void write_unrolled_rows(value_stream& values, output_buffer& out, const row_layout& layout, const value_text* texts,
                         std::integer_sequence<int, columns...>) {
    auto rows_of = [&](auto count) {
        write_table_rows_of<group_size>(count, values, out, layout, texts);
        return true;
    };
    (void)((layout.columns == columns + 1 && rows_of(std::integral_constant<int, columns + 1>{})) || ... ||
           rows_of(layout.columns));
}

}  // namespace

void write_table_rows(value_stream& values, output_buffer& out, const row_layout& layout, const value_text* texts,
                      int group_size) {
    if (group_size == 1) return write_unrolled_rows<1>(values, out, layout, texts, std::make_integer_sequence<int, 16>{});
    write_unrolled_rows<2>(values, out, layout, texts, std::make_integer_sequence<int, 16>{});
}
