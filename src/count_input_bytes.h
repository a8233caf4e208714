// The counting pass over the input, for the counts that are written before the data.
#pragma once

#include <cstdio>

#include "conversion_settings.h"

// The number of bytes from the input's position to its end; the writer then reads the same bytes
// from the same position. An input that can be sought is measured by its end, once reads confirm
// that the end is where the bytes stop. Any other (a pipe, a terminal, a pseudo-file whose size is
// not its content) is copied to a temporary file as it is counted, and the copy takes its place, so
// the count is exact by construction.
byte_count_type count_input_bytes(std::FILE* input);

// The copy (input_spool.cpp): from where the input's descriptor stands to its end, into a temporary
// file that has no name, counting the bytes; it then takes the input's place under the input's own
// descriptor, positioned at its start. The stream must hold no bytes read ahead of its descriptor.
// Memory stays the same for any input.
byte_count_type spool_input(std::FILE* input);
