// The text of every 8- or 16-bit value with its comma, as the table path copies
// them out and the kernels write single values from them. Built outside every
// target region.
#pragma once

#include <cstdint>
#include <vector>

#include "output_plan.h"
#include "writers/value_text.h"

// "%d," for every value below `count`.
std::vector<value_text> decimal_value_texts(std::uint32_t count);

// "0x%02x,", "0x%04x," or "%d," for every value of the plan's width.
std::vector<value_text> c_value_texts(const output_plan& plan);

// Every value of the plan's width in its assembler notation, with its comma.
std::vector<value_text> asm_value_texts(const output_plan& plan);

// The text of one 8- or 16-bit value as the plan writes it, with its comma: for
// the few values a kernel leaves to the portable path, where a table of 65536
// would cost more to build than a small input costs to convert.
value_text value_text_of(std::uint32_t value, const output_plan& plan);

// One 32-bit C value with its comma, "%d," or "0x%04x,", out of line: the kernels
// write only a few, and need not hold the digit tables.
char* put_c_value32(char* cursor, std::uint32_t value, bool decimal);
