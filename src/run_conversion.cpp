#include "run_conversion.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <new>
#include <string>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "command_line.h"
#include "count_input_bytes.h"
#include "failure.h"
#include "output_plan.h"
#include "writers/shared/output_buffer.h"
#include "writers/writers.h"

namespace {

// Binary mode before any argument is looked at, so that carriage returns and 0x1A
// arrive as data. POSIX streams make no such distinction.
void set_binary_input() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
}

// A pipe's default 64 KiB makes the writer and this reader take turns every
// 64 KiB; a larger pipe lets each run longer. Anything else refuses, which is fine.
void widen_input_pipe() {
#ifdef F_SETPIPE_SZ
    fcntl(0, F_SETPIPE_SZ, 1 << 20);
#endif
}

// As cat: output appended to the file being read would be read back as input
// without end. An output that starts empty (`tolvo < f > f`) holds nothing to read.
void refuse_input_that_is_output([[maybe_unused]] std::FILE* input, [[maybe_unused]] std::FILE* output) {
#ifndef _WIN32
    struct stat in, out;
    int in_descriptor = fileno(input), out_descriptor = fileno(output);
    if (in_descriptor < 0 || out_descriptor < 0 || fstat(in_descriptor, &in) != 0 || fstat(out_descriptor, &out) != 0) {
        return;
    }
    if (!S_ISREG(in.st_mode) || in.st_dev != out.st_dev || in.st_ino != out.st_ino) return;
    off_t position = ftello(input);
    if (position >= 0 && position < in.st_size) {
        fail_because("cannot convert standard input", "it is the same file as standard output");
    }
#endif
}

// The datum is assembled as 16 bits: a larger count would be cut short there.
void warn_if_count_overflows_datum(const output_plan& plan, byte_count_type byte_count) {
    byte_count_type values = value_count_of(plan, byte_count);
    if (!plan.count_is_16_bit_datum || values <= 65535) return;
    warn(("the length " + std::to_string(values) + " does not fit the 16-bit length datum").c_str());
}

}  // namespace

void convert(std::FILE* input, std::FILE* output, const conversion_settings& settings, const row_kernel* kernel) {
    const output_plan plan = make_output_plan(settings);
    name_the_input("standard input");
    refuse_input_that_is_output(input, output);
    byte_count_type byte_count = plan.needs_count ? count_input_bytes(input) : 0;
    warn_if_count_overflows_datum(plan, byte_count);
    const row_kernel& rows = kernel != nullptr ? *kernel : kernel_for(plan);
    if (plan.language == output_language::c_array) {
        write_c_array(input, output, plan, byte_count, rows);
    } else {
        write_asm_data(input, output, plan, byte_count, rows);
    }
}

void run_conversion(int argc, const char* const* argv) {
    std::set_new_handler(fail_out_of_memory);
    conversion_settings settings;
    set_binary_input();
    widen_input_pipe();
    // The writers hand over whole blocks; stdio buffering would only copy them again.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    parse_command_line(argc, argv, settings);
    convert(stdin, stdout, settings);
    close_output(stdout);
    end_process(0);
}
