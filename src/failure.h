// Ending the process, and the report of a failed system call.
#pragma once

// Ends the process with `status`. In the fuzzing build it throws process_ended
// instead, so that one process can survive many runs.
[[noreturn]] void end_process(int status);

// Writes "tolvo: <what>: <reason for errno_value>" to standard error and ends the
// process with status 1.
[[noreturn]] void fail(const char* what, int errno_value);

// The same with the reason the last failed stream call left in errno, or EIO when
// it left none (a short stdio read or write need not set it).
[[noreturn]] void fail_stream(const char* what);

struct process_ended {
    int status;
};
