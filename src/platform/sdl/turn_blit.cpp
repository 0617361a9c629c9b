#include "platform/sdl/turn_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sdl/simd.h"
#if defined(QUILBERY_SSE2)
#include <emmintrin.h>
#endif

namespace platform {

namespace {
constexpr int kFrac = 16;  // source positions are kept in 1/65536ths of a pixel
constexpr std::int64_t kOne = std::int64_t{1} << kFrac;
constexpr long kPrefetchMostPixels = 16384;  // 64 kB

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// The whole x of a row whose position p(x) = p0 + x * dp lies in [lo, hi).
void Span(std::int64_t p0, std::int64_t dp, std::int64_t lo, std::int64_t hi, std::int64_t& x0, std::int64_t& x1) {
  if (dp == 0) {
    if (p0 < lo || p0 >= hi) x1 = x0;  // nothing
    return;
  }
  std::int64_t from, to;
  if (dp > 0) {
    from = CeilDiv(lo - p0, dp);
    to = CeilDiv(hi - p0, dp);
  } else {
    from = FloorDiv(p0 - hi, -dp) + 1;
    to = FloorDiv(p0 - lo, -dp) + 1;
  }
  x0 = std::max(x0, from);
  x1 = std::min(x1, to);
}

// a and b mixed by f/256, two channels at a time
inline Uint32 Mix(Uint32 a, Uint32 b, Uint32 f) {
  Uint32 rb = (((a & 0xFF00FF) * (256 - f) + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
  Uint32 ag = (((a >> 8) & 0xFF00FF) * (256 - f) + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
  return rb | ag;
}

// the four nearest mixed by their weights: along x in each row, then the rows along y
inline Uint32 Bilinear(Uint32 a00, Uint32 a01, Uint32 a10, Uint32 a11, Uint32 wx, Uint32 wy) {
#if defined(QUILBERY_SSE2)
  // Mix's sums, a channel to a 16-bit lane (at most 255 * 256): the same pixels
  const __m128i zero = _mm_setzero_si128();
  const __m128i fx = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - wx)), _mm_set1_epi16(static_cast<short>(wx)));
  __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a00)),
                                                                     _mm_cvtsi32_si128(static_cast<int>(a01))), zero), fx);
  __m128i bottom = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a10)),
                                                                        _mm_cvtsi32_si128(static_cast<int>(a11))), zero), fx);
  top = _mm_srli_epi16(_mm_add_epi16(top, _mm_srli_si128(top, 8)), 8);
  bottom = _mm_srli_epi16(_mm_add_epi16(bottom, _mm_srli_si128(bottom, 8)), 8);
  const __m128i fy = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - wy)), _mm_set1_epi16(static_cast<short>(wy)));
  __m128i v = _mm_mullo_epi16(_mm_unpacklo_epi64(top, bottom), fy);
  v = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_si128(v, 8)), 8);
  return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(v, zero)));
#else
  if (a00 == a01 && a10 == a11 && a00 == a10) return a00;  // most of the rest is flat colour
  return Mix(Mix(a00, a01, wx), Mix(a10, a11, wx), wy);
#endif
}

inline Uint32 Modulate(Uint32 p, Uint32 rgba) {
  Uint32 r = ((p >> 16) & 0xFF) * (rgba >> 24) / 255, g = ((p >> 8) & 0xFF) * ((rgba >> 16) & 0xFF) / 255;
  Uint32 b = (p & 0xFF) * ((rgba >> 8) & 0xFF) / 255, a = (p >> 24) * (rgba & 0xFF) / 255;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

#if defined(QUILBERY_SSE2)
// The four nearest source pixels of four output pixels side by side, and their weights.
struct Four {
  Uint32 a00[4], a01[4], a10[4], a11[4];
  Uint32 wx[4], wy[4];
};

// Output pixels i and i + 1 of f, a channel to a 16-bit lane: Bilinear's sums, then
// Modulate's and put's, so the same pixels to the bit as one at a time. `under` holds
// their target pixels widened; the alpha lanes come out meaningless (put keeps the
// target's).
inline __m128i TwoPixels(const Four& f, int i, __m128i under, __m128i mod, bool modulated, bool blend) {
  const __m128i zero = _mm_setzero_si128(), whole = _mm_set1_epi16(256);
  auto pair = [&](const Uint32* v) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + i)), zero);
  };
  auto weights = [&](const Uint32* w) {
    return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(w[i])), _mm_set1_epi16(static_cast<short>(w[i + 1])));
  };
  const __m128i wx = weights(f.wx), wy = weights(f.wy);
  const __m128i nx = _mm_sub_epi16(whole, wx), ny = _mm_sub_epi16(whole, wy);
  __m128i top = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(pair(f.a00), nx), _mm_mullo_epi16(pair(f.a01), wx)), 8);
  __m128i bottom = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(pair(f.a10), nx), _mm_mullo_epi16(pair(f.a11), wx)), 8);
  __m128i p = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, ny), _mm_mullo_epi16(bottom, wy)), 8);
  if (modulated) {  // x / 255 rounded down, exact for x up to 255 * 255
    __m128i x = _mm_mullo_epi16(p, mod);
    p = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
  }
  if (!blend) return p;
  // put's weight, alpha + alpha / 128, in each lane of its pixel: 0 leaves the target
  // as it is and 256 replaces it, as put's two shortcuts do
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF);
  __m128i k = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, k), _mm_mullo_epi16(under, _mm_sub_epi16(whole, k))), 8);
}
#endif
}  // namespace

bool TurnBlitFormat(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

void DrawTurned(SDL_Surface* target, const SDL_Rect& clip, const TurnedDraw& d) {
  if (!d.pixels || d.src.w <= 0 || d.src.h <= 0 || d.dst.w <= 0 || d.dst.h <= 0) return;
  SDL_Rect out{0, 0, target->w, target->h}, area;
  if (!SDL_IntersectRect(&clip, &out, &area)) return;
  // Where the centre of output pixel (x, y) falls in the source, as u = u0 + x du_x +
  // y du_y (and v alike): the inverse of scaling the part to dst, mirroring it, and
  // turning it about dst's centre.
  double a = d.angle * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
  double cx = d.dst.x + d.dst.w / 2.0, cy = d.dst.y + d.dst.h / 2.0;
  {
    // only the rows and columns around the turned picture (a pixel more each side):
    // a clip wider than it has nothing to work out beyond
    double ex = std::abs(d.dst.w / 2.0 * c) + std::abs(d.dst.h / 2.0 * s);
    double ey = std::abs(d.dst.w / 2.0 * s) + std::abs(d.dst.h / 2.0 * c);
    SDL_Rect around{static_cast<int>(std::floor(cx - ex)) - 1, static_cast<int>(std::floor(cy - ey)) - 1, 0, 0};
    around.w = static_cast<int>(std::ceil(cx + ex)) + 2 - around.x;
    around.h = static_cast<int>(std::ceil(cy + ey)) + 2 - around.y;
    if (!SDL_IntersectRect(&area, &around, &area)) return;
  }
  double kx = d.src.w / static_cast<double>(d.dst.w), ky = d.src.h / static_cast<double>(d.dst.h);
  double fx = d.flipX ? -1 : 1, fy = d.flipY ? -1 : 1;
  auto at = [&](double px, double py, double& u, double& v) {
    double dx = px - cx, dy = py - cy;
    double lx = dx * c + dy * s, ly = -dx * s + dy * c;  // turned back
    u = d.src.x + (fx * lx + d.dst.w / 2.0) * kx;
    v = d.src.y + (fy * ly + d.dst.h / 2.0) * ky;
  };
  double u00, v00, u10, v10, u01, v01;
  at(0.5, 0.5, u00, v00);
  at(1.5, 0.5, u10, v10);
  at(0.5, 1.5, u01, v01);
  auto fixed = [](double x) { return static_cast<std::int64_t>(std::llround(x * kOne)); };
  const std::int64_t u0 = fixed(u00), v0 = fixed(v00);
  const std::int64_t dux = fixed(u10 - u00), dvx = fixed(v10 - v00), duy = fixed(u01 - u00), dvy = fixed(v01 - v00);
  const std::int64_t uLo = std::int64_t{d.src.x} << kFrac, uHi = std::int64_t{d.src.x + d.src.w} << kFrac;
  const std::int64_t vLo = std::int64_t{d.src.y} << kFrac, vHi = std::int64_t{d.src.y + d.src.h} << kFrac;
  const int lastX = d.src.x + d.src.w - 1, lastY = d.src.y + d.src.h - 1;
  const Uint32 fill = d.solid ? 0xFF000000u : 0;
  const bool plainColour = d.color == 0xFFFFFFFF;
  const auto* base = static_cast<const Uint8*>(d.pixels);
  // the sampled colour p laid on the target pixel
  auto put = [&](Uint32& to, Uint32 p) {
    if (!plainColour) p = Modulate(p, d.color);
    Uint32 under = to;
    if (!d.blend) {
      to = (p & 0xFFFFFF) | (under & 0xFF000000);
      return;
    }
    Uint32 alpha = p >> 24;
    if (alpha == 0) return;
    if (alpha == 255) {  // what the blend below gives for a solid pixel
      to = (p & 0xFFFFFF) | (under & 0xFF000000);
      return;
    }
    Uint32 k = alpha + (alpha >> 7);  // 0..256
    Uint32 rb = (((p & 0xFF00FF) * k + (under & 0xFF00FF) * (256 - k)) >> 8) & 0xFF00FF;
    Uint32 g = (((p & 0xFF00) * k + (under & 0xFF00) * (256 - k)) >> 8) & 0xFF00;
    to = rb | g | (under & 0xFF000000);
  };
  // A mirrored or half-turned picture at its own size on whole pixels (a fish flying
  // the other way) puts every pixel centre on a source pixel's centre: the mix of the
  // four nearest gives that one pixel alone (its weights are 256 and 0), so it is read
  // alone, the same pixels for a quarter of the reads.
  auto whole = [](std::int64_t x) { return (x & (kOne - 1)) == 0; };
  const bool onCentres = whole(u0 - kOne / 2) && whole(v0 - kOne / 2) && whole(dux) && whole(dvx) && whole(duy) &&
                         whole(dvy);
  // A turned picture is read across its rows, a pixel or two from each: the lines of
  // a picture not touched since the last frame (most, after the frame's sleep) would
  // come from memory one after another as each is met. Asked for all at once, they
  // come side by side. Only the part the clip reads (a redrawn tile reads a few lines;
  // asking for the whole picture for each tile cost more than the tile's pixels), and
  // only when that is small enough to stay in the cache meanwhile.
  {
    std::int64_t uMin = INT64_MAX, uMax = INT64_MIN, vMin = INT64_MAX, vMax = INT64_MIN;
    for (int cy2 : {area.y, area.y + area.h}) {
      for (int cx2 : {area.x, area.x + area.w}) {
        std::int64_t u = u0 + cx2 * dux + cy2 * duy, v = v0 + cx2 * dvx + cy2 * dvy;
        uMin = std::min(uMin, u);
        uMax = std::max(uMax, u);
        vMin = std::min(vMin, v);
        vMax = std::max(vMax, v);
      }
    }
    auto inside = [](std::int64_t p, int lo, int hi) {
      return static_cast<int>(std::clamp<std::int64_t>(p >> kFrac, lo, hi));
    };
    const int px0 = inside(uMin - kOne, d.src.x, lastX), px1 = inside(uMax + kOne, d.src.x, lastX);
    const int py0 = inside(vMin - kOne, d.src.y, lastY), py1 = inside(vMax + kOne, d.src.y, lastY);
    if (static_cast<long>(px1 - px0 + 1) * (py1 - py0 + 1) <= kPrefetchMostPixels) {
      for (int y = py0; y <= py1; ++y) {
        const Uint8* line = base + static_cast<long>(y) * d.pitch + px0 * 4;
        for (int k = 0; k < (px1 - px0 + 1) * 4; k += 64) __builtin_prefetch(line + k);
        __builtin_prefetch(line + (px1 - px0 + 1) * 4 - 1);
      }
    }
  }
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::int64_t ur = u0 + y * duy, vr = v0 + y * dvy;
    // the pixels of this row whose centres fall inside the part
    std::int64_t x0 = area.x, x1 = area.x + area.w;
    Span(ur, dux, uLo, uHi, x0, x1);
    Span(vr, dvx, vLo, vHi, x0, x1);
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    // between the four nearest source pixels, their centres half a pixel in (stepped
    // along the row in whole numbers, so each pixel's position is the same however
    // the row is cut)
    std::int64_t us = ur + x0 * dux - kOne / 2 - dux, vs = vr + x0 * dvx - kOne / 2 - dvx;
    if (onCentres) {
      for (std::int64_t x = x0; x < x1; ++x) {
        us += dux;
        vs += dvx;
        Uint32 p = reinterpret_cast<const Uint32*>(base + (vs >> kFrac) * d.pitch)[us >> kFrac] | fill;
        if ((p >> 24) == 0 && d.blend) continue;
        put(row[x], p);
      }
      continue;
    }
    std::int64_t x = x0;
#if defined(QUILBERY_SSE2)
    // four at a time: the reads one by one, the arithmetic side by side
    const __m128i mod = _mm_set_epi16(static_cast<short>(d.color & 0xFF), static_cast<short>(d.color >> 24),
                                      static_cast<short>((d.color >> 16) & 0xFF), static_cast<short>((d.color >> 8) & 0xFF),
                                      static_cast<short>(d.color & 0xFF), static_cast<short>(d.color >> 24),
                                      static_cast<short>((d.color >> 16) & 0xFF), static_cast<short>((d.color >> 8) & 0xFF));
    for (; x + 4 <= x1; x += 4) {
      Four f;
      Uint32 any = 0;
      for (int k = 0; k < 4; ++k) {
        us += dux;
        vs += dvx;
        int sx = static_cast<int>(us >> kFrac), sy = static_cast<int>(vs >> kFrac);
        f.wx[k] = static_cast<Uint32>(us >> (kFrac - 8)) & 0xFF;
        f.wy[k] = static_cast<Uint32>(vs >> (kFrac - 8)) & 0xFF;
        int sx0 = std::clamp(sx, d.src.x, lastX), sx1 = std::clamp(sx + 1, d.src.x, lastX);
        int sy0 = std::clamp(sy, d.src.y, lastY), sy1 = std::clamp(sy + 1, d.src.y, lastY);
        const Uint32* r0 = reinterpret_cast<const Uint32*>(base + sy0 * d.pitch);
        const Uint32* r1 = reinterpret_cast<const Uint32*>(base + sy1 * d.pitch);
        f.a00[k] = r0[sx0] | fill;
        f.a01[k] = r0[sx1] | fill;
        f.a10[k] = r1[sx0] | fill;
        f.a11[k] = r1[sx1] | fill;
        any |= f.a00[k] | f.a01[k] | f.a10[k] | f.a11[k];
      }
      if ((any >> 24) == 0 && d.blend) continue;  // all four clear
      auto* to = reinterpret_cast<__m128i*>(row + x);
      const __m128i under = _mm_loadu_si128(to), zero = _mm_setzero_si128();
      __m128i lo = TwoPixels(f, 0, _mm_unpacklo_epi8(under, zero), mod, !plainColour, d.blend);
      __m128i hi = TwoPixels(f, 2, _mm_unpackhi_epi8(under, zero), mod, !plainColour, d.blend);
      const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
      _mm_storeu_si128(to, _mm_or_si128(_mm_andnot_si128(alpha, _mm_packus_epi16(lo, hi)), _mm_and_si128(alpha, under)));
    }
#endif
    for (; x < x1; ++x) {
      us += dux;
      vs += dvx;
      int sx = static_cast<int>(us >> kFrac), sy = static_cast<int>(vs >> kFrac);
      Uint32 wx = static_cast<Uint32>(us >> (kFrac - 8)) & 0xFF, wy = static_cast<Uint32>(vs >> (kFrac - 8)) & 0xFF;
      int sx0 = std::clamp(sx, d.src.x, lastX), sx1 = std::clamp(sx + 1, d.src.x, lastX);
      int sy0 = std::clamp(sy, d.src.y, lastY), sy1 = std::clamp(sy + 1, d.src.y, lastY);
      const Uint32* r0 = reinterpret_cast<const Uint32*>(base + sy0 * d.pitch);
      const Uint32* r1 = reinterpret_cast<const Uint32*>(base + sy1 * d.pitch);
      Uint32 a00 = r0[sx0] | fill, a01 = r0[sx1] | fill, a10 = r1[sx0] | fill, a11 = r1[sx1] | fill;
      // most of a turned picture's square is clear
      if (((a00 | a01 | a10 | a11) >> 24) == 0 && d.blend) continue;
      put(row[x], Bilinear(a00, a01, a10, a11, wx, wy));
    }
  }
}

}  // namespace platform
