#pragma once
// The still layers of a software frame: its first operations that stay the same
// (the background, a play field frozen under the result panel and its dimming),
// kept composed in one picture, so that a redraw copies it and then draws only what
// lies above (see Ready).
#include <cstddef>
#include <vector>

#include <SDL.h>

#include "platform/sdl/kept_pixels.h"
#include "platform/sdl/paint_list.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/raster_cache.h"

namespace platform {

class StillLayers {
 public:
  enum class State {
    None,        // nothing ready: a redraw starts from the frame's first operation
    Alone,       // a solid picture copied over the output stands for them, as it is
    ComposedIn,  // they are composed into such a picture's own texture (what they covered kept aside)
    Own,         // a texture of their own holds them (a letterboxed output)
  };
  explicit StillLayers(RasterCache& cache) : cache_(cache) {}
  State state() const { return state_; }

  // Before a frame is drawn: the picture they are composed into is made itself again
  // where the frame wants it as itself (drawn above them, or they no longer serve).
  void Check(const std::vector<PaintOp>& ops, bool redrawEverything);
  // How many of this frame's operations (last: the frame before's) they stand for, made
  // anew or kept; 0: none. width x height: the output. Made now, on the output: see composed().
  size_t Ready(const std::vector<PaintOp>& last, const std::vector<PaintOp>& ops, Painter& painter, int width,
               int height, bool redrawEverything);
  // made by this frame's Ready, on the output, whose every pixel must be drawn again
  bool composed() const { return composed_; }
  // Draws them inside r (the painter clipped to r): their fills outside them, their copy inside.
  void DrawInto(const SDL_Rect& r, const std::vector<PaintOp>& ops, Painter& painter);
  // The same, and then `fill` (a translucent fill over all of r, the next thing drawn
  // there), in one pass where r lies inside their copy; false: nothing drawn.
  bool DrawIntoThenFill(const SDL_Rect& r, const PaintOp& fill, Painter& painter);
  // the cache let go of a texture: they go with the picture that was them
  void Released(SDL_Texture* t);
  // the output changed size
  void Drop();
  // bytes of a texture of their own
  long ownBytes() const { return state_ == State::Own ? TextureBytes(texture_) : 0; }

 private:
  void Revive();
  PaintOp CopyOf(const SDL_Rect& part) const;  // their picture's copy onto part of the output
  static constexpr int kKeptShare = 8;  // kept while no more than this share of it (1 / n) was covered
  static constexpr size_t kReadyMinOps = 2;          // one alone is no dearer than copying it
  static constexpr Uint32 kReadySettleFrames = 10;   // still this long before they are composed
  static constexpr Uint32 kReadyEveryFrames = 30;    // composed at most this often
  static constexpr Uint32 kReadyComposeFrames = 300;  // still this long before composed into the background

  RasterCache& cache_;
  State state_ = State::None;
  SDL_Texture* texture_ = nullptr;  // what holds them (None: null)
  SDL_Point at_{};                  // where the output's corner lies in texture_
  SDL_Rect area_{};                 // the part of the output texture_ holds
  size_t fills_ = 0;                // fills drawn under it first (a letterbox's bars)
  bool composed_ = false;
  KeptPixels under_;                // (ComposedIn) what of the picture they covered
  std::vector<PaintOp> ops_;        // the operations they stand for
  size_t stableLength_ = 0;
  Uint32 stableFrames_ = 0, madeAt_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace platform
