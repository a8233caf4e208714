#include "value_rows.h"

#include "fixed_width_rows.h"
#include "value_text.h"

void write_rows_from_texts(value_stream& values, output_buffer& out, const row_layout& layout,
                           const std::vector<std::string>& texts, int group_size, bool big_endian) {
    if (byte_shuffles_supported()) {
        if (std::optional<fixed_width_form> form = find_fixed_width_form(texts)) {
            write_fixed_width_rows(values, out, layout, *form, big_endian);
            return;
        }
    }
    write_table_rows(values, out, layout, texts, group_size, big_endian);
}

void write_table_rows(value_stream& values, output_buffer& out, const row_layout& layout,
                      const std::vector<std::string>& texts, int group_size, bool big_endian) {
    std::vector<value_text> packed(texts.size());
    for (std::size_t value = 0; value < texts.size(); ++value) packed[value] = pack_value_text(texts[value]);
    auto put = [&packed](char* cursor, std::uint32_t value) { return put_value_text(cursor, packed[value]); };
    if (group_size == 1) {
        write_value_rows<1, false>(values, out, layout, put);
    } else if (big_endian) {
        write_value_rows<2, true>(values, out, layout, put);
    } else {
        write_value_rows<2, false>(values, out, layout, put);
    }
}
