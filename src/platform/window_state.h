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

// A rectangle on the desktop, in its coordinates (a display's usable area: the
// whole display less the panels and docks the desktop keeps for itself).
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// what the window manager draws round a window (its title bar, its edges)
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// Where a window of w x h goes: no larger than the usable area can hold with its
// frame (and never below kMinSize), and centred in it. An area smaller than
// kMinSize (not known) leaves the size alone and centres it there.
ScreenRect FitWindow(int w, int h, const ScreenRect& usable, const WindowFrame& frame = {});

}  // namespace platform
