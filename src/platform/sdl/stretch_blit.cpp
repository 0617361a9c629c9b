#include "platform/sdl/stretch_blit.h"

#include <cstddef>

#include "platform/sdl/simd.h"
#if defined(QUILBERY_SSE2)
#include <emmintrin.h>
#endif

namespace platform {

namespace {
constexpr int kWeightBits = 7;  // weights in 128ths, as SDL's stretch keeps them
constexpr int kOne = 1 << kWeightBits;
}  // namespace

// SDL's stretch in 16.16 fixed point: a step of source pixels per result pixel, and
// the first result pixel's centre taken back half a source pixel (rounded as SDL
// rounds it). Before the first source pixel's centre a result pixel is that pixel,
// past the last but one it is the last.
void StretchRows::Axis::Set(int from, int to) {
  size = from;
  step = static_cast<int>((static_cast<uint32_t>(from) << 16) / static_cast<uint32_t>(to));
  const int64_t half = (static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16;
  start = half - 0x8000;
}

void StretchRows::Axis::Sample(int i, int& at, int& weight) const {
  const int64_t p = start + static_cast<int64_t>(i) * step;
  if (p < 0) {
    at = 0;
    weight = 0;
    return;
  }
  at = static_cast<int>(p >> 16);
  if (at > size - 2) {
    at = size - 2;
    weight = kOne;
    return;
  }
  weight = static_cast<int>((p >> (16 - kWeightBits)) & (kOne - 1));
}

void StretchRows::Begin(const StretchSource& src, int dstW, int dstH, int x0, int n) {
  src_ = src;
  rows_.Set(src.h, dstH);
  Axis cols;
  cols.Set(src.w, dstW);
  n_ = n;
  if (at_.size() < static_cast<std::size_t>(n)) {
    at_.resize(static_cast<std::size_t>(n));
    weight_.resize(static_cast<std::size_t>(n));
  }
  for (int k = 0; k < n; ++k) {
    int at = 0, weight = 0;
    cols.Sample(x0 + k, at, weight);
    at_[static_cast<std::size_t>(k)] = at;
    // the two weights side by side, the second's in the high half
    weight_[static_cast<std::size_t>(k)] = (static_cast<uint32_t>(weight) << 16) | static_cast<uint32_t>(kOne - weight);
  }
}

// Each channel: the two source rows mixed first (kept whole, 128ths), then the two
// columns, then the sum taken back to 8 bits, truncated; SDL's SSE2 stretch sums so
// (its plain C loop truncates after each step, but SDL takes the SSE2 one wherever the
// processor has it, which every x86-64 does).
void StretchRows::Row(int y, uint32_t* out) const {
  int row = 0, down = 0;
  rows_.Sample(y, row, down);
  const uint32_t* r0 = src_.pixels + static_cast<long>(row) * src_.pitch;
  const uint32_t* r1 = r0 + src_.pitch;
  const int up = kOne - down;
#if defined(QUILBERY_SSE2)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wUp = _mm_set1_epi16(static_cast<short>(up)), wDown = _mm_set1_epi16(static_cast<short>(down));
  for (int k = 0; k < n_; ++k) {
    const int at = at_[static_cast<std::size_t>(k)];
    // two neighbouring pixels of each row, their channels in 16-bit lanes
    const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + at)), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + at)), zero);
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(a, wUp), _mm_mullo_epi16(b, wDown));
    // left and right pixel's sums of each channel side by side, weighed and added
    const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
    const __m128i sum = _mm_madd_epi16(pairs, _mm_set1_epi32(static_cast<int>(weight_[static_cast<std::size_t>(k)])));
    const __m128i c = _mm_srli_epi32(sum, 2 * kWeightBits);
    out[k] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(c, c), zero)));
  }
#else
  for (int k = 0; k < n_; ++k) {
    const int at = at_[static_cast<std::size_t>(k)];
    const uint32_t w = weight_[static_cast<std::size_t>(k)], left = w & 0xFFFF, right = w >> 16;
    uint32_t pixel = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      auto ch = [shift](uint32_t p) { return (p >> shift) & 0xFF; };
      const uint32_t l = ch(r0[at]) * up + ch(r1[at]) * down, r = ch(r0[at + 1]) * up + ch(r1[at + 1]) * down;
      pixel |= ((l * left + r * right) >> (2 * kWeightBits)) << shift;
    }
    out[k] = pixel;
  }
#endif
}

}  // namespace platform
