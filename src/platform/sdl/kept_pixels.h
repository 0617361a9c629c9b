#pragma once
// A picture's own pixels where something else was written over them, kept so they
// can be put back. The still layers of a frame are composed into the background's
// own texture (no second full-size picture is held); when the background is wanted
// as itself again, putting back the few pixels the layers covered costs microseconds,
// where making it again from its SVG costs tens of milliseconds.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class KeptPixels {
 public:
  // Writes the w x h pixels of `over` (pitch in pixels) onto the picture (pitch in
  // pixels) at x, y, where they differ from it in the bits of `mask` (a pixel that
  // differs only outside them is left as it is), and keeps what they replaced, when
  // no more than `most` pixels differ. Returns whether they were kept; if not, the
  // picture is still written, and what it was is lost. Whatever was kept before is
  // let go of first.
  bool Write(uint32_t* picture, int pitch, int x, int y, const uint32_t* over, int overPitch, int w, int h,
             uint32_t mask, size_t most);
  // Puts the kept pixels back into the picture they came from (the same pitch), and
  // keeps nothing more. False when nothing was kept.
  bool Restore(uint32_t* picture, int pitch);
  bool kept() const { return kept_; }
  void Drop();
  size_t keptPixels() const { return pixels_.size(); }
  // the room its lists hold, kept or not
  size_t heldBytes() const { return runs_.capacity() * sizeof(Run) + pixels_.capacity() * sizeof(uint32_t); }

 private:
  struct Run {
    int x, y, n;
  };
  std::vector<Run> runs_;
  std::vector<uint32_t> pixels_;  // the runs' old pixels, one after the other
  bool kept_ = false;
};

}  // namespace platform
