// The x86 kernels, each defined in its own file under its target region.
#pragma once

#include "writers/kernels/kernel_dispatch.h"

// 8- and 16-bit zero-filled hexadecimal, in any notation: C, "$", "0x", "0..h".
extern const row_kernel ssse3_fixed_width_hex_kernel;

// 32-bit hexadecimal in C, "0x%04x" with its 4 to 8 digits: four values per step.
extern const row_kernel ssse3_c_hex32_kernel;

// 32-bit hexadecimal in C: eight values per step, each squeezed by its digit count.
extern const row_kernel avx2_c_hex32_kernel;

// 8-bit decimal, C and assembler: eight values per step.
extern const row_kernel ssse3_decimal8_kernel;

// 8-bit decimal, C and assembler: sixteen values per step.
extern const row_kernel avx2_decimal8_kernel;

// 8- and 16-bit assembler hexadecimal without leading zeros, every notation:
// eight values per step.
extern const row_kernel ssse3_short_hex_kernel;

// The same, sixteen values per step.
extern const row_kernel avx2_short_hex_kernel;

// 16-bit decimal, C and assembler: eight values per step.
extern const row_kernel ssse3_decimal16_kernel;

// 16-bit decimal, C and assembler: sixteen values per step.
extern const row_kernel avx2_decimal16_kernel;

// 32-bit signed decimal in C: eight values per step, each squeezed by its sign
// and digit count.
extern const row_kernel avx2_c_decimal32_kernel;
