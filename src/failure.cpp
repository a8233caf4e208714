#include "failure.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void end_process(int status) {
#ifdef TOLVO_FUZZING
    throw process_ended{status};
#else
    std::exit(status);
#endif
}

void fail_stream(const char* what) { fail(what, errno != 0 ? errno : EIO); }

void fail(const char* what, int errno_value) {
    std::fprintf(stderr, "tolvo: %s: %s\n", what, std::strerror(errno_value));
    end_process(1);
}
