#pragma once
// Where a software renderer's frames go: a surface of pixels to draw into, SDL's
// software renderer over it (for what our own blits cannot do), and a way to show what
// changed. A window's surface and an off-screen surface are here; a host with pixels
// of its own (a canvas) gives its own target.
#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>

namespace platform {

class PixelTarget {
 public:
  virtual ~PixelTarget() = default;
  // SDL's software renderer over the surface; the target owns it
  virtual SDL_Renderer* renderer() const = 0;
  // the pixels this frame is drawn into; one that is not last frame's starts blank
  virtual SDL_Surface* Surface() = 0;
  // the output's size now (0 x 0: none for now, as a minimised window)
  virtual void Size(int& w, int& h) = 0;
  // shows the frame: all of it, or only these rectangles (none: nothing changed)
  virtual void Show(bool whole, const std::vector<SDL_Rect>& rects) = 0;
  // the surface holds each frame until the next is drawn, to be read at any time (an
  // off-screen one); else a screenshot is read as the frame is shown
  virtual bool holdsFrame() const = 0;
};

// The window's own surface (X11's or Wayland's shared memory) under SDL's software
// renderer made for that window; takes the renderer.
std::unique_ptr<PixelTarget> WindowTarget(SDL_Window* window, SDL_Renderer* renderer);
// A surface of its own in this format; null when it cannot be made. Shown nowhere
// (headless, tests), or by `show`: a host's own way to put pixels on the screen (the
// browser's canvas), given the surface and the whole frame or the rectangles that changed.
using ShowPixels = std::function<void(SDL_Surface* surface, bool whole, const std::vector<SDL_Rect>& rects)>;
std::unique_ptr<PixelTarget> SurfaceTarget(int width, int height, Uint32 format, ShowPixels show = {});

}  // namespace platform
