// The copy of an input that cannot be read twice: a pipe, a terminal, or a file
// whose content is not what its size says.
#pragma once

#include <cstdio>

#include "conversion_settings.h"

// Copies the input, from where its descriptor stands to its end, into a temporary
// file that has no name, counting the bytes. The copy then takes the input's place
// under the input's own descriptor, positioned at its start. The stream must hold
// no bytes read ahead of its descriptor. Memory stays the same for any input.
byte_count_type spool_input(std::FILE* input);
