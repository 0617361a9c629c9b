#pragma once
// Draws a paint list's operations into a software output inside a clip: fills, plain
// and translucent copies straight into the output's pixels (see composite.h), scaled
// pictures row by row where they are redrawn (see stretch_blit.h), turned ones by our
// own blit (see turn_blit.h), and what those cannot reach (a 16-bit display) through
// SDL's software renderer over the same pixels.
#include <array>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/sdl/paint_list.h"
#include "platform/sdl/stretch_blit.h"

namespace platform {

class Painter {
 public:
  // SDL's software renderer over out, the pixels drawn into
  // (each frame, before its first operation)
  void Target(SDL_Renderer* renderer, SDL_Surface* out) {
    renderer_ = renderer;
    out_ = out;
    ++frame_;  // the pixels lent last frame are asked for again
  }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* output() const { return out_; }
  // what is drawn from now on lands inside r only
  void Clip(const SDL_Rect& r) {
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = r;
  }
  // anywhere in the output (whole: all of it)
  void Unclip(const SDL_Rect& whole) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = whole;
  }
  void Execute(const PaintOp& op);
  // A plain copy, then a translucent fill over all of it inside the clip, in one pass
  // (the same pixels as the two executed); false where that cannot be done (nothing drawn).
  bool CopyThenFill(const PaintOp& copy, const PaintOp& fill);
  // what SDL was asked to draw lands in the pixels
  void Flush() { SDL_RenderFlush(renderer_); }
  // a texture in the output's pixel format
  bool SameFormat(SDL_Texture* t) const;

 private:
  void Turn(const PaintOp& op);  // a Turn operation, by our own blit where it can
  // Draws a fill, a translucent fill or a plain copy straight into the output's
  // pixels (see composite.h); false where they cannot be reached (a 16-bit display).
  bool Compose(const PaintOp& op);
  // A streaming texture's pixels, in a format our loops read, asked for once a frame:
  // SDL's software renderer lends the texture's own pixels, which stay where they are
  // while it lives (no texture goes while a frame is drawn). False where it lends none.
  bool Pixels(SDL_Texture* t, const void*& pixels, int& pitch, Uint32& format);
  struct Lent {
    SDL_Texture* texture = nullptr;
    Uint32 frame = 0;
    const void* pixels = nullptr;
    int pitch = 0;
    Uint32 format = 0;
  };
  static constexpr size_t kLentSlots = 128;
  static constexpr int kStretchBand = 32;  // rows of a scaled copy worked out before they are laid
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* out_ = nullptr;
  SDL_Rect clip_{};  // the part being redrawn
  std::array<Lent, kLentSlots> lent_{};
  Uint32 frame_ = 1;
  std::vector<uint32_t> row_;  // a mirrored copy's row, turned round (kept: grows to the widest)
  std::vector<uint32_t> scaled_;  // a band of what a scaled copy lays in its clip (kept: grows to the widest)
  StretchRows stretch_;
};

}  // namespace platform
