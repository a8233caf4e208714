// libFuzzer target: the whole argument walk and conversion, in-process.
//
// The fuzzer's bytes are split into an argument vector and an input: the first
// byte gives the number of arguments (its value mod 8), each argument follows as a
// zero-terminated string, and the rest is the input. Built with TOLVO_FUZZING, so
// that ending the process throws instead. Each conversion must equal the plain
// one-printf-per-value rendering, write as many values as the input holds whole,
// and never put more than `columns` values on a line. Run it with
// -close_fd_mask=3: the help screen and the columns message would flood the log.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../reference_output.h"
#include "command_line.h"
#include "failure.h"
#include "output_plan.h"
#include "run_conversion.h"
#include "writers/kernels/kernel_list.h"

namespace {

struct split_input {
    std::vector<std::string> arguments;
    std::string input;
};

split_input split(const std::uint8_t* data, std::size_t size) {
    split_input parts;
    if (size == 0) return parts;
    std::size_t at = 1;
    for (int count = data[0] % 8; count > 0 && at < size; --count) {
        std::string argument;
        while (at < size && data[at] != 0) argument += static_cast<char>(data[at++]);
        ++at;
        parts.arguments.push_back(argument);
    }
    if (at < size) parts.input.assign(reinterpret_cast<const char*>(data) + at, size - at);
    return parts;
}

// One conversion through the program's own entry, with the given kernel.
std::string convert_in_process(const conversion_settings& settings, const std::string& input,
                               const row_kernel& kernel) {
    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
    char* text = nullptr;
    std::size_t text_size = 0;
    std::FILE* out = open_memstream(&text, &text_size);
    if (in == nullptr || out == nullptr) std::abort();
    convert(in, out, settings, &kernel);
    std::fclose(in);
    std::fclose(out);
    std::string result(text, text_size);
    std::free(text);
    return result;
}

// The data lines alone: what follows the header lines and precedes the closing
// ones, which hold names that may contain anything.
std::string data_lines(const std::string& text, const conversion_settings& s, std::size_t whole_values) {
    std::size_t head = 0, tail = 0;
    if (s.c_output) {
        std::string count = s.count_in_brackets ? std::to_string(whole_values) : "";
        head = std::string(s.type_name).size() + std::string(s.label).size() + count.size() + 9;
        tail = 3;
        if (s.count_label) tail += 37 + 2 * std::string(s.label).size() + std::string(s.type_name).size();
    } else {
        std::string length = std::to_string(whole_values), period = s.period ? "." : "";
        std::string word = s.arm_syntax ? "dcw" : s.gnu_syntax ? "hword" : "dw";
        if (s.count_label) head += std::string(s.label).size() + 5 + period.size() + 4 + length.size() + 1;
        if (s.label_given) head += std::string(s.label).size() + 3;
        if (s.count_data) head += 1 + period.size() + word.size() + 1 + length.size() + 1;
        if (s.add_end) tail = 1 + period.size() + 4;
    }
    if (head + tail > text.size()) std::abort();
    return text.substr(head, text.size() - head - tail);
}

// Every data line holds 1 to `columns` values, and all of them together are the
// input's whole values.
void check_lines(const std::string& data, const conversion_settings& s, std::size_t whole_values) {
    std::size_t values = 0;
    for (std::size_t at = 0; at < data.size();) {
        std::size_t end = data.find('\n', at);
        if (end == std::string::npos) std::abort();
        std::size_t on_line = 1;
        for (std::size_t i = at; i < end; ++i) on_line += data[i] == ',';
        if (data[end - 1] == ',') --on_line;
        if (on_line < 1 || on_line > static_cast<std::size_t>(s.columns)) std::abort();
        values += on_line;
        at = end + 1;
    }
    if (values != whole_values) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    split_input parts = split(data, size);
    std::vector<const char*> argv{"tolvo"};
    for (const std::string& argument : parts.arguments) argv.push_back(argument.c_str());
    conversion_settings settings;
    try {
        parse_command_line(static_cast<int>(argv.size()), argv.data(), settings);
    } catch (const process_ended& ended) {
        if (ended.status != 1) std::abort();
        return 0;
    }
    bool c = settings.c_output;
    std::string expected = c ? reference_c_array(settings, parts.input) : reference_asm_data(settings, parts.input);
    // Every kernel this processor runs that serves the plan, the portable one included.
    const output_plan plan = make_output_plan(settings);
    std::string text;
    for (const row_kernel* kernel : row_kernels()) {
        if (kernel->tier > supported_tier() || !kernel->serves(plan)) continue;
        text = convert_in_process(settings, parts.input, *kernel);
        if (text != expected) std::abort();
    }
    int group_size = c ? group_size_of(settings.value_size) : (settings.value_size == 0 ? 1 : 2);
    std::size_t whole_values = parts.input.size() / group_size;
    check_lines(data_lines(text, settings, whole_values), settings, whole_values);
    return 0;
}
