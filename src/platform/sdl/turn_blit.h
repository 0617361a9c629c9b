#pragma once
// Draws a picture turned, mirrored and scaled straight into a 32-bit surface, sampled
// smoothly (bilinear), clipped to a rectangle. Every output pixel is worked out from
// its own position alone, in whole numbers, so drawing in pieces (only the rectangles
// that changed) gives exactly the pixels of drawing it whole; and nothing is kept per
// angle, so a barrel that swings all game long costs no memory.
#include <SDL.h>

namespace platform {

struct TurnedDraw {
  const void* pixels = nullptr;  // the source picture: 32 bits a pixel, red in bits 16-23
  int pitch = 0;                 // bytes a row
  bool solid = false;            // the source has no alpha: every pixel is opaque
  SDL_Rect src{};                // the part drawn
  SDL_FRect dst{};               // where that part lands before turning
  float angle = 0;               // degrees, clockwise on screen, about the centre of dst
  bool flipX = false, flipY = false;  // mirrored inside dst before turning
  Uint32 color = 0xFFFFFFFF;     // RGBA: colour and alpha modulation
  bool blend = true;             // false: the pixels replace what is there
};

// Whether DrawTurned can draw into (or read) pixels of this layout.
bool TurnBlitFormat(Uint32 format);

// Draws into `target` (TurnBlitFormat) inside `clip`; the target's alpha is kept.
void DrawTurned(SDL_Surface* target, const SDL_Rect& clip, const TurnedDraw& d);

}  // namespace platform
