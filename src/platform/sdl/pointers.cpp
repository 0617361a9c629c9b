/*
 * Turns SDL's mouse and finger events into touches on the reference screen. Queue filters each
 * event, maps its point through WindowToReference and adds the result to the input, while
 * NotePointing separately records which kind of pointer pressed last.
 */
#include "platform/sdl/pointers.h"

#include "platform/engine.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui.h"

namespace platform {

void NotePointing(const SDL_Event& ev, SystemInfo& system) {
  if (ev.type == SDL_FINGERDOWN) system.touchScreen = true;
  else if (ev.type == SDL_MOUSEBUTTONDOWN && ev.button.which != SDL_TOUCH_MOUSEID) system.touchScreen = false;
}

Vec2 WindowToReference(SDL_Window* window, const SdlRenderer* renderer, const Engine* engine, float wx, float wy) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  if (!renderer || !engine || ww <= 0 || wh <= 0) return {};
  // Window units become output pixels, then a share of the view. With a window 800 wide, an output
  // of 1600 and a view at x 200, 1200 wide, wx 400 gives pixel 800, then 600 / 1200, half the
  // reference width. Points outside the view are not clamped.
  float sx = static_cast<float>(renderer->width()) / ww, sy = static_cast<float>(renderer->height()) / wh;
  PixelRect v = engine->ViewRect();
  if (v.w <= 0 || v.h <= 0) return {};
  return {(wx * sx - v.x) / v.w * kReferenceWidth, (wy * sy - v.y) / v.h * kReferenceHeight};
}

bool Pointers::Queue(const SDL_Event& ev, SDL_Window* window, const SdlRenderer* renderer, const Engine* engine,
                     Input& in) {
  auto at = [&](float x, float y) { return WindowToReference(window, renderer, engine, x, y); };
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
        in.Queue({InputEvent::Kind::Down, 0, at(ev.button.x, ev.button.y), {}});
      // True even for a press that was ignored, such as the right button's.
      return true;
    case SDL_MOUSEMOTION:
      // Motion without the left button held is hovering, not a touch.
      if (ev.motion.which != SDL_TOUCH_MOUSEID && (ev.motion.state & SDL_BUTTON_LMASK))
        in.Queue({InputEvent::Kind::Move, 0, at(ev.motion.x, ev.motion.y), {}});
      return true;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
        in.Queue({InputEvent::Kind::Up, 0, {}, {}});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window, &ww, &wh);
      // SDL gives finger positions as fractions of the window, so 0.5 of 800 becomes 400 before
      // mapping.
      Vec2 p = at(ev.tfinger.x * ww, ev.tfinger.y * wh);
      int id = fingers_.Acquire(ev.tfinger.fingerId);
      auto kind = ev.type == SDL_FINGERDOWN ? InputEvent::Kind::Down
                  : ev.type == SDL_FINGERUP ? InputEvent::Kind::Up
                                            : InputEvent::Kind::Move;
      in.Queue({kind, id, p, {}});
      // Released after queuing, so the Up still carries the finger's id.
      if (ev.type == SDL_FINGERUP) fingers_.Release(ev.tfinger.fingerId);
      return true;
    }
    default: return false;
  }
}

}  // namespace platform
