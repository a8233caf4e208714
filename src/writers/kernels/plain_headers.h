// What the generic algorithms use from outside the kernels: plain code and data,
// included by each target's file before it opens its region.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "output_plan.h"
#include "writers/kernels/decimal16_compaction.h"
#include "writers/kernels/decimal32_compaction.h"
#include "writers/kernels/decimal8_compaction.h"
#include "writers/kernels/fixed_width_pattern.h"
#include "writers/kernels/hex32_compaction.h"
#include "writers/kernels/kernel_list.h"
#include "writers/kernels/permute_patterns.h"
#include "writers/kernels/short_hex_compaction.h"
#include "writers/kernels/target_region.h"
#include "writers/output_buffer.h"
#include "writers/value_rows.h"
#include "writers/value_stream.h"
#include "writers/value_tables.h"
