// The run: settings, binary input, the optional counting pass, one writer.
#pragma once

#include <cstdio>

#include "conversion_settings.h"

// The program's entry: converts standard input to standard output as the arguments
// ask and ends the process; status 0 after a conversion, 1 after any failure.
[[noreturn]] void run_conversion(int argc, const char* const* argv);

// Flushes and closes standard output, ending the process with a message if any
// of the output could not be written. Every write has been checked as it was
// made, so by now a closed descriptor means nothing was written.
void close_output(std::FILE* output);
