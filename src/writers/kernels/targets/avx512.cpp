// The algorithms built for AVX-512 (F, BW, VL, VBMI, VBMI2): those its byte permutes and compresses
// make faster; every other form stays on AVX2, whose tier this one includes.
#include <immintrin.h>

#include "writers/kernels/target_dependencies.h"
#define TOLVO_TARGET_FILE  // the headers below come here in order, not by their own includes

TOLVO_TARGET_REGION("avx2,bmi2,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2")
namespace avx512 {
namespace {
#include "writers/kernels/avx512/avx512_ops.h"
#include "writers/kernels/generic/row_position.h"
#include "writers/kernels/avx512/templated_hex.h"
#include "writers/kernels/avx512/compressed_decimal8.h"
}  // namespace
TOLVO_DEFINE_KERNELS(avx512)
}  // namespace avx512
TOLVO_END_TARGET_REGION
