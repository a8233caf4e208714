// Every algorithm over the vector layer, built for AVX2: two 16-byte lanes a step. The tier also asks
// for BMI2 and POPCNT, which came with it.
#include <immintrin.h>

#include "writers/kernels/decimal32_compaction.h"
#include "writers/kernels/target_dependencies.h"
#define TOLVO_TARGET_FILE  // the headers below come here in order, not by their own includes

TOLVO_TARGET_REGION("avx2,bmi2,popcnt")
namespace avx2 {
namespace {
#include "writers/kernels/layer/x86_lanes.h"
#include "writers/kernels/layer/avx2_ops.h"
#include "writers/kernels/layer/x86_squeeze_keys.h"
#include "writers/kernels/generic/16_bit_multiply_algorithms.h"
#include "writers/kernels/generic/decimal32.h"
}  // namespace
TOLVO_DEFINE_KERNELS(avx2)
}  // namespace avx2
TOLVO_END_TARGET_REGION
