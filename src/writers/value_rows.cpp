#include "writers/value_rows.h"

void write_table_rows(value_stream& values, output_buffer& out, const row_layout& layout,
                      const value_text* texts, int group_size, bool big_endian) {
    auto put = [texts](char* cursor, std::uint32_t value) { return put_value_text(cursor, texts[value]); };
    if (group_size == 1) {
        write_value_rows<1, false>(values, out, layout, put);
    } else if (big_endian) {
        write_value_rows<2, true>(values, out, layout, put);
    } else {
        write_value_rows<2, false>(values, out, layout, put);
    }
}
