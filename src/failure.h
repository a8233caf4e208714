// Ending the process, and the report of a failed system call.
#pragma once

// Ends the process with `status`. In the fuzzing build it throws process_ended
// instead, so that one process can survive many runs.
[[noreturn]] void end_process(int status);

// Writes "tolvo: <what>: <reason for errno_value>" to standard error and ends the
// process with status 1.
[[noreturn]] void fail(const char* what, int errno_value);

struct process_ended {
    int status;
};
