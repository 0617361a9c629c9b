#include "platform/sdl/still_layers.h"

#include "platform/sdl/turn_blit.h"

namespace platform {

void StillLayers::Check(const std::vector<PaintOp>& ops, bool redrawEverything) {
  if (state_ != State::ComposedIn) return;
  // the picture holding them is wanted as itself where they do not serve
  bool serve = ops_.size() <= ops.size() && CommonPrefix(ops_, ops) == ops_.size();
  for (size_t i = ops_.size(); serve && i < ops.size(); ++i) serve = ops[i].handle != texture_;
  if (!serve || redrawEverything) Revive();
}

// The frame's first layers that stay the same (background, a play field frozen under
// the result panel and its dimming) are kept composed in one picture: a redraw copies
// it, then draws only what lies above. It is made once those layers have stayed put
// for a while, and only when the frame starts with a fill of the whole output (so the
// picture depends on nothing drawn before). Where a solid picture is copied over the
// whole output (the background), that picture serves: alone at first, and once the
// layers above it have settled they are composed into it (it is made again from its
// SVG if it is wanted alone, see Revive), so no second full-size picture is held.
// Returns how many of this frame's operations it stands for (0: none); composed_ says
// it was made now, on the output, whose every pixel must then be drawn again.
size_t StillLayers::Ready(const std::vector<PaintOp>& last, const std::vector<PaintOp>& ops, Painter& painter,
                          int width, int height, bool redrawEverything) {
  width_ = width;
  height_ = height;
  composed_ = false;
  if (redrawEverything || ops.empty()) return 0;
  size_t stable = CommonPrefix(last, ops);
  if (stable == stableLength_) {
    ++stableFrames_;
  } else {
    stableLength_ = stable;
    stableFrames_ = 0;
  }
  bool valid = texture_ && ops_.size() <= ops.size() && CommonPrefix(ops_, ops) == ops_.size();
  const PaintOp& first = ops.front();
  bool selfContained = first.kind == PaintOp::Kind::Fill && first.bounds.x == 0 && first.bounds.y == 0 &&
                       first.bounds.w == width_ && first.bounds.h == height_;
  bool worth = stable >= kReadyMinOps && stable != (valid ? ops_.size() : 0) && stableFrames_ >= kReadySettleFrames &&
               cache_.frame() >= madeAt_ + kReadyEveryFrames;
  SDL_Surface* output = painter.output();
  if (!selfContained || !worth || !output) return valid ? ops_.size() : 0;
  madeAt_ = cache_.frame();
  SDL_Rect out{0, 0, width_, height_};
  // the last solid picture copied over the whole output: what lies under it is hidden
  auto covers = [&](const PaintOp& op) {
    return op.kind == PaintOp::Kind::Copy && op.flip == 0 && op.blend == SDL_BLENDMODE_NONE && op.color == 0xFFFFFFFF &&
           op.src.w == op.dst.w && op.src.h == op.dst.h && op.dst.x <= 0 && op.dst.y <= 0 &&
           op.dst.x + op.dst.w >= width_ && op.dst.y + op.dst.h >= height_ && painter.SameFormat(op.handle);
  };
  size_t cover = stable;
  for (size_t i = stable; i-- > 0;)
    if (covers(ops[i])) {
      cover = i;
      break;
    }
  // Or, in a letterboxed output, the first picture above the fills of the bars and
  // the sky, when everything above it lies inside it: the fills are redrawn, the
  // rest is composed into that picture.
  SDL_Rect area = out;
  size_t fills = 0;
  bool partial = false;
  if (cover == stable) {
    size_t k = 0;
    while (k < stable && ops[k].kind == PaintOp::Kind::Fill) ++k;
    Uint32 format = 0;
    const PaintOp* p = k < stable ? &ops[k] : nullptr;
    if (p && p->kind == PaintOp::Kind::Copy && p->flip == 0 && p->color == 0xFFFFFFFF && p->src.w == p->dst.w &&
        p->src.h == p->dst.h && SDL_QueryTexture(p->handle, &format, nullptr, nullptr, nullptr) == 0 &&
        TurnBlitFormat(format) && SDL_IntersectRect(&p->dst, &out, &area)) {
      partial = true;
      for (size_t i = k + 1; partial && i < stable; ++i) {
        SDL_Rect in;
        partial = SDL_IntersectRect(&ops[i].bounds, &area, &in) && SDL_RectEquals(&in, &ops[i].bounds);
      }
    }
    if (partial) {
      cover = k;
      fills = k;
    } else {
      area = out;
    }
  }
  SDL_Texture* under = cover < stable ? ops[cover].handle : nullptr;
  for (size_t i = stable; under && i < ops.size(); ++i)
    if (ops[i].handle == under) under = nullptr;  // drawn above them too: it must stay itself
  bool settled = stableFrames_ >= kReadyComposeFrames;
  if (state_ == State::ComposedIn) Revive();  // what is composed anew starts from the picture itself
  // Small still things over the background (in play) are cheap to redraw where
  // something moves past; composing them in would make the background again from its
  // SVG as soon as one of them stirs. A dimmed field under a panel is worth composing.
  long above = 0;
  for (size_t i = cover + 1; i < stable; ++i) above += static_cast<long>(ops[i].bounds.w) * ops[i].bounds.h;
  bool heavy = above >= static_cast<long>(width_) * height_ / 2;
  area_ = out;
  fills_ = 0;
  // In a letterboxed output the picture alone serves where it is solid: its copy
  // replaces every pixel of its area, and the fills show around it. Composing the
  // small still things above it as soon as they settled made the picture again (kept
  // pixels put back) and the whole output redrawn each time one of them stirred: at
  // the result, every few seconds.
  const bool alone = under && (cover + 1 == stable || !settled || !heavy) &&
                     (!partial || ops[cover].blend == SDL_BLENDMODE_NONE);
  if (alone) {
    // that picture alone, as it is
    if (state_ == State::Own) cache_.Retire(texture_);
    texture_ = under;
    state_ = State::Alone;
    if (partial) {
      area_ = area;
      fills_ = fills;
    }
    at_ = {ops[cover].src.x - ops[cover].dst.x, ops[cover].src.y - ops[cover].dst.y};
    ops_.assign(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(cover + 1));
      return ops_.size();
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (under && SDL_LockTexture(under, nullptr, &pixels, &pitch) == 0) {
    if (state_ == State::Own) cache_.Retire(texture_);
    size_t begin = partial ? 0 : cover;  // what a whole-output picture covers needs no drawing
    painter.Unclip(out);
    at_ = {ops[cover].src.x - ops[cover].dst.x, ops[cover].src.y - ops[cover].dst.y};
    for (size_t i = begin; i < stable; ++i) painter.Execute(ops[i]);
    painter.Flush();
    // copied back as it is, never blended, where it differs from the picture (an
    // output without alpha ignores the top byte); what it covered is kept for Revive
    // unless that is much of the picture (a dimmed field under a panel)
    const Uint32 colour = output->format->Amask ? 0xFFFFFFFFu : 0x00FFFFFFu;
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(output->pixels) + area.y * output->pitch) + area.x;
    under_.Write(static_cast<Uint32*>(pixels), pitch / 4, area.x + at_.x, area.y + at_.y, from,
                     output->pitch / 4, area.w, area.h, colour, static_cast<size_t>(area.w) * area.h / kKeptShare);
    SDL_UnlockTexture(under);
    texture_ = under;
    state_ = State::ComposedIn;
    area_ = area;
    fills_ = fills;
  } else {
    // no picture to compose into (a letterboxed output): a picture of their own
    if (state_ != State::Own) texture_ = nullptr;
    state_ = State::None;
    at_ = {0, 0};
    if (!texture_) {
      texture_ = SDL_CreateTexture(painter.renderer(), output->format->format, SDL_TEXTUREACCESS_STREAMING, width_, height_);
      cache_.NoteChanged();
    }
    if (!texture_) {
      ops_.clear();
      return 0;
    }
    state_ = State::Own;
    painter.Unclip(out);
    for (size_t i = 0; i < stable; ++i) painter.Execute(ops[i]);
    painter.Flush();
    SDL_UpdateTexture(texture_, nullptr, output->pixels, output->pitch);
  }
  ops_.assign(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(stable));
  composed_ = true;
  return ops_.size();
}


// The picture that holds the ready layers (see Ready) is wanted as itself again:
// the pixels they covered are put back, or where those were not kept it is made
// afresh from its SVG into the same texture, so every operation that names it stays
// right. The layers are then gone.
void StillLayers::Revive() {
  SDL_Texture* t = texture_;
  texture_ = nullptr;
  state_ = State::None;
  ops_.clear();
  void* pixels = nullptr;
  int pitch = 0;
  if (under_.kept() && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
    under_.Restore(static_cast<Uint32*>(pixels), pitch / 4);
    SDL_UnlockTexture(t);
    return;
  }
  under_.Drop();
  cache_.Remake(t);
}

void StillLayers::DrawInto(const SDL_Rect& r, const std::vector<PaintOp>& ops, Painter& painter) {
  // the fills under the ready picture (a letterbox's bars) show only outside it:
  // inside, its copy replaces every pixel they would lay
  if (fills_ > 0) {
    SDL_Rect bars[4];
    int n = Outside(r, area_, bars);
    for (int k = 0; k < n; ++k) {
      painter.Clip(bars[k]);
      for (size_t i = 0; i < fills_; ++i)
        if (Touches(ops[i].bounds, bars[k])) painter.Execute(ops[i]);
    }
    if (n > 0) painter.Clip(r);
  }
  SDL_Rect part;
  if (SDL_IntersectRect(&r, &area_, &part)) painter.Execute(CopyOf(part));
}

bool StillLayers::DrawIntoThenFill(const SDL_Rect& r, const PaintOp& fill, Painter& painter) {
  if (!texture_ || !Inside(r, area_)) return false;
  return painter.CopyThenFill(CopyOf(r), fill);
}

PaintOp StillLayers::CopyOf(const SDL_Rect& part) const {
  PaintOp copy;
  copy.kind = PaintOp::Kind::Copy;
  copy.color = 0xFFFFFFFF;
  copy.handle = texture_;
  copy.src = {part.x + at_.x, part.y + at_.y, part.w, part.h};
  copy.dst = part;
  return copy;
}

void StillLayers::Released(SDL_Texture* t) {
  if (!t || t != texture_) return;
  if (state_ == State::ComposedIn) under_.Drop();
  texture_ = nullptr;
  state_ = State::None;
  ops_.clear();
}

void StillLayers::Drop() {
  if (state_ == State::Own) cache_.Retire(texture_);
  texture_ = nullptr;
  state_ = State::None;
  ops_.clear();
}

}  // namespace platform
