#pragma once
// The software window's pixels, composed on the CPU: copies (replacing or blended,
// with colour and alpha modulation) and translucent fills, on 32-bit pixels whose
// top byte is alpha (ARGB) or unused (XRGB).
//
// SDL's own software blitter takes a slow path for every modulated copy and chooses
// its blitter again each time a picture's modulation changes (every particle has a
// colour of its own), which made a few hundred blended pixels cost more than the
// whole still background. These loops cost the same for all of them. A pixel comes
// out as SDL's blend would make it (within one step of 255 for rounding): the
// source's colour times the modulation, laid over by its alpha times the modulation.
#include <cstdint>

namespace platform {

// An area of pixels: its first pixel and the distance from a row to the next.
struct PixelArea {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
};

struct CopyStyle {
  uint32_t mod = 0xFFFFFFFFu;  // RGBA multipliers; 0xFF each is none
  bool blend = true;           // false: the copy replaces what is there
  bool sourceAlpha = true;     // false: the source's top byte is not alpha (XRGB)
};

// Copies w x h pixels from src (pitch in pixels) onto dst. A blended copy keeps the
// top byte of dst (as the turned blit does; frames start from an opaque fill); one
// that replaces takes the source's, solid (0xFF) for a source without alpha.
void CompositeCopy(const uint32_t* src, int srcPitch, PixelArea dst, int w, int h, const CopyStyle& style);

// Lays the colour rgba (RGBA) over w x h pixels of dst, blended by its alpha (an
// alpha of 0xFF replaces them).
void CompositeFill(PixelArea dst, int w, int h, uint32_t rgba);

// The two above in one pass, row by row: src copied onto dst as it is (never blended,
// unmodulated), then rgba laid over it; the same pixels as the copy then the fill (a
// dimmed field under the result's panel, redrawn where a spark moved).
void CompositeCopyFill(const uint32_t* src, int srcPitch, PixelArea dst, int w, int h, bool sourceAlpha,
                       uint32_t rgba);

}  // namespace platform
