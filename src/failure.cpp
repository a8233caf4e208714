/*
 * Writes messages to standard error and ends the run: the fail functions all pass through
 * fail_because to end_process, while warn returns to its caller.
 */
#include "failure.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Only the pointer is kept, so the text must outlive every later read.
const char* input_name = "standard input";

}  // namespace

void end_process(int status) {
#ifdef TOLVO_FUZZING
    throw process_ended{status};
#else
    std::exit(status);
#endif
}

void fail_because(const char* what, const char* why) {
    std::fprintf(stderr, "tolvo: %s: %s\n", what, why);
    end_process(1);
}

void fail(const char* what, int errno_value) {
    fail_because(what, std::strerror(errno_value != 0 ? errno_value : EIO));
}

void fail_changed_input() {
    fail_because("standard input changed while it was read", "it no longer holds the number of values stated");
}

void warn(const char* text) { std::fprintf(stderr, "tolvo: warning: %s\n", text); }

void name_the_input(const char* name) { input_name = name; }

// The joined string lives until the whole call ends, so its characters stay valid while fail
// prints them.
void fail_input_read(int errno_value) { fail(("cannot read " + std::string(input_name)).c_str(), errno_value); }

void fail_out_of_memory() { fail_because("cannot allocate memory", "out of memory"); }
