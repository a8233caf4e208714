// Every algorithm built for NEON: one 16-byte lane a step. NEON is part of every
// aarch64 processor, so the file needs no target region.
#include <arm_neon.h>

#include "writers/kernels/decimal32_compaction.h"
#include "writers/kernels/target_dependencies.h"
#define TOLVO_TARGET_FILE  // the headers below come here in order, not by their own includes

namespace neon {
namespace {
#include "writers/kernels/layer/neon_ops.h"
#include "writers/kernels/generic/16_bit_multiply_algorithms.h"
#include "writers/kernels/generic/decimal32.h"
}  // namespace
TOLVO_DEFINE_KERNELS(neon)
}  // namespace neon
