// The text of every 8- or 16-bit value with its comma, as the table path copies
// them out, and of single values, as the kernels write the few they leave. Built
// outside every target region.
#pragma once

#include <cstdint>
#include <vector>

#include "output_plan.h"
#include "writers/value_text.h"

// The text of every value of the plan's width (8 or 16 bits), indexed by the
// value's bytes read little endian, whatever the plan's order.
std::vector<value_text> value_texts(const output_plan& plan);

// The text of one 8- or 16-bit value as the plan writes it, with its comma: for
// inputs too small to repay a table of 65536.
value_text value_text_of(std::uint32_t value, const output_plan& plan);

// One 32-bit C value with its comma, "%d," or "0x%04x,", out of line: the kernels
// write only a few, and need not hold the digit tables.
char* put_c_value32(char* cursor, std::uint32_t value, bool decimal);
