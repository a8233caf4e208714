// The fast paths: the algorithms, the targets this build holds, and the one list
// of kernels the dispatcher and the tests read. Each algorithm is written once,
// in generic/, over the vector layer of each target in layer/; each target's
// file compiles them all under its own instruction set.
#pragma once

#include <span>
#include <vector>

struct output_plan;
struct row_layout;
struct output_buffer;
class value_stream;

// The targets of this architecture, lowest tier first, each with the algorithms
// it builds; each tier includes the ones below it. CMake builds each target's
// file exactly when it defines the architecture's macro. 32-bit decimal needs
// 32-bit multiplies: SSSE3, which lacks them, ran it slower than the portable path.
#if TOLVO_X86_KERNELS
#define TOLVO_TARGETS(X) \
    X(ssse3, TOLVO_ALGORITHMS_BUT_DECIMAL32) X(avx2, TOLVO_EVERY_ALGORITHM) X(avx512, TOLVO_AVX512_ALGORITHMS)
#elif TOLVO_NEON_KERNELS
#define TOLVO_TARGETS(X) X(neon, TOLVO_EVERY_ALGORITHM)
#else
#define TOLVO_TARGETS(X)
#endif

// The algorithms, each with its rule <name>::serves and its writer
// write_<name>_rows in generic/<name>.h.
#define TOLVO_ALGORITHMS_BUT_DECIMAL32(X, target)             \
    X(target, fixed_width_hex, "fixed-width hexadecimal")     \
    X(target, decimal8, "8-bit decimal")                      \
    X(target, decimal16, "16-bit decimal")                    \
    X(target, short_hex, "hexadecimal without leading zeros") \
    X(target, hex32, "32-bit C hexadecimal")
#define TOLVO_EVERY_ALGORITHM(X, target) \
    TOLVO_ALGORITHMS_BUT_DECIMAL32(X, target) X(target, decimal32, "32-bit C decimal")
// AVX-512 builds only the algorithms its byte permutes and compresses make at
// least 10% faster than AVX2's; every other form stays on the AVX2 kernels.
#define TOLVO_AVX512_ALGORITHMS(X, target)                           \
    X(target, templated_hex, "fixed-width hexadecimal by templates") \
    X(target, compressed_decimal8, "8-bit decimal by compression")

#define TOLVO_TIER_OF(target, algorithms) target,
enum class simd_tier { portable, TOLVO_TARGETS(TOLVO_TIER_OF) };

struct row_kernel {
    const char* name;
    simd_tier tier;
    // A direct rule on the plan: true when the kernel writes exactly what the
    // portable path writes for it.
    bool (*serves)(const output_plan& plan);
    // Writes every value of a stream that holds at least one, in the rows of
    // `layout`, the plan's, made once per run. By value: the kernel's own copy,
    // which its char stores cannot alias.
    void (*write)(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout);
};

// Each target's kernels, one per algorithm it builds, in <target>.cpp.
#define TOLVO_DECLARE_KERNELS(target, algorithms)     \
    namespace target {                                \
    extern const std::span<const row_kernel> kernels; \
    }
TOLVO_TARGETS(TOLVO_DECLARE_KERNELS)

// Defines a target's kernels, inside its namespace, from the algorithms compiled
// there that its line in TOLVO_TARGETS names. Only the target's own branch is
// instantiated, so no algorithm it leaves out is compiled for it.
#define TOLVO_KERNEL_OF(target, name, title) {#target " " title, simd_tier::target, name::serves, write_##name##_rows},
#define TOLVO_KERNELS_IF(target, algorithms)                                         \
    if constexpr (tier == simd_tier::target) {                                       \
        static constexpr row_kernel built[] = {algorithms(TOLVO_KERNEL_OF, target)}; \
        return built;                                                                \
    }
#define TOLVO_DEFINE_KERNELS(target)                                                           \
    template <simd_tier tier>                                                                  \
    std::span<const row_kernel> kernels_built() { TOLVO_TARGETS(TOLVO_KERNELS_IF) return {}; } \
    extern const std::span<const row_kernel> kernels = kernels_built<simd_tier::target>();

const char* name_of(simd_tier tier);

// The highest tier that both this build and this processor have; the processor is
// asked once per run.
simd_tier supported_tier();

// Every tier up to supported_tier(), for tests that force each one.
std::vector<simd_tier> supported_tiers();

// The portable path as a kernel: it serves every plan, on every processor, and is
// the reference every other kernel is tested against.
extern const row_kernel portable_kernel;
// Its writer, in portable_rows.cpp.
void write_portable_rows(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout);

// Every kernel this build holds, highest tier first; the portable one last.
std::span<const row_kernel* const> row_kernels();

// The first kernel of the list at or below `tier` that serves `plan`: at worst
// the portable one.
const row_kernel& kernel_for(const output_plan& plan, simd_tier tier = supported_tier());
