// The argument walk and the help screen.
#pragma once

#include "conversion_settings.h"

// Applies the arguments after the program name, in order, to `settings`, which
// already holds the defaults. Returns only when every argument was accepted;
// otherwise ends the process with status 1.
void parse_command_line(int argc, const char* const* argv, conversion_settings& settings);

// Writes the help screen to standard error and ends the process with `status`.
[[noreturn]] void show_usage(int status);

// Reads a `-C` value as a decimal integer: leading white space, one optional sign,
// digits up to the first other character; no digits give 0; a value outside the
// 32-bit signed range is held at the nearest end.
int read_columns_value(const char* text);
