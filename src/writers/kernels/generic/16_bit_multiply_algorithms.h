// The algorithms of TOLVO_16_BIT_MULTIPLY_ALGORITHMS and the row loop they share,
// for a target's file to compile after its layer; a target that also builds
// decimal32 includes it after these. The plain headers they use come first,
// outside every target region and namespace.
#pragma once

#include "writers/kernels/generic/row_position.h"
#include "writers/kernels/generic/row_loop.h"
#include "writers/kernels/generic/fixed_width_hex.h"
#include "writers/kernels/generic/decimal8.h"
#include "writers/kernels/generic/decimal16.h"
#include "writers/kernels/generic/short_hex.h"
#include "writers/kernels/generic/hex32.h"
