// The plain code and data a target's algorithms use, compiled outside every
// target region: each target's file includes this before it opens its region.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "output_plan.h"
#include "writers/kernels/avx512_rules.h"
#include "writers/kernels/decimal16_compaction.h"
#include "writers/kernels/decimal8_compaction.h"
#include "writers/kernels/fixed_width_pattern.h"
#include "writers/kernels/hex32_compaction.h"
#include "writers/kernels/kernel_list.h"
#include "writers/kernels/short_hex_compaction.h"
#include "writers/kernels/target_region.h"
#include "writers/shared/output_buffer.h"
#include "writers/shared/row_layout.h"
#include "writers/shared/value_stream.h"
#include "writers/shared/value_tables.h"
