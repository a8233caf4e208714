// How assembler output writes one number: decimal, "$" or "0x" prefix, or "h"
// suffix, with or without leading zeros.
#pragma once

#include <cstdint>
#include <string>

#include "output_plan.h"

// Writes the text of `value`, a `width`-bit number (8 or 16), without separator:
// at most 6 bytes. Returns the cursor after it.
char* put_asm_number(char* cursor, std::uint32_t value, int width, const number_notation& notation);
