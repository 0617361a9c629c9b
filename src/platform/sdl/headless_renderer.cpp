/*
 * Starts SDL, then its font library, then an off-screen software renderer, and takes them down in
 * reverse order.
 */
#include "platform/sdl/headless_renderer.h"

#include <SDL.h>

#include "platform/sdl/late_libs.h"

namespace platform {

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::Make(int w, int h, PictureSource pictures) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(0) != 0) return nullptr;
  if (Ttf().Init() != 0) {
    SDL_Quit();
    return nullptr;
  }
  // Owned from here on, so if Offscreen fails the destructor shuts both libraries down.
  std::unique_ptr<HeadlessRenderer> r(new HeadlessRenderer());
  r->inner_ = SoftwareRenderer::Offscreen(w, h, std::move(pictures));
  if (!r->inner_) return nullptr;
  return r;
}

HeadlessRenderer::~HeadlessRenderer() {
  inner_.reset();
  Ttf().Quit();
  SDL_Quit();
}

}  // namespace platform
