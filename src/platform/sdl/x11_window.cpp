#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>

#ifdef QUILBERY_X11
#include <X11/Xlib.h>
#include <poll.h>
#endif

namespace platform {

#ifdef QUILBERY_X11

struct X11Window::State {
  Display* display = nullptr;
};

X11Window::X11Window() : s_(std::make_unique<State>()) {}
X11Window::~X11Window() = default;

std::unique_ptr<X11Window> X11Window::Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return nullptr;
  std::unique_ptr<X11Window> x(new X11Window());
  x->s_->display = info.info.x11.display;
  return x;
}

bool X11Window::InputWaiting() {
  // Xlib's queue holds what it read along with a reply (SDL's window-surface update
  // waits for one every frame): no system call for that. Otherwise the socket, with
  // a poll that does not wait (cheaper than Xlib's read that finds nothing).
  if (XEventsQueued(s_->display, QueuedAlready) > 0) return true;
  pollfd p{ConnectionNumber(s_->display), POLLIN, 0};
  return poll(&p, 1, 0) != 0;  // (an error too: SDL's pump finds out what it is)
}

#else  // without Xlib there is nothing to ask a server

struct X11Window::State {};
X11Window::X11Window() = default;
X11Window::~X11Window() = default;
std::unique_ptr<X11Window> X11Window::Of(SDL_Window*) { return nullptr; }
bool X11Window::InputWaiting() { return true; }

#endif

}  // namespace platform
