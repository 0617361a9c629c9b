#include "platform/sdl/kept_pixels.h"

#include <cstring>

namespace platform {

namespace {
// Calls run(x, n) for each stretch of a row where a and b differ in the bits of mask.
template <class Run>
void EachDifference(const uint32_t* a, const uint32_t* b, int w, uint32_t mask, Run&& run) {
  int x = 0;
  while (x < w) {
    while (x < w && ((a[x] ^ b[x]) & mask) == 0) ++x;
    int start = x;
    while (x < w && ((a[x] ^ b[x]) & mask) != 0) ++x;
    if (x > start) run(start, x - start);
  }
}
}  // namespace

void KeptPixels::Drop() {
  // the room goes too: what a dimmed field once covered is up to half a megabyte at
  // 1334 x 750, held for the rest of the run otherwise
  std::vector<Run>().swap(runs_);
  std::vector<uint32_t>().swap(pixels_);
  kept_ = false;
}

bool KeptPixels::Write(uint32_t* picture, int pitch, int x, int y, const uint32_t* over, int overPitch, int w, int h,
                       uint32_t mask, size_t most) {
  Drop();
  auto row = [&](int r) { return picture + static_cast<long>(y + r) * pitch + x; };
  auto from = [&](int r) { return over + static_cast<long>(r) * overPitch; };
  // counted first, so a picture covered all over is never copied on the way
  size_t differ = 0;
  for (int r = 0; r < h && differ <= most; ++r) {
    if (std::memcmp(row(r), from(r), static_cast<size_t>(w) * 4) == 0) continue;
    EachDifference(row(r), from(r), w, mask, [&](int, int n) { differ += static_cast<size_t>(n); });
  }
  kept_ = differ <= most;
  if (kept_) pixels_.reserve(differ);
  for (int r = 0; r < h; ++r) {
    uint32_t* to = row(r);
    const uint32_t* src = from(r);
    if (std::memcmp(to, src, static_cast<size_t>(w) * 4) == 0) continue;
    EachDifference(to, src, w, mask, [&](int at, int n) {
      if (kept_) {
        runs_.push_back({x + at, y + r, n});
        pixels_.insert(pixels_.end(), to + at, to + at + n);
      }
      std::memcpy(to + at, src + at, static_cast<size_t>(n) * 4);
    });
  }
  return kept_;
}

bool KeptPixels::Restore(uint32_t* picture, int pitch) {
  if (!kept_) return false;
  size_t at = 0;
  for (const Run& r : runs_) {
    std::memcpy(picture + static_cast<long>(r.y) * pitch + r.x, pixels_.data() + at, static_cast<size_t>(r.n) * 4);
    at += static_cast<size_t>(r.n);
  }
  Drop();
  return true;
}

}  // namespace platform
