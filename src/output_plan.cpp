#include "output_plan.h"

#include <initializer_list>
#include <string_view>

namespace {

// The pieces one after another. One function makes every text of the plan: a
// chain of + at each would be a copy of the string code, cleanups included.
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    return text;
}

// Decimal wins over the rest. C ignores every assembler option: its values are
// "0x%02x", "0x%04x" or "%d". In assembler the suffix wins over either prefix.
number_notation notation_of(const conversion_settings& settings) {
    if (settings.decimal) return {notation_kind::decimal, true, ""};
    if (settings.c_output) return {notation_kind::prefixed_hex, true, "0x"};
    if (settings.h_suffix) return {notation_kind::suffixed_hex, settings.leading_zeros, ""};
    return {notation_kind::prefixed_hex, settings.leading_zeros, settings.prefix_0x ? "0x" : "$"};
}

// The assembler's directive words, the period already in front when asked for.
struct asm_dialect {
    std::string byte_directive;
    std::string word_directive;
};

// ARM wins over GNU. The period goes before every keyword.
asm_dialect dialect_of(const conversion_settings& settings) {
    const std::string_view period = settings.period ? "." : "";
    if (settings.arm_syntax) return {joined({period, "dcb"}), joined({period, "dcw"})};
    if (settings.gnu_syntax) return {joined({period, "byte"}), joined({period, "hword"})};
    return {joined({period, "db"}), joined({period, "dw"})};
}

value_width width_of_code(int value_size) {
    return value_size == 0 ? value_width::bits8 : value_size == 1 ? value_width::bits16 : value_width::bits32;
}

void plan_c_array(output_plan& plan, const conversion_settings& settings) {
    plan.width = width_of_code(settings.value_size);
    plan.comma_ends_row = true;
    plan.first_row_lead = std::string(" ");
    plan.row_break = std::string("\n ");
    plan.closing = std::string("\n};\n");
    plan.empty_body = std::string("};\n");
    const std::string head = joined({settings.type_name, " ", settings.label, " ["});
    if (settings.count_in_brackets) {
        plan.opening = {head, "] = {\n"};
    } else {
        plan.opening = {joined({head, "] = {\n"})};
    }
    if (settings.count_label) {
        plan.ending = joined({"\n#define ", settings.label, "_LEN  (sizeof(", settings.label, ") / sizeof(",
                              settings.type_name, "))\n"});
    }
    plan.needs_count = settings.count_in_brackets;
}

// The equate, the label line and the datum, each present under its option; the
// count stands after the equate's and the datum's keyword.
std::vector<std::string> asm_opening(const conversion_settings& settings, const asm_dialect& dialect) {
    const std::string_view period = settings.period ? "." : "";
    std::vector<std::string> pieces{""};
    if (settings.count_label) {
        pieces.back() = joined({settings.label, "_LEN ", period, "equ "});
        pieces.push_back("\n");
    }
    if (settings.label_given) pieces.back() += joined({settings.label, ":\r\n"});
    if (settings.count_data) {
        pieces.back() += joined({" ", dialect.word_directive, " "});
        pieces.push_back("\n");
    }
    return pieces;
}

void plan_asm_data(output_plan& plan, const conversion_settings& settings) {
    // There is no 32-bit form in assembler output: -T writes 16-bit values too.
    plan.width = settings.value_size == 0 ? value_width::bits8 : value_width::bits16;
    const asm_dialect dialect = dialect_of(settings);
    const std::string& directive = plan.width == value_width::bits8 ? dialect.byte_directive : dialect.word_directive;
    const std::string line_lead = joined({" ", directive, " "});
    plan.comma_ends_row = false;
    plan.first_row_lead = line_lead;
    plan.row_break = joined({"\n", line_lead});
    plan.closing = std::string("\n");
    plan.empty_body = std::string("");
    plan.opening = asm_opening(settings, dialect);
    if (settings.add_end) plan.ending = joined({" ", settings.period ? "." : "", "end\n"});
    plan.needs_count = settings.count_label || settings.count_data;
    plan.count_is_16_bit_datum = settings.count_data;
}

}  // namespace

output_plan make_output_plan(const conversion_settings& settings) {
    output_plan plan;
    plan.language = settings.c_output ? output_language::c_array : output_language::asm_data;
    plan.big_endian = settings.big_endian;
    plan.columns = settings.columns;
    plan.notation = notation_of(settings);
    if (settings.c_output) {
        plan_c_array(plan, settings);
    } else {
        plan_asm_data(plan, settings);
    }
    plan.group_size = static_cast<int>(plan.width) / 8;
    return plan;
}
