#pragma once
// The window's size and full-screen state between runs: "WIDTH HEIGHT FULL" in a
// small file beside the records. It is the player's file: whatever it holds, the
// game opens a window it can draw (at most the display's size: a file that said
// 16384 x 16384 took 1.9 GB), and it never writes a size it would not read back.
#include <string>

namespace platform {

struct WindowState {
  // the same bounds as the command line's --window
  static constexpr int kMinSize = 64, kMaxSize = 8192;
  int w = 0, h = 0;
  bool full = false;
  // false for anything but three numbers with a size within the bounds; a size above
  // the display's (displayW x displayH; 0: not known) is brought within it
  bool Load(const std::string& file, int displayW, int displayH);
  // through a temp file renamed over the old one; a size below the bounds (a storm of
  // resizes once left 1 x 1) is not written
  bool Save(const std::string& file) const;
};

}  // namespace platform
