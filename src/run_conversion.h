// The run: settings, binary input, the optional counting pass, one writer.
#pragma once

#include <cstdio>

#include "conversion_settings.h"
#include "writers/kernels/kernel_list.h"

// The program's entry: converts standard input to standard output as the arguments
// ask and ends the process; status 0 after a conversion, 1 after any failure.
[[noreturn]] void run_conversion(int argc, const char* const* argv);

// Converts `input` to `output` as `settings` ask: decodes them into the plan, counts the input when
// the plan states a count, and runs the plan's writer with `kernel`, which must serve the plan, or
// without one given, the first of the list this processor runs that serves it. The one conversion
// call of the program, the tests and the fuzzer. Failures end the process with a message.
void convert(std::FILE* input, std::FILE* output, const conversion_settings& settings,
             const row_kernel* kernel = nullptr);
