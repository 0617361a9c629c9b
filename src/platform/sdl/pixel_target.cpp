/*
 * Gives software-drawn frames one of two places to go: a window's own surface, or a surface in
 * memory that a callback may pass on. A caller gets a target from one of the two factories, draws
 * into its surface or through its renderer, then calls Show with what changed.
 */
#include "platform/sdl/pixel_target.h"

#include <utility>

namespace platform {

namespace {
class Window final : public PixelTarget {
 public:
  Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  // The window itself is left to whoever made it.
  ~Window() override { SDL_DestroyRenderer(renderer_); }
  SDL_Renderer* renderer() const override { return renderer_; }
  // Asked for anew on each call, since SDL replaces a window's surface after a resize and an older
  // pointer would go stale.
  SDL_Surface* Surface() override { return SDL_GetWindowSurface(window_); }
  void Size(int& w, int& h) override { SDL_GetRendererOutputSize(renderer_, &w, &h); }
  void Show(bool whole, const std::vector<SDL_Rect>& rects) override {
    // only the changed rectangles go to the display
    if (whole) SDL_UpdateWindowSurface(window_);
    else if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
  bool holdsFrame() const override { return false; }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
};

class Offscreen final : public PixelTarget {
 public:
  Offscreen(SDL_Surface* surface, SDL_Renderer* renderer, ShowPixels show)
      : surface_(surface), renderer_(renderer), show_(std::move(show)) {}
  ~Offscreen() override {
    // The renderer goes first, as it draws into the surface freed next.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Surface* Surface() override { return surface_; }
  void Size(int& w, int& h) override {
    w = surface_->w;
    h = surface_->h;
  }
  void Show(bool whole, const std::vector<SDL_Rect>& rects) override {
    // A whole frame is passed on even with an empty list; without a callback the pixels just stay
    // in the surface.
    if (show_ && (whole || !rects.empty())) show_(surface_, whole, rects);
  }
  bool holdsFrame() const override { return true; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  ShowPixels show_;
};
}  // namespace

std::unique_ptr<PixelTarget> WindowTarget(SDL_Window* window, SDL_Renderer* renderer) {
  return std::make_unique<Window>(window, renderer);
}

std::unique_ptr<PixelTarget> SurfaceTarget(int width, int height, Uint32 format, ShowPixels show) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    // No Offscreen owns the surface yet, so it is freed here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<Offscreen>(surface, renderer, std::move(show));
}

}  // namespace platform
