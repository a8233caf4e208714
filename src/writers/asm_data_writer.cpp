#include <charconv>
#include <string>
#include <vector>

#include "asm_number_notation.h"
#include "output_buffer.h"
#include "value_rows.h"
#include "value_stream.h"
#include "writers.h"

namespace {

struct asm_dialect {
    const char* byte_directive;
    const char* word_directive;
};

asm_dialect dialect_of(const conversion_settings& settings) {
    if (settings.arm_syntax) return {"dcb", "dcw"};
    if (settings.gnu_syntax) return {"byte", "hword"};
    return {"db", "dw"};
}

// Code 0 is written as 8-bit values; codes 1 and 2 both as 16-bit values.
bool writes_bytes(const conversion_settings& settings) { return settings.value_size == 0; }

// A keyword: the period first when asked for.
std::string keyword(const conversion_settings& settings, const char* word) {
    return std::string(settings.period ? "." : "").append(word);
}

// The length stated by the equate and the datum: the number of values written.
std::string length_text(const conversion_settings& settings, byte_count_type byte_count) {
    char digits[24];
    byte_count_type length = byte_count / (writes_bytes(settings) ? 1 : 2);
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, length).ptr);
}

void write_optional_heading(output_buffer& out, const conversion_settings& settings, byte_count_type byte_count) {
    if (settings.count_label) {
        append_text(out, std::string(settings.label) + "_LEN " + keyword(settings, "equ ") +
                             length_text(settings, byte_count) + "\n");
    }
    if (settings.label_given) append_text(out, settings.label + std::string(":\r\n"));
    if (settings.count_data) {
        append_text(out, std::string(" ") + keyword(settings, dialect_of(settings).word_directive) + " " +
                             length_text(settings, byte_count) + "\n");
    }
}

void write_data_lines(value_stream& values, output_buffer& out, const conversion_settings& settings) {
    int width = writes_bytes(settings) ? 8 : 16;
    asm_dialect dialect = dialect_of(settings);
    const char* directive = width == 8 ? dialect.byte_directive : dialect.word_directive;
    const std::string line_lead = std::string(" ").append(keyword(settings, directive)).append(" ");
    std::vector<std::string> texts(width == 8 ? 256 : 65536);
    for (std::uint32_t value = 0; value < texts.size(); ++value) {
        texts[value] = format_asm_value(value, width, settings);
    }
    const row_layout layout{settings.columns, false, make_short_text("\n" + line_lead), make_short_text("\n")};
    append_text(out, line_lead);
    write_rows_from_texts(values, out, layout, texts, width / 8, settings.big_endian);
}

}  // namespace

void write_asm_data(std::FILE* input, std::FILE* output, const conversion_settings& settings,
                    byte_count_type byte_count) {
    output_buffer out(output);
    value_stream values(input, writes_bytes(settings) ? 1 : 2);
    write_optional_heading(out, settings, byte_count);
    if (!values.empty()) write_data_lines(values, out, settings);
    if (settings.add_end) append_text(out, std::string(" ") + keyword(settings, "end") + "\n");
    finish_output(out);
}
