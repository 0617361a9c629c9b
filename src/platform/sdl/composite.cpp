#include "platform/sdl/composite.h"

#include <cstdlib>
#include <cstring>

#include "platform/sdl/simd.h"
#if defined(QUILBERY_SSE2)
#include <emmintrin.h>
#endif
// Where the compiler can build for AVX2 beside the baseline, the loops also run eight
// pixels at a time on a processor that has it (asked once at run time).
#if defined(QUILBERY_SSE2) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUILBERY_AVX2 1
#include <immintrin.h>
#define QUILBERY_AVX2_FN __attribute__((target("avx2")))
#endif

namespace platform {

namespace {
constexpr uint32_t kAlpha = 0xFF000000u;
constexpr int kAhead = 4;  // rows asked for ahead of the one copied

// The rows kAhead below s and d, w pixels of each, asked for before they are reached.
inline void AskAhead(const uint32_t* s, int srcPitch, uint32_t* d, int dstPitch, int w) {
  const uint32_t* sa = s + static_cast<long>(kAhead) * srcPitch;
  uint32_t* da = d + static_cast<long>(kAhead) * dstPitch;
  for (int k = 0; k < w; k += 16) {
    __builtin_prefetch(sa + k);
    __builtin_prefetch(da + k, 1);
  }
  __builtin_prefetch(sa + w - 1);
  __builtin_prefetch(da + w - 1, 1);
}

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
#if defined(QUILBERY_SSE2)
// The loops above four pixels at a time, in 16-bit lanes: the same sums per channel,
// so the same pixels to the bit (the tests draw a row whole and a pixel at a time).

// x / 255 rounded, as Div255, for each 16-bit lane
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(127));
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// each pixel's alpha (low byte of its 32-bit lane, the rest 0) over its four channels
inline __m128i SpreadLow(__m128i a) {
  __m128i a16 = _mm_packs_epi32(a, a);
  return _mm_unpacklo_epi32(_mm_unpacklo_epi16(a16, a16), _mm_unpacklo_epi16(a16, a16));
}
inline __m128i SpreadHigh(__m128i a) {
  __m128i a16 = _mm_packs_epi32(a, a);
  return _mm_unpackhi_epi32(_mm_unpacklo_epi16(a16, a16), _mm_unpacklo_epi16(a16, a16));
}

// Over for two pixels' channels s, d by alphas a (16-bit lanes)
inline __m128i Over2(__m128i s, __m128i d, __m128i a) {
  __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))),
                            _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Over for four pixels: s over d by a (each pixel's alpha in the low byte of its lane);
// d's alpha stays. Over is exact at alphas 0 and 255 too, so no pixel is told apart.
inline __m128i Over4(__m128i s, __m128i d, __m128i a) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = Over2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), SpreadLow(a));
  __m128i hi = Over2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), SpreadHigh(a));
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(kAlpha));
  return _mm_or_si128(_mm_andnot_si128(alpha, _mm_packus_epi16(lo, hi)), _mm_and_si128(alpha, d));
}

// Tint for four pixels; m holds the multipliers as 16-bit lanes (b, g, r, 0) twice
inline __m128i Tint4(__m128i s, __m128i m) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), m));
  __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), m));
  return _mm_packus_epi16(lo, hi);
}

// The blended copy of one row, four pixels at a time; returns how many it did (the
// rest, fewer than four, are left to the plain loop).
int BlendRow4(const uint32_t* s, uint32_t* d, int w, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma, bool tinted,
              bool sourceAlpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i m = _mm_set_epi16(0, static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb), 0,
                                  static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb));
  const __m128i ma32 = _mm_set1_epi32(static_cast<int>(ma));
  const bool plain = !tinted && ma == 0xFF && sourceAlpha;
  int x = 0;
  for (; x + 4 <= w; x += 4) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    __m128i a = _mm_srli_epi32(p, 24);
    if (!sourceAlpha) {
      a = ma32;
    } else if (ma != 0xFF) {
      // Div255(alpha * ma), in the low half of each 32-bit lane
      a = _mm_and_si128(Div255x8(_mm_mullo_epi16(a, ma32)), _mm_set1_epi32(0xFF));
    }
    int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
    if (clear == 0xFFFF) continue;  // the usual clear corners of a sprite
    __m128i* to = reinterpret_cast<__m128i*>(d + x);
    __m128i under = _mm_loadu_si128(to);
    if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(0xFF))) == 0xFFFF) {
      const __m128i alpha = _mm_set1_epi32(static_cast<int>(kAlpha));
      _mm_storeu_si128(to, _mm_or_si128(_mm_andnot_si128(alpha, p), _mm_and_si128(alpha, under)));
      continue;
    }
    if (tinted) p = Tint4(p, m);
    _mm_storeu_si128(to, Over4(p, under, a));
  }
  return x;
}
#endif

#if defined(QUILBERY_AVX2)
// The same loops eight pixels at a time: each 128-bit half of a register works as the
// four-pixel loop's register does (AVX2's unpacks and packs keep to their half), so
// the sums and the pixels are the same to the bit.
// QUILBERY_NO_AVX2 in the environment keeps to the four-pixel loops: the tests run the
// drawing references both ways, since a machine with AVX2 would never reach those.
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") && std::getenv("QUILBERY_NO_AVX2") == nullptr;
  return has;
}

QUILBERY_AVX2_FN inline __m256i Div255x16(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(127));
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

QUILBERY_AVX2_FN inline __m256i SpreadLow8(__m256i a) {
  __m256i a16 = _mm256_packs_epi32(a, a);
  return _mm256_unpacklo_epi32(_mm256_unpacklo_epi16(a16, a16), _mm256_unpacklo_epi16(a16, a16));
}
QUILBERY_AVX2_FN inline __m256i SpreadHigh8(__m256i a) {
  __m256i a16 = _mm256_packs_epi32(a, a);
  return _mm256_unpackhi_epi32(_mm256_unpacklo_epi16(a16, a16), _mm256_unpacklo_epi16(a16, a16));
}

QUILBERY_AVX2_FN inline __m256i Over2x2(__m256i s, __m256i d, __m256i a) {
  __m256i v = _mm256_add_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a))),
      _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

QUILBERY_AVX2_FN inline __m256i Over8(__m256i s, __m256i d, __m256i a) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i lo = Over2x2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), SpreadLow8(a));
  __m256i hi = Over2x2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), SpreadHigh8(a));
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(kAlpha));
  return _mm256_or_si256(_mm256_andnot_si256(alpha, _mm256_packus_epi16(lo, hi)), _mm256_and_si256(alpha, d));
}

QUILBERY_AVX2_FN inline __m256i Tint8(__m256i s, __m256i m) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), m));
  __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), m));
  return _mm256_packus_epi16(lo, hi);
}

// BlendRow4's step for eight pixels at s and d, or (Masked) for those of them whose
// lane in `mask` is set: the others are neither read nor written
struct Blend8 {
  __m256i m, ma32;
  uint32_t ma;
  bool tinted, sourceAlpha, plain;
  template <bool Masked>
  QUILBERY_AVX2_FN void Step(const uint32_t* s, uint32_t* d, __m256i mask) const {
    const __m256i zero = _mm256_setzero_si256(), solid = _mm256_set1_epi32(0xFF);
    __m256i p = Masked ? _mm256_maskload_epi32(reinterpret_cast<const int*>(s), mask)
                       : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    __m256i a = _mm256_srli_epi32(p, 24);
    if (!sourceAlpha) {
      a = ma32;
    } else if (ma != 0xFF) {
      a = _mm256_and_si256(Div255x16(_mm256_mullo_epi16(a, ma32)), solid);
    }
    if (static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero))) == 0xFFFFFFFFu) return;
    __m256i under = Masked ? _mm256_maskload_epi32(reinterpret_cast<const int*>(d), mask)
                           : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(kAlpha));
    __m256i out;
    if (plain && static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, solid))) == 0xFFFFFFFFu) {
      out = _mm256_or_si256(_mm256_andnot_si256(alpha, p), _mm256_and_si256(alpha, under));
    } else {
      if (tinted) p = Tint8(p, m);
      out = Over8(p, under, a);
    }
    if (Masked) _mm256_maskstore_epi32(reinterpret_cast<int*>(d), mask, out);
    else _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
  }
};

// BlendRow4 eight pixels at a time for w x h pixels, the last few of a row masked (each
// pixel is worked out alone, so the lanes left out change nothing)
QUILBERY_AVX2_FN void BlendRows8(const uint32_t* src, int srcPitch, PixelArea dst, int w, int h, uint32_t mr,
                                 uint32_t mg, uint32_t mb, uint32_t ma, bool tinted, bool sourceAlpha) {
  Blend8 b;
  b.m = _mm256_set_epi16(0, static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb), 0,
                         static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb), 0,
                         static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb), 0,
                         static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb));
  b.ma32 = _mm256_set1_epi32(static_cast<int>(ma));
  b.ma = ma;
  b.tinted = tinted;
  b.sourceAlpha = sourceAlpha;
  b.plain = !tinted && ma == 0xFF && sourceAlpha;
  const __m256i all = _mm256_set1_epi32(-1);
  const int whole = w & ~7;
  const __m256i last = _mm256_cmpgt_epi32(_mm256_set1_epi32(w - whole), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0));
  for (int y = 0; y < h; ++y) {
    const uint32_t* s = src + static_cast<long>(y) * srcPitch;
    uint32_t* d = dst.pixels + static_cast<long>(y) * dst.pitch;
    if (y + kAhead < h) AskAhead(s, srcPitch, d, dst.pitch, w);  // as CompositeCopy does
    for (int x = 0; x < whole; x += 8) b.Step<false>(s + x, d + x, all);
    if (whole < w) b.Step<true>(s + whole, d + whole, last);
  }
}
#endif

}  // namespace

void CompositeCopy(const uint32_t* src, int srcPitch, PixelArea dst, int w, int h, const CopyStyle& style) {
  if (w <= 0 || h <= 0) return;
  const uint32_t mr = style.mod >> 24, mg = (style.mod >> 16) & 0xFF, mb = (style.mod >> 8) & 0xFF,
                 ma = style.mod & 0xFF;
  const bool tinted = (mr & mg & mb) != 0xFF;
  if (style.blend && ma == 0) return;
#if defined(QUILBERY_AVX2)
  if (style.blend && (tinted || ma != 0xFF || style.sourceAlpha) && HasAvx2()) {
    BlendRows8(src, srcPitch, dst, w, h, mr, mg, mb, ma, tinted, style.sourceAlpha);
    return;
  }
#endif
  for (int y = 0; y < h; ++y) {
    const uint32_t* s = src + static_cast<long>(y) * srcPitch;
    uint32_t* d = dst.pixels + static_cast<long>(y) * dst.pitch;
    // A redrawn tile's rows lie a picture's pitch apart and are seldom in the cache
    // after the frame's sleep: the rows a few ahead are asked for while this one is
    // copied, so their lines come side by side rather than one after another.
    if (y + kAhead < h) AskAhead(s, srcPitch, d, dst.pitch, w);
    if (!style.blend) {
      // the pixels as they are (a solid picture's made opaque), as SDL copies them
      const uint32_t solid = style.sourceAlpha ? 0 : kAlpha;
      if (!tinted && !solid) std::memcpy(d, s, static_cast<size_t>(w) * 4);
      else if (!tinted) for (int x = 0; x < w; ++x) d[x] = s[x] | solid;
      else for (int x = 0; x < w; ++x) d[x] = (s[x] & kAlpha) | solid | Tint(s[x], mr, mg, mb);
      continue;
    }
    int x0 = 0;
#if defined(QUILBERY_SSE2)
    if (tinted || ma != 0xFF || style.sourceAlpha) x0 = BlendRow4(s, d, w, mr, mg, mb, ma, tinted, style.sourceAlpha);
#endif
    if (!tinted && ma == 0xFF) {
      if (!style.sourceAlpha) {
        for (int x = 0; x < w; ++x) d[x] = Put(s[x], d[x]);
        continue;
      }
      // most pixels of a sprite are either clear or solid
      for (int x = x0; x < w; ++x) {
        uint32_t p = s[x], a = p >> 24;
        if (a == 0) continue;
        d[x] = a == 0xFF ? Put(p, d[x]) : Over(p, d[x], a);
      }
      continue;
    }
    for (int x = x0; x < w; ++x) {
      uint32_t p = s[x];
      uint32_t a = style.sourceAlpha ? Div255((p >> 24) * ma) : ma;
      if (a == 0) continue;
      if (tinted) p = Tint(p, mr, mg, mb);
      d[x] = a == 0xFF ? Put(p, d[x]) : Over(p, d[x], a);
    }
  }
}

namespace {
#if defined(QUILBERY_AVX2)
// a fill's colour over the channels v (16-bit lanes): its share s * a + 128 plus v's
QUILBERY_AVX2_FN inline __m256i FillOver16(__m256i v, __m256i share, __m256i rest) {
  v = _mm256_add_epi16(share, _mm256_mullo_epi16(v, rest));
  return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

// FillRows' loop eight pixels at a time (share, rest and solid as it keeps them for
// four); returns how many it did
QUILBERY_AVX2_FN int FillRow8(uint32_t* d, int w, __m128i share4, __m128i rest4, __m128i solid4, bool solid) {
  const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(static_cast<int>(kAlpha));
  const __m256i share = _mm256_broadcastsi128_si256(share4), rest = _mm256_broadcastsi128_si256(rest4),
                colour = _mm256_broadcastsi128_si256(solid4);
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    auto* to = reinterpret_cast<__m256i*>(d + x);
    __m256i under = _mm256_loadu_si256(to);
    __m256i c = solid ? colour
                      : _mm256_packus_epi16(FillOver16(_mm256_unpacklo_epi8(under, zero), share, rest),
                                            FillOver16(_mm256_unpackhi_epi8(under, zero), share, rest));
    _mm256_storeu_si256(to, _mm256_or_si256(_mm256_andnot_si256(alpha, c), _mm256_and_si256(alpha, under)));
  }
  return x;
}

QUILBERY_AVX2_FN inline __m256i CopyFillStep(__m256i under, __m256i made, __m256i share, __m256i rest, __m256i colour,
                                             bool solidFill) {
  const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(static_cast<int>(kAlpha));
  under = _mm256_or_si256(under, made);
  __m256i c = solidFill ? colour
                        : _mm256_packus_epi16(FillOver16(_mm256_unpacklo_epi8(under, zero), share, rest),
                                              FillOver16(_mm256_unpackhi_epi8(under, zero), share, rest));
  return _mm256_or_si256(_mm256_andnot_si256(alpha, c), _mm256_and_si256(alpha, under));
}

// CompositeCopyFill's row eight pixels at a time: each source pixel (made solid by
// `solid` where it has no alpha) with the fill laid over it, as FillRow8 lays it over
// the pixel copied; the last few masked
QUILBERY_AVX2_FN void CopyFillRow8(const uint32_t* s, uint32_t* d, int w, uint32_t solid, __m128i share4, __m128i rest4,
                                   __m128i solid4, bool solidFill) {
  const __m256i share = _mm256_broadcastsi128_si256(share4), rest = _mm256_broadcastsi128_si256(rest4),
                colour = _mm256_broadcastsi128_si256(solid4), made = _mm256_set1_epi32(static_cast<int>(solid));
  int x = 0;
  for (; x + 8 <= w; x += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x),
                        CopyFillStep(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x)), made, share, rest,
                                     colour, solidFill));
  if (x < w) {
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(w - x), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), mask,
                           CopyFillStep(_mm256_maskload_epi32(reinterpret_cast<const int*>(s + x), mask), made, share,
                                        rest, colour, solidFill));
  }
}
#endif

// A colour laid over rows of pixels (CompositeFill's loop), set up once.
class FillRows {
 public:
  explicit FillRows(uint32_t rgba) : a_(rgba & 0xFF), colour_((rgba >> 8) & 0xFFFFFF) {
#if defined(QUILBERY_SSE2)
    // Over's sums four pixels at a time (a fade darkens the whole window): the colour's
    // share, s * a + 128, is the same for every pixel
    const __m128i zero = _mm_setzero_si128();
    share_ = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour_)), zero),
                                           _mm_set1_epi16(static_cast<short>(a_))),
                           _mm_set1_epi16(128));
    rest_ = _mm_set1_epi16(static_cast<short>(255 - a_));
    solid_ = _mm_set1_epi32(static_cast<int>(colour_));
#endif
  }
  bool none() const { return a_ == 0; }
  // s copied onto d (made solid by `solid`), then the colour laid over, in one step
  // where AVX2 does it; false: not done
  bool CopyRow(const uint32_t* s, uint32_t* d, int w, uint32_t solid) const {
#if defined(QUILBERY_AVX2)
    if (!HasAvx2()) return false;
    CopyFillRow8(s, d, w, solid, share_, rest_, solid_, a_ == 0xFF);
    return true;
#else
    (void)s, (void)d, (void)w, (void)solid;
    return false;
#endif
  }
  void Row(uint32_t* d, int w) const {
    int x = 0;
#if defined(QUILBERY_SSE2)
#if defined(QUILBERY_AVX2)
    if (HasAvx2()) x = FillRow8(d, w, share_, rest_, solid_, a_ == 0xFF);
#endif
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(kAlpha));
    auto over = [&](__m128i v) {
      v = _mm_add_epi16(share_, _mm_mullo_epi16(v, rest_));
      return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= w; x += 4) {
      auto* to = reinterpret_cast<__m128i*>(d + x);
      __m128i under = _mm_loadu_si128(to);
      __m128i c = a_ == 0xFF ? solid_ : _mm_packus_epi16(over(_mm_unpacklo_epi8(under, zero)), over(_mm_unpackhi_epi8(under, zero)));
      _mm_storeu_si128(to, _mm_or_si128(_mm_andnot_si128(alpha, c), _mm_and_si128(alpha, under)));
    }
#endif
    if (a_ == 0xFF) {
      for (; x < w; ++x) d[x] = Put(colour_, d[x]);
    } else {
      for (; x < w; ++x) d[x] = Over(colour_, d[x], a_);
    }
  }

 private:
  uint32_t a_, colour_;
#if defined(QUILBERY_SSE2)
  __m128i share_, rest_, solid_;
#endif
};
}  // namespace

void CompositeFill(PixelArea dst, int w, int h, uint32_t rgba) {
  if (w <= 0 || h <= 0) return;
  const FillRows fill(rgba);
  if (fill.none()) return;
  for (int y = 0; y < h; ++y) fill.Row(dst.pixels + static_cast<long>(y) * dst.pitch, w);
}

void CompositeCopyFill(const uint32_t* src, int srcPitch, PixelArea dst, int w, int h, bool sourceAlpha,
                       uint32_t rgba) {
  if (w <= 0 || h <= 0) return;
  const FillRows fill(rgba);
  const uint32_t solid = sourceAlpha ? 0 : kAlpha;
  for (int y = 0; y < h; ++y) {
    const uint32_t* s = src + static_cast<long>(y) * srcPitch;
    uint32_t* d = dst.pixels + static_cast<long>(y) * dst.pitch;
    if (y + kAhead < h) AskAhead(s, srcPitch, d, dst.pitch, w);  // as CompositeCopy does
    if (!fill.none() && fill.CopyRow(s, d, w, solid)) continue;
    if (!solid) std::memcpy(d, s, static_cast<size_t>(w) * 4);
    else for (int x = 0; x < w; ++x) d[x] = s[x] | solid;
    if (!fill.none()) fill.Row(d, w);
  }
}

}  // namespace platform
