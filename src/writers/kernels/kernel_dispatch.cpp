// The processor check and the kernels it may choose, together: the one list,
// read by the run and by the tests.
#include <algorithm>
#include <vector>

#include "writers/kernels/kernel_list.h"

namespace {

// The highest tier this processor has, of those this build holds.
simd_tier processor_tier() {
#if TOLVO_X86_KERNELS
    __builtin_cpu_init();
    // The AVX2 kernels also use the bit instructions that came with it.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt")) {
        // These also check that the operating system saves the opmask and every vector register.
        const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
                            __builtin_cpu_supports("avx512vbmi2");
        return avx512 ? simd_tier::avx512 : simd_tier::avx2;
    }
    if (__builtin_cpu_supports("ssse3")) return simd_tier::ssse3;
#elif TOLVO_NEON_KERNELS
    return simd_tier::neon;  // part of every aarch64 processor
#endif
    return simd_tier::portable;
}

#define TOLVO_LAST_TIER(target) simd_tier::target,
// A build may be capped below what the processor has (TOLVO_MAX_TIER in CMake).
constexpr simd_tier highest_built_tier = std::max({simd_tier::portable, TOLVO_TARGETS(TOLVO_LAST_TIER)});
#ifndef TOLVO_MAX_TIER
#define TOLVO_MAX_TIER highest_built_tier
#endif

// Every kernel, highest tier first, the portable one last.
std::vector<const row_kernel*> make_list() {
    std::vector<const row_kernel*> list;
    for (int tier = static_cast<int>(highest_built_tier); tier > 0; --tier) {
#define TOLVO_LIST_KERNELS(target)                   \
    if (tier == static_cast<int>(simd_tier::target)) \
        for (const row_kernel& kernel : target::kernels) list.push_back(&kernel);
        TOLVO_TARGETS(TOLVO_LIST_KERNELS)
    }
    list.push_back(&portable_kernel);
    return list;
}

}  // namespace

const char* name_of([[maybe_unused]] simd_tier tier) {  // unused when no target is built
#define TOLVO_NAME_OF(target) \
    if (tier == simd_tier::target) return #target;
    TOLVO_TARGETS(TOLVO_NAME_OF)
    return "portable";
}

simd_tier supported_tier() {
    static const simd_tier tier = std::min(processor_tier(), TOLVO_MAX_TIER);
    return tier;
}

std::vector<simd_tier> supported_tiers() {
    std::vector<simd_tier> tiers;
    for (int tier = 0; tier <= static_cast<int>(supported_tier()); ++tier)
        tiers.push_back(static_cast<simd_tier>(tier));
    return tiers;
}

std::span<const row_kernel* const> row_kernels() {
    static const std::vector<const row_kernel*> kernels = make_list();
    return kernels;
}

const row_kernel& kernel_for(const output_plan& plan, simd_tier tier) {
    for (const row_kernel* kernel : row_kernels()) {
        if (kernel->tier <= tier && kernel->serves(plan)) return *kernel;
    }
    return portable_kernel;  // not reached: it serves every plan
}
