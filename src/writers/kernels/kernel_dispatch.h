// The fast paths: which kernels this build holds, which plans each serves, and
// which of them this processor may run. The portable writers are complete without
// them and are the reference every kernel is tested against.
#pragma once

#include <vector>

struct output_plan;
struct output_buffer;
class value_stream;

// What a kernel asks of the processor, in order: each tier includes the ones below.
enum class simd_tier { portable, ssse3, avx2 };

const char* name_of(simd_tier tier);

struct row_kernel {
    const char* name;
    simd_tier tier;
    // A direct rule on the plan: true when the kernel writes exactly what the
    // portable path writes for it.
    bool (*serves)(const output_plan& plan);
    // Writes every value of a stream that holds at least one, with the plan's rows.
    void (*write)(value_stream& values, output_buffer& out, const output_plan& plan);
};

// The highest tier that both this build and this processor have; the processor is
// asked once per run.
simd_tier supported_tier();

// Every kernel this build holds, highest tier first.
std::vector<const row_kernel*> built_row_kernels();

// Every tier up to supported_tier(), for tests that force each one.
std::vector<simd_tier> supported_tiers();

// The kernel of the highest tier at or below `tier` that serves `plan`, or null
// for the portable path.
const row_kernel* kernel_for(const output_plan& plan, simd_tier tier);
