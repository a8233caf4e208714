// Ending the process: the one path every failure takes.
#pragma once

// Ends the process with `status`. In the fuzzing build it throws process_ended
// instead, so that one process can survive many runs.
[[noreturn]] void end_process(int status);

// Writes "tolvo: <what>: <reason for errno_value>" to standard error and ends the
// process with status 1. An errno_value of 0 (a stream call that failed without
// saying why) is reported as an I/O error.
[[noreturn]] void fail(const char* what, int errno_value);

// Writes "tolvo: <what>: <why>" to standard error and ends the process with status 1.
[[noreturn]] void fail_because(const char* what, const char* why);

// The input held another number of values than the count written before them.
[[noreturn]] void fail_changed_input();

// What a read of the input that fails names: "standard input" from the start of
// each conversion, the temporary copy once that has taken the input's place.
void name_the_input(const char* name);

// Writes "tolvo: cannot read <the input's name>: <reason>" and ends with status 1.
[[noreturn]] void fail_input_read(int errno_value);

// The new-handler: an allocation that fails ends the run through fail_because,
// where the C++ library would abort with status 134.
[[noreturn]] void fail_out_of_memory();

// Writes "tolvo: warning: <text>" to standard error; the run goes on.
void warn(const char* text);

struct process_ended {
    int status;
};
