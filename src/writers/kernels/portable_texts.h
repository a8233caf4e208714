// The portable texts the compaction kernels write single values with: the last
// value of the input, and values that fill no whole chunk. Built outside every
// target region.
#pragma once

#include <cstdint>
#include <vector>

#include "writers/value_text.h"

// "%d," for every value below `count`.
std::vector<value_text> decimal_texts(std::uint32_t count);
