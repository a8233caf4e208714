#include "run_conversion.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#ifdef _WIN32
#include <io.h>
#endif

#include "command_line.h"
#include "count_input_bytes.h"
#include "failure.h"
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

}  // namespace

// As coreutils' close_stdout: a close that fails is a failure, except that a
// standard output closed from the start (EBADF) is fine when nothing was written.
void close_output(std::FILE* output) {
    errno = 0;
    if (std::fflush(output) != 0 || std::ferror(output)) fail_stream("cannot write standard output");
    if (std::fclose(output) != 0 && errno != EBADF) fail("cannot write standard output", errno);
}

void run_conversion(int argc, const char* const* argv) {
    conversion_settings settings;
    set_binary_input();
    widen_input_pipe();
    // The writers hand over whole blocks; stdio buffering would only copy them again.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    parse_command_line(argc, argv, settings);
    byte_count_type byte_count = 0;
    if (settings.count_label || settings.count_data || settings.count_in_brackets) {
        byte_count = count_input_bytes(stdin);
    }
    if (settings.c_output) {
        write_c_array(stdin, stdout, settings, byte_count);
    } else {
        write_asm_data(stdin, stdout, settings, byte_count);
    }
    close_output(stdout);
    end_process(0);
}
