#pragma once
// Whether the pixel loops work four pixels at a time with SSE2 (the build option
// QUILBERY_SIMD, on by default); without it the scalar loops, which give the same
// pixels to the bit, do all of it.
#if defined(__SSE2__) && QUILBERY_SIMD
#define QUILBERY_SSE2 1
#endif
