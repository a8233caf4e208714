// Every algorithm, for a target's file to compile after its layer. The plain
// headers they use come first, outside every target region and namespace.
#pragma once

#include "writers/kernels/generic/row_loop.h"
#include "writers/kernels/generic/fixed_width_hex.h"
#include "writers/kernels/generic/decimal8.h"
#include "writers/kernels/generic/decimal16.h"
#include "writers/kernels/generic/short_hex.h"
#include "writers/kernels/generic/hex32.h"
#include "writers/kernels/generic/decimal32.h"
