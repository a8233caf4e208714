// The algorithms built for AVX-512 (F, BW, VL, VBMI, VBMI2): those its byte
// permutes and compresses make faster; every other form stays on AVX2, whose
// tier this one includes.
#include <immintrin.h>

#include "writers/kernels/plain_headers.h"
#define TOLVO_TARGET_FILE  // the headers below come here in order, not by their own includes

TOLVO_TARGET_REGION("avx2,bmi2,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2")
namespace avx512 {
namespace {
#include "writers/kernels/layer/x86_lanes.h"
#include "writers/kernels/layer/avx2_ops.h"
#include "writers/kernels/layer/avx512_ops.h"
#include "writers/kernels/generic/row_loop.h"
#include "writers/kernels/generic/templated_hex.h"
#include "writers/kernels/generic/compressed_decimal8.h"
}  // namespace
// Its own list: TOLVO_DEFINE_KERNELS would name the other targets' algorithms,
// which this file does not build.
const row_kernel kernel_array[] = {TOLVO_AVX512_ALGORITHMS(TOLVO_KERNEL_OF, avx512)};
extern const std::span<const row_kernel> kernels = kernel_array;
}  // namespace avx512
TOLVO_END_TARGET_REGION
