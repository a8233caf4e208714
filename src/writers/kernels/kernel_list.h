// The fast paths: the algorithms, the targets this build holds, and the one list of kernels the
// dispatcher and the tests read. Each algorithm is written once, in generic/, over the vector layer
// of each target in layer/ (AVX-512's in avx512/); each target's file in targets/ compiles its set
// under its own instruction set.
//
// Words used across the kernels, each with this one meaning:
// - block: what is read from or written to a file at once (the value stream's 128 KiB, the
//   output buffer's 256 KiB);
// - run: the values the stream hands out at once, up to max_run;
// - group: the input bytes of one value (group_size: 1, 2 or 4);
// - row: `columns` values and the break after them;
// - chunk: the values a kernel turns into text at once (4, 8 or 16);
// - lane: 16 bytes of a vector, or of text stored at once;
// - slot: the fixed place of one value's every possible byte before squeezing;
// - key: what a value's or a pair's digit counts choose from a table, read as the byte offset of
//   its entry;
// - squeeze: the texts of up to four values squeezed into the front of a lane by one shuffle,
//   with their commas;
// - piece: input bytes of part of a row made into text from one pattern (8 in fixed-width
//   hexadecimal, up to 32 in templated hexadecimal), and that text;
// - period: the rows after which a pattern repeats;
// - step: the values compressed 8-bit decimal lays out at once (60 or 56);
// - store: the 64 bytes of text an AVX-512 kernel makes with one permute and writes at once;
//   `wide` is such a vector, `narrow` half of one, `byte_mask` a bit for each of its bytes.
#pragma once

#include <span>
#include <vector>

struct output_plan;
struct row_layout;
struct output_buffer;
class value_stream;

// The targets of this architecture, lowest tier first; each tier includes the ones below it. CMake
// builds each target's file exactly when it defines the architecture's macro.
// TOLVO_ALGORITHMS_<target> names the algorithms a target builds, each with its rule
// <name>::serves and its writer write_<name>_rows.
#if TOLVO_X86_KERNELS
#define TOLVO_TARGETS(X) X(ssse3) X(avx2) X(avx512)
// 32-bit decimal needs 32-bit multiplies: SSSE3, which lacks them, ran it slower than the portable path.
#define TOLVO_ALGORITHMS_ssse3 TOLVO_16_BIT_MULTIPLY_ALGORITHMS
#define TOLVO_ALGORITHMS_avx2 TOLVO_LAYER_ALGORITHMS
// AVX-512 builds only the algorithms its permutes and compresses make at least 10% faster than
// AVX2's; every other form stays on the AVX2 kernels.
#define TOLVO_ALGORITHMS_avx512 TOLVO_AVX512_ALGORITHMS
#elif TOLVO_NEON_KERNELS
#define TOLVO_TARGETS(X) X(neon)
#define TOLVO_ALGORITHMS_neon TOLVO_LAYER_ALGORITHMS
#else
#define TOLVO_TARGETS(X)
#endif

// The sets, each algorithm with its title: those over the vector layer, by the
// widest multiply they need, both (TOLVO_LAYER_ALGORITHMS), and AVX-512's own.
#define TOLVO_16_BIT_MULTIPLY_ALGORITHMS(X, target)           \
    X(target, fixed_width_hex, "fixed-width hexadecimal")     \
    X(target, decimal8, "8-bit decimal")                      \
    X(target, decimal16, "16-bit decimal")                    \
    X(target, short_hex, "hexadecimal without leading zeros") \
    X(target, hex32, "32-bit C hexadecimal")
#define TOLVO_32_BIT_MULTIPLY_ALGORITHMS(X, target) X(target, decimal32, "32-bit C decimal")
#define TOLVO_LAYER_ALGORITHMS(X, target) \
    TOLVO_16_BIT_MULTIPLY_ALGORITHMS(X, target) TOLVO_32_BIT_MULTIPLY_ALGORITHMS(X, target)
#define TOLVO_AVX512_ALGORITHMS(X, target)                           \
    X(target, templated_hex, "fixed-width hexadecimal by templates") \
    X(target, compressed_decimal8, "8-bit decimal by compression")

#define TOLVO_TIER_OF(target) target,
enum class simd_tier { portable, TOLVO_TARGETS(TOLVO_TIER_OF) };

struct row_kernel {
    const char* name;
    simd_tier tier;
    // A direct rule on the plan: true when the kernel writes exactly what the
    // portable path writes for it.
    bool (*serves)(const output_plan& plan);
    // Writes every value of a stream that holds at least one, in the rows of `layout`, the plan's,
    // made once per run. By value: the kernel's own copy, which its char stores cannot alias.
    void (*write)(value_stream& values, output_buffer& out, const output_plan& plan, row_layout layout);
};

// Each target's kernels, one per algorithm it builds, in targets/<target>.cpp.
#define TOLVO_DECLARE_KERNELS(target)                 \
    namespace target {                                \
    extern const std::span<const row_kernel> kernels; \
    }
TOLVO_TARGETS(TOLVO_DECLARE_KERNELS)

// Defines a target's kernels, inside its namespace, from the algorithms its file compiles: constant
// data, so that no code of the target's region runs before the processor check chooses it.
#define TOLVO_KERNEL_OF(target, name, title) {#target " " title, simd_tier::target, name::serves, write_##name##_rows},
#define TOLVO_DEFINE_KERNELS(target)                                                            \
    constexpr row_kernel kernel_array[] = {TOLVO_ALGORITHMS_##target(TOLVO_KERNEL_OF, target)}; \
    constinit const std::span<const row_kernel> kernels = kernel_array;

const char* name_of(simd_tier tier);

// The highest tier that both this build and this processor have; the processor is
// asked once per run.
simd_tier supported_tier();

// Every tier up to supported_tier(), for tests that force each one.
std::vector<simd_tier> supported_tiers();

// The portable path as a kernel (portable/portable_rows.cpp): it serves every
// plan, on every processor, and is the reference every other kernel is tested against.
extern const row_kernel portable_kernel;

// Every kernel this build holds, highest tier first; the portable one last.
std::span<const row_kernel* const> row_kernels();

// The first kernel of the list at or below `tier` that serves `plan`: at worst the portable one.
const row_kernel& kernel_for(const output_plan& plan, simd_tier tier = supported_tier());
