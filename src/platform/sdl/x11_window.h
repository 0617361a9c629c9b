#pragma once
// The X server under an SDL window, asked directly where SDL would pay a fixed price
// every frame: SDL's event pump reads the connection several times even when nothing
// came. Elsewhere (Wayland, KMSDRM, other systems) there is no such object and SDL's
// own calls serve. This header names no Xlib type.
#include <SDL.h>

#include <memory>

namespace platform {

// Which frames run SDL's whole event pump: every frame in which the display has
// something unread, so input is seen as soon as before, and a quiet frame now and then
// anyway, for what SDL does in its pump besides reading (a focus change it holds back
// for a moment, keeping the screensaver off, a signal turned into a quit).
class PumpSchedule {
 public:
  static constexpr int kQuietFrames = 8;  // a quiet window pumps every this many frames

  // whether this frame pumps, given whether the display has something unread
  bool Pump(bool waiting) {
    bool pump = waiting || quiet_ == 0;
    quiet_ = pump ? kQuietFrames - 1 : quiet_ - 1;
    return pump;
  }

 private:
  int quiet_ = 0;  // frames until a quiet pump
};

class X11Window {
 public:
  // null when the window is not on an X server (or the game was built without Xlib)
  static std::unique_ptr<X11Window> Of(SDL_Window* window);
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;
  ~X11Window();

  // Whether the server sent something no one has handled yet: in the socket, or
  // already read by Xlib along with a reply. At most one poll that does not wait.
  bool InputWaiting();

 private:
  X11Window();
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace platform
