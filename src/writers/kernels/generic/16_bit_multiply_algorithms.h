// The algorithms of TOLVO_16_BIT_MULTIPLY_ALGORITHMS and their row loop, for a target's file to
// include after its layer (and before decimal32.h, where it builds that too).
#pragma once

#include "writers/kernels/generic/row_position.h"
#include "writers/kernels/generic/row_loop.h"
#include "writers/kernels/generic/fixed_width_hex.h"
#include "writers/kernels/generic/decimal8.h"
#include "writers/kernels/generic/decimal16.h"
#include "writers/kernels/generic/short_hex.h"
#include "writers/kernels/generic/hex32.h"
