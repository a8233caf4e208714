#include "writers/kernels/kernel_dispatch.h"

#include <algorithm>
#include <initializer_list>

#if TOLVO_X86_KERNELS
#include "writers/kernels/x86_kernels.h"
#endif

namespace {

// Highest tier first. The list holds only what this build compiled: CMake builds
// the kernel files exactly when it defines TOLVO_X86_KERNELS.
const std::initializer_list<const row_kernel*> built_kernels = {
#if TOLVO_X86_KERNELS
    &avx2_decimal8_kernel,
    &ssse3_decimal8_kernel,
    &avx2_decimal16_kernel,
    &ssse3_decimal16_kernel,
    &ssse3_fixed_width_hex_kernel,
    &avx2_short_hex_kernel,
    &ssse3_short_hex_kernel,
    &avx2_c_hex32_kernel,
    &avx2_c_decimal32_kernel,
    &ssse3_c_hex32_kernel,
#endif
};

simd_tier processor_tier() {
#if TOLVO_X86_KERNELS
    __builtin_cpu_init();
    // The AVX2 kernels also use the bit instructions that came with it.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt")) {
        return simd_tier::avx2;
    }
    if (__builtin_cpu_supports("ssse3")) return simd_tier::ssse3;
#endif
    return simd_tier::portable;
}

#ifndef TOLVO_MAX_TIER
#define TOLVO_MAX_TIER simd_tier::avx2
#endif

}  // namespace

const char* name_of(simd_tier tier) {
    switch (tier) {
        case simd_tier::portable: return "portable";
        case simd_tier::ssse3: return "ssse3";
        case simd_tier::avx2: return "avx2";
    }
    return "?";
}

simd_tier supported_tier() {
    // A build may be capped below what the processor has (TOLVO_MAX_TIER in CMake).
    static const simd_tier tier = std::min(processor_tier(), TOLVO_MAX_TIER);
    return tier;
}

std::vector<simd_tier> supported_tiers() {
    std::vector<simd_tier> tiers;
    for (simd_tier tier : {simd_tier::portable, simd_tier::ssse3, simd_tier::avx2}) {
        if (tier <= supported_tier()) tiers.push_back(tier);
    }
    return tiers;
}

std::vector<const row_kernel*> built_row_kernels() { return built_kernels; }

const row_kernel* kernel_for(const output_plan& plan, simd_tier tier) {
    for (const row_kernel* kernel : built_kernels) {
        if (kernel->tier <= tier && kernel->serves(plan)) return kernel;
    }
    return nullptr;
}
