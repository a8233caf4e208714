// The counting pass over the input, for the counts that are written before the data.
#pragma once

#include <cstdio>

#include "conversion_settings.h"

// The number of bytes from the input's position to its end; the input is then put
// back where it was, so that the writer reads the same bytes. An input that can be
// sought is measured by its end, once reads confirm that the end is where the bytes
// stop; any other is read through. An input that cannot be rewound (a pipe) is
// copied to an unnamed temporary file as it is counted, and the copy takes its
// place under the same descriptor.
byte_count_type count_input_bytes(std::FILE* input);
