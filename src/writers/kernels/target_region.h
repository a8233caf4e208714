// Compiles the functions that follow for a chosen instruction set, without compiler flags for the
// file: the rest of the build stays portable and a kernel runs only after the dispatcher has found
// its tier. Everything a region defines has internal linkage but the target's list of kernels
// (target::kernels), data that holds no inline code, so that no inline copy built for the region
// can stand in for a portable one elsewhere.
#pragma once

#define TOLVO_PRAGMA(text) _Pragma(#text)

#if defined(__clang__)
#define TOLVO_TARGET_REGION(features) \
    TOLVO_PRAGMA(clang attribute push(__attribute__((target(features))), apply_to = function))
#define TOLVO_END_TARGET_REGION TOLVO_PRAGMA(clang attribute pop)
#else
#define TOLVO_TARGET_REGION(features) TOLVO_PRAGMA(GCC push_options) TOLVO_PRAGMA(GCC target(features))
#define TOLVO_END_TARGET_REGION TOLVO_PRAGMA(GCC pop_options)
#endif
