#include <charconv>
#include <string>
#include <vector>

#include "c_value_text.h"
#include "fixed_width_rows.h"
#include "output_buffer.h"
#include "value_rows.h"
#include "value_stream.h"
#include "value_text.h"
#include "wide_hex_rows.h"
#include "writers.h"

namespace {

void write_header(output_buffer& out, const conversion_settings& settings, byte_count_type byte_count) {
    append_text(out, settings.type_name);
    append_text(out, " ");
    append_text(out, settings.label);
    append_text(out, " [");
    if (settings.count_in_brackets) {
        char digits[24];
        byte_count_type value_count = byte_count / group_size_of(settings.value_size);
        append_text(out, {digits, std::to_chars(digits, digits + sizeof digits, value_count).ptr});
    }
    append_text(out, "] = {\n");
}

void write_length_macro(output_buffer& out, const conversion_settings& settings) {
    append_text(out, "\n#define ");
    append_text(out, settings.label);
    append_text(out, "_LEN  (sizeof(");
    append_text(out, settings.label);
    append_text(out, ") / sizeof(");
    append_text(out, settings.type_name);
    append_text(out, "))\n");
}

// The texts of every 8- or 16-bit value: "%d", or "0x%02x" and "0x%04x".
std::vector<std::string> c_value_texts(const conversion_settings& settings) {
    std::vector<std::string> texts(settings.value_size == 0 ? 256 : 65536);
    int digits = settings.value_size == 0 ? 2 : 4;
    for (std::uint32_t value = 0; value < texts.size(); ++value) {
        texts[value] = settings.decimal ? decimal_text(value) : std::string("0x").append(hex_text(value, digits));
    }
    return texts;
}

// 32-bit values, put together one at a time.
template <bool big_endian>
void write_wide_values(value_stream& values, output_buffer& out, const row_layout& layout, bool decimal) {
    if (decimal) {
        write_value_rows<4, big_endian>(
            values, out, layout, [](char* cursor, std::uint32_t value) { return put_c_decimal32(cursor, value); });
    } else {
        write_value_rows<4, big_endian>(values, out, layout,
                                        [](char* cursor, std::uint32_t value) { return put_c_hex32(cursor, value); });
    }
}

void write_c_values(value_stream& values, output_buffer& out, const conversion_settings& settings) {
    const row_layout layout{settings.columns, true, make_short_text("\n "), make_short_text("\n};\n")};
    if (settings.value_size != 2) {
        write_rows_from_texts(values, out, layout, c_value_texts(settings), group_size_of(settings.value_size),
                              settings.big_endian);
        return;
    }
    if (!settings.decimal && byte_shuffles_supported()) {
        write_c_hex32_rows(values, out, layout, settings.big_endian);
        return;
    }
    if (settings.big_endian) {
        write_wide_values<true>(values, out, layout, settings.decimal);
    } else {
        write_wide_values<false>(values, out, layout, settings.decimal);
    }
}

}  // namespace

void write_c_array(std::FILE* input, std::FILE* output, const conversion_settings& settings,
                   byte_count_type byte_count) {
    output_buffer out(output);
    value_stream values(input, group_size_of(settings.value_size));
    write_header(out, settings, byte_count);
    if (values.empty()) {
        append_text(out, "};\n");
    } else {
        append_text(out, " ");
        write_c_values(values, out, settings);
    }
    if (settings.count_label) write_length_macro(out, settings);
    finish_output(out);
}
