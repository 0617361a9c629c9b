#include "platform/sdl/composite.h"

#include <cstring>

namespace platform {

namespace {
constexpr uint32_t kAlpha = 0xFF000000u;

// x / 255 rounded, for x up to 255 * 255
inline uint32_t Div255(uint32_t x) {
  x += 127;
  return (x + 1 + (x >> 8)) >> 8;
}

// s over d by alpha a (1..254), each channel rounded once; d's alpha stays. Red and
// blue are worked out side by side in the two halves of one word.
inline uint32_t Over(uint32_t s, uint32_t d, uint32_t a) {
  uint32_t na = 255 - a;
  uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * na + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t g = ((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * na + 0x80;
  g = ((g + (g >> 8)) >> 8) & 0xFF;
  return (d & kAlpha) | rb | (g << 8);
}

// s's colour in place of d's; d's alpha stays
inline uint32_t Put(uint32_t s, uint32_t d) { return (d & kAlpha) | (s & ~kAlpha); }

inline uint32_t Tint(uint32_t s, uint32_t mr, uint32_t mg, uint32_t mb) {
  return (Div255(((s >> 16) & 0xFF) * mr) << 16) | (Div255(((s >> 8) & 0xFF) * mg) << 8) | Div255((s & 0xFF) * mb);
}
}  // namespace

void CompositeCopy(const uint32_t* src, int srcPitch, PixelArea dst, int w, int h, const CopyStyle& style) {
  if (w <= 0 || h <= 0) return;
  const uint32_t mr = style.mod >> 24, mg = (style.mod >> 16) & 0xFF, mb = (style.mod >> 8) & 0xFF,
                 ma = style.mod & 0xFF;
  const bool tinted = (mr & mg & mb) != 0xFF;
  if (style.blend && ma == 0) return;
  for (int y = 0; y < h; ++y) {
    const uint32_t* s = src + static_cast<long>(y) * srcPitch;
    uint32_t* d = dst.pixels + static_cast<long>(y) * dst.pitch;
    if (!style.blend) {
      // the pixels as they are (a solid picture's made opaque), as SDL copies them
      const uint32_t solid = style.sourceAlpha ? 0 : kAlpha;
      if (!tinted && !solid) std::memcpy(d, s, static_cast<size_t>(w) * 4);
      else if (!tinted) for (int x = 0; x < w; ++x) d[x] = s[x] | solid;
      else for (int x = 0; x < w; ++x) d[x] = (s[x] & kAlpha) | solid | Tint(s[x], mr, mg, mb);
      continue;
    }
    if (!tinted && ma == 0xFF) {
      if (!style.sourceAlpha) {
        for (int x = 0; x < w; ++x) d[x] = Put(s[x], d[x]);
        continue;
      }
      // most pixels of a sprite are either clear or solid
      for (int x = 0; x < w; ++x) {
        uint32_t p = s[x], a = p >> 24;
        if (a == 0) continue;
        d[x] = a == 0xFF ? Put(p, d[x]) : Over(p, d[x], a);
      }
      continue;
    }
    for (int x = 0; x < w; ++x) {
      uint32_t p = s[x];
      uint32_t a = style.sourceAlpha ? Div255((p >> 24) * ma) : ma;
      if (a == 0) continue;
      if (tinted) p = Tint(p, mr, mg, mb);
      d[x] = a == 0xFF ? Put(p, d[x]) : Over(p, d[x], a);
    }
  }
}

void CompositeFill(PixelArea dst, int w, int h, uint32_t rgba) {
  if (w <= 0 || h <= 0) return;
  uint32_t a = rgba & 0xFF;
  if (a == 0) return;
  uint32_t colour = (rgba >> 8) & 0xFFFFFF;
  for (int y = 0; y < h; ++y) {
    uint32_t* d = dst.pixels + static_cast<long>(y) * dst.pitch;
    if (a == 0xFF) {
      for (int x = 0; x < w; ++x) d[x] = Put(colour, d[x]);
    } else {
      for (int x = 0; x < w; ++x) d[x] = Over(colour, d[x], a);
    }
  }
}

}  // namespace platform
