/*
 * Draws one operation at a time into the output surface, writing its pixels directly where the
 * formats allow and going through SDL's renderer otherwise. Execute sends a turned picture to Turn
 * and offers the rest to Compose, using SDL when that returns false. Both routes reach the same
 * pixels, so a direct one flushes SDL's queued drawing first, which keeps operations in order.
 * SDL's clip does not bind direct writes: they cut to clip_ themselves, so Target and then Clip or
 * Unclip must come before the first operation.
 */
#include "platform/sdl/painter.h"

#include <algorithm>

#include "platform/sdl/composite.h"
#include "platform/sdl/stretch_blit.h"
#include "platform/sdl/turn_blit.h"

namespace platform {

void Painter::Execute(const PaintOp& op) {
  if (op.kind != PaintOp::Kind::Turn && Compose(op)) return;
  Uint8 r = op.color >> 24, g = (op.color >> 16) & 0xFF, b = (op.color >> 8) & 0xFF, a = op.color & 0xFF;
  if (op.kind == PaintOp::Kind::Fill || op.kind == PaintOp::Kind::Tiles) {
    // A Fill ignores the colour's alpha and overwrites; only Tiles blends: 0x20304080 is laid as
    // 20, 30, 40 at alpha 255 by the one, at alpha 80 by the other.
    bool solid = op.kind == PaintOp::Kind::Fill;
    SDL_SetRenderDrawBlendMode(renderer_, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, solid ? 255 : a);
    SDL_RenderFillRect(renderer_, &op.dst);
    return;
  }
  // These settings stay on the texture, so each operation sets its own; Turn's SDL fallback relies
  // on them too.
  SDL_SetTextureColorMod(op.handle, r, g, b);
  SDL_SetTextureAlphaMod(op.handle, a);
  SDL_SetTextureBlendMode(op.handle, op.blend);
  if ((op.kind == PaintOp::Kind::Copy && op.flip == 0) || op.kind == PaintOp::Kind::Stretch)
    SDL_RenderCopy(renderer_, op.handle, &op.src, &op.dst);
  else if (op.kind == PaintOp::Kind::Copy)
    SDL_RenderCopyEx(renderer_, op.handle, &op.src, &op.dst, 0, nullptr, static_cast<SDL_RendererFlip>(op.flip));
  else Turn(op);
}

bool Painter::Compose(const PaintOp& op) {
  SDL_Surface* out = out_;
  if (!out || !TurnBlitFormat(out->format->format) || SDL_MUSTLOCK(out)) return false;
  SDL_Rect area;
  // Nothing of it lies inside the clip: true, as it is dealt with and SDL need not be asked.
  if (!SDL_IntersectRect(&op.dst, &clip_, &area)) return true;
  Uint8 r = op.color >> 24, g = (op.color >> 16) & 0xFF, b = (op.color >> 8) & 0xFF;
  if (op.kind == PaintOp::Kind::Fill) {
    SDL_RenderFlush(renderer_);  // what SDL was asked to draw before lands first
    SDL_FillRect(out, &area, SDL_MapRGBA(out->format, r, g, b, 255));
    return true;
  }
  PixelArea to{reinterpret_cast<uint32_t*>(static_cast<Uint8*>(out->pixels) + area.y * out->pitch) + area.x,
               out->pitch / 4};
  if (op.kind == PaintOp::Kind::Tiles) {
    SDL_RenderFlush(renderer_);
    CompositeFill(to, area.w, area.h, op.color);
    return true;
  }
  Uint32 format = 0;
  const void* pixels = nullptr;
  int pitch = 0;
  // a picture's pixels are lent by its streaming texture (see RasterCache)
  if (!Pixels(op.handle, pixels, pitch, format)) return false;
  SDL_RenderFlush(renderer_);
  CopyStyle style;
  style.mod = op.color;
  style.blend = op.blend != SDL_BLENDMODE_NONE;
  // RGB888 carries no alpha, so its fourth byte must not be read as one.
  style.sourceAlpha = format != SDL_PIXELFORMAT_RGB888;
  if (op.kind == PaintOp::Kind::Stretch) {
    // the scaled picture worked out where it is redrawn, then laid as a plain copy
    if (format != SDL_PIXELFORMAT_ARGB8888 || op.src.w < 2 || op.src.h < 2) return false;
    // (a band of rows at a time, so what is kept for it stays small beside a panel)
    const int band = std::min(area.h, kStretchBand);
    const size_t n = static_cast<size_t>(area.w) * band;
    if (scaled_.size() < n) scaled_.resize(n);
    StretchSource from{reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(pixels) + op.src.y * pitch) + op.src.x,
                       pitch / 4, op.src.w, op.src.h};
    // The scale comes from the whole dst and only the window from the clip, so a partial redraw
    // matches a full one: dst.x 10 and area.x 50 start at scaled column 40.
    stretch_.Begin(from, op.dst.w, op.dst.h, area.x - op.dst.x, area.w);
    // An area 70 rows high goes in bands of 32, 32 and 6.
    for (int y0 = 0; y0 < area.h; y0 += band) {
      const int rows = std::min(band, area.h - y0);
      for (int y = 0; y < rows; ++y)
        stretch_.Row(area.y - op.dst.y + y0 + y, &scaled_[static_cast<size_t>(y) * area.w]);
      CompositeCopy(scaled_.data(), area.w, {to.pixels + static_cast<long>(y0) * to.pitch, to.pitch}, area.w, rows, style);
    }
    return true;
  }
  if (op.flip == 0) {
    const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(pixels) +
                                                         (op.src.y + area.y - op.dst.y) * pitch) +
                       (op.src.x + area.x - op.dst.x);
    CompositeCopy(from, pitch / 4, to, area.w, area.h, style);
  } else {
    // mirrored on both axes: output pixel (x, y) of dst shows the source pixel as far
    // from the part's far corner; each row is turned round, then laid as a plain copy's
    if (row_.size() < static_cast<size_t>(area.w)) row_.resize(static_cast<size_t>(area.w));
    // With src.x 0, src.w 10, dst.x 100 and area.x 103, lastX is 6: dst's column 3 shows source
    // column 9 - 3. lastY still lacks area.y, which the loop takes off.
    const int lastX = op.src.x + op.src.w - 1 + op.dst.x - area.x, lastY = op.src.y + op.src.h - 1 + op.dst.y;
    for (int y = 0; y < area.h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(pixels) + (lastY - area.y - y) * pitch);
      for (int x = 0; x < area.w; ++x) row_[static_cast<size_t>(x)] = row[lastX - x];
      CompositeCopy(row_.data(), 0, {to.pixels + static_cast<long>(y) * to.pitch, to.pitch}, area.w, 1, style);
    }
  }
  return true;
}

// Every refusal comes before the first write, so the caller can still execute the two separately.
// The copy must be unblended and unmodulated, and the fill must cover all of the copy's clipped
// area; an empty area is refused too.
bool Painter::CopyThenFill(const PaintOp& copy, const PaintOp& fill) {
  SDL_Surface* out = out_;
  if (!out || !TurnBlitFormat(out->format->format) || SDL_MUSTLOCK(out) || copy.kind != PaintOp::Kind::Copy ||
      copy.flip != 0 || copy.blend != SDL_BLENDMODE_NONE || copy.color != 0xFFFFFFFF || fill.kind != PaintOp::Kind::Tiles)
    return false;
  SDL_Rect area;
  if (!SDL_IntersectRect(&copy.dst, &clip_, &area) || !Inside(area, fill.dst)) return false;
  Uint32 format = 0;
  const void* pixels = nullptr;
  int pitch = 0;
  if (!Pixels(copy.handle, pixels, pitch, format)) return false;
  SDL_RenderFlush(renderer_);
  PixelArea to{reinterpret_cast<uint32_t*>(static_cast<Uint8*>(out->pixels) + area.y * out->pitch) + area.x,
               out->pitch / 4};
  const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(pixels) +
                                                       (copy.src.y + area.y - copy.dst.y) * pitch) +
                     (copy.src.x + area.x - copy.dst.x);
  CompositeCopyFill(from, pitch / 4, to, area.w, area.h, format != SDL_PIXELFORMAT_RGB888, fill.color);
  return true;
}

bool Painter::Pixels(SDL_Texture* t, const void*& pixels, int& pitch, Uint32& format) {
  // Textures sharing a slot evict each other, which costs only another lock: address 0x1230 gives
  // 291 % 128, slot 35.
  Lent& l = lent_[(reinterpret_cast<uintptr_t>(t) >> 4) % kLentSlots];
  if (l.texture != t || l.frame != frame_) {
    void* p = nullptr;
    // Cleared first, so a failed ask leaves frame 0 and no stale pointer. SDL_LockTexture refuses
    // textures that are not streaming; those are left to SDL.
    l = Lent{};
    if (!t || SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) != 0 || !TurnBlitFormat(format) ||
        SDL_LockTexture(t, nullptr, &p, &pitch) != 0)
      return false;
    SDL_UnlockTexture(t);
    l = {t, frame_, p, pitch, format};
  }
  pixels = l.pixels;
  pitch = l.pitch;
  format = l.format;
  return true;
}

void Painter::Turn(const PaintOp& op) {
  SDL_Surface* out = out_;
  Uint32 format = 0;
  const void* pixels = nullptr;
  int pitch = 0;
  if (out && TurnBlitFormat(out->format->format) && !SDL_MUSTLOCK(out) && Pixels(op.handle, pixels, pitch, format)) {
    SDL_RenderFlush(renderer_);  // what was drawn before lands first
    TurnedDraw d;
    d.pixels = pixels;
    d.pitch = pitch;
    d.solid = format == SDL_PIXELFORMAT_RGB888;
    d.src = op.src;
    d.dst = op.turnDst;
    d.angle = op.angle;
    d.flipX = (op.flip & SDL_FLIP_HORIZONTAL) != 0;
    d.flipY = (op.flip & SDL_FLIP_VERTICAL) != 0;
    d.color = op.color;
    d.blend = op.blend != SDL_BLENDMODE_NONE;
    DrawTurned(out, clip_, d);
    return;
  }
  // The null centre turns the picture about the middle of turnDst, the same point
  // Damage::MarkTurned uses to mark what is redrawn.
  SDL_RenderCopyExF(renderer_, op.handle, &op.src, &op.turnDst, op.angle, nullptr,
                    static_cast<SDL_RendererFlip>(op.flip));
}

// Also false for a null texture, before an output is set, or when the query fails.
bool Painter::SameFormat(SDL_Texture* t) const {
  Uint32 format = 0;
  return t && out_ && SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) == 0 && format == out_->format->format;
}

}  // namespace platform
