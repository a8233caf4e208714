// The algorithms built for SSSE3, one 16-byte lane a step: those that need no 32-bit multiply.
#include <immintrin.h>

#include "writers/kernels/target_dependencies.h"
#define TOLVO_TARGET_FILE  // the headers below come here in order, not by their own includes

TOLVO_TARGET_REGION("ssse3")
namespace ssse3 {
namespace {
#include "writers/kernels/layer/x86_lanes.h"
#include "writers/kernels/layer/ssse3_ops.h"
#include "writers/kernels/layer/x86_squeeze_keys.h"
#include "writers/kernels/generic/16_bit_multiply_algorithms.h"
}  // namespace
TOLVO_DEFINE_KERNELS(ssse3)
}  // namespace ssse3
TOLVO_END_TARGET_REGION
