#pragma once
// A picture scaled smoothly as SDL's own linear stretch scales it (the stretch SDL's
// software renderer uses for a scaled copy, and that scaled copies were made with),
// worked out a row at a time for any part of the result. Each pixel depends only on
// where it lies in the whole result, so a part redrawn inside a clip is exactly that
// part of the whole, and no scaled copy has to be kept: a firefly's halo that grows
// and shrinks every frame made a new texture of its size every frame, and most of
// it was never drawn (under the result's panel, or outside what changed).
#include <cstdint>
#include <vector>

namespace platform {

struct StretchSource {
  const uint32_t* pixels = nullptr;  // the first pixel of the part scaled (8 bits a channel)
  int pitch = 0;                     // pixels a row
  int w = 0, h = 0;                  // the part scaled: at least 2 x 2
};

class StretchRows {
 public:
  // src scaled to dstW x dstH; the rows given are columns x0 .. x0 + n of the result
  void Begin(const StretchSource& src, int dstW, int dstH, int x0, int n);
  // row y (0 .. dstH - 1) of the result, the columns Begin chose, into out (n pixels)
  void Row(int y, uint32_t* out) const;

 private:
  // One axis of the stretch: the result's pixel i mixes source pixels `at` and
  // at + 1 by weight / 128 of the second.
  struct Axis {
    int64_t start = 0;
    int step = 0, size = 0;
    void Set(int from, int to);
    void Sample(int i, int& at, int& weight) const;
  };
  StretchSource src_;
  Axis rows_;
  int n_ = 0;
  std::vector<int> at_;          // per column: the first source pixel it mixes
  std::vector<uint32_t> weight_;  // and the second's weight (0..128)
};

}  // namespace platform
