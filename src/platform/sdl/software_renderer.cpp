#include "platform/sdl/software_renderer.h"

#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstring>

#include "platform/sdl/late_libs.h"
#include "platform/sdl/turn_blit.h"

namespace platform {

namespace {
// solid pictures are made in the output's own format where it has no alpha (a window's)
Uint32 OpaqueFormat(PixelTarget& target) {
  const SDL_Surface* out = target.Surface();
  return out && !out->format->Amask && out->format->BytesPerPixel == 4 ? out->format->format : 0;
}
}  // namespace

SoftwareRenderer::SoftwareRenderer(std::unique_ptr<PixelTarget> target, SvgSource svg)
    : SdlRenderer(target->renderer(), std::move(svg), true, OpaqueFormat(*target)),
      target_(std::move(target)),
      layers_(cache_) {
  cache_.WatchRetired([this](SDL_Texture* t) { layers_.Released(t); });
}

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Offscreen(int width, int height, SvgSource svg, Uint32 format) {
  auto target = SurfaceTarget(width, height, format);
  if (!target) return nullptr;
  auto r = std::make_unique<SoftwareRenderer>(std::move(target), std::move(svg));
  r->RefreshSize();
  return r;
}

SoftwareRenderer::~SoftwareRenderer() {
  ReleaseTextures();  // (also lets go of the still layers)
  target_.reset();
}

void SoftwareRenderer::OutputResized() {
  SdlRenderer::OutputResized();
  layers_.Drop();
  redrawAll_ = true;
}

void SoftwareRenderer::Begin(Color clear, bool) {
  RefreshSize();
  ops_.clear();
  const SDL_Surface* out = target_->Surface();
  stretchInto_ = out && TurnBlitFormat(out->format->format) && !SDL_MUSTLOCK(out);
  // The frame always starts from a fill, even where its pictures cover it: then no
  // pixel depends on the frame before, and the still layers can be composed once.
  PaintOp op;
  op.color = (Uint32{Byte(clear.r)} << 24) | (Uint32{Byte(clear.g)} << 16) | (Uint32{Byte(clear.b)} << 8) | 255;
  op.dst = op.bounds = {0, 0, width_, height_};
  Paint(op);
}

void SoftwareRenderer::Paint(PaintOp op) {
  SDL_Rect out{0, 0, width_, height_};
  if (!SDL_IntersectRect(&op.bounds, &out, &op.bounds)) return;
  ops_.push_back(op);
}

void SoftwareRenderer::Draw(const PictureAsset& picture, const DrawQuad& q) {
  Placed p;
  if (!Place(picture, q, p)) return;
  RasterCache::Entry* e = p.raster;
  const SDL_FRect& dst = p.dst;
  const SDL_Rect& src = p.src;
  PaintOp op;
  op.kind = PaintOp::Kind::Copy;
  op.color = Rgba(q.color);
  op.blend = p.blend;
  // A half-turn (a seat's plate read from the far edge) is drawn as the upright copy
  // mirrored on both axes: each pixel the one opposite, laid as a plain copy's.
  const bool mirrored = p.turned && q.angle == 0 && q.flipX && q.flipY;
  if (!p.turned || mirrored) {
    op.dst = op.bounds = Edges(dst);
    if (op.dst.w <= 0 || op.dst.h <= 0) return;
    if (mirrored) op.flip = SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    if (op.dst.w == src.w && op.dst.h == src.h) {
      op.texture = e->id;
      op.handle = e->texture;
      op.src = src;
      // drawn at full alpha, its solid part hides what lies under it
      if ((op.color & 0xFF) == 0xFF) {
        const SDL_Rect& in = cache_.SolidPart(*e);
        SDL_Rect at{op.dst.x + in.x - src.x, op.dst.y + in.y - src.y, in.w, in.h};
        if (mirrored) at = {op.dst.x + src.x + src.w - in.x - in.w, op.dst.y + src.y + src.h - in.y - in.h, in.w, in.h};
        if (!SDL_IntersectRect(&at, &op.dst, &op.solid)) op.solid = {};
      }
    } else if (Stretchable(*e, src, mirrored)) {
      // scaled where it is redrawn, as SDL's stretch scales it whole (see
      // stretch_blit.h): a picture that grows or shrinks every frame (a firefly's
      // halo, a panel popping in) needs no copy of each size, and what is not redrawn
      // is not scaled
      op.kind = PaintOp::Kind::Stretch;
      op.texture = e->id;
      op.handle = e->texture;
      op.src = src;
    } else if (static_cast<long>(op.dst.w) * op.dst.h > kSizedMaxArea) {
      // a large picture drawn at another size is scaled where it is redrawn by the
      // turned blit: a copy of each size it passes through would be megabytes
      op.kind = PaintOp::Kind::Turn;
      op.texture = e->id;
      op.handle = e->texture;
      op.src = src;
      op.turnDst = dst;
    } else {
      // SDL's scaled copy is sampled from where its clip starts, so redrawing a part
      // of it would not match drawing it whole: scale once, then copy plainly
      const RasterCache::Sized* z = cache_.SizedCopy(picture, *e, src, op.dst.w, op.dst.h);
      if (!z) return;
      op.texture = z->id;
      op.handle = z->texture;
      op.src = {0, 0, op.dst.w, op.dst.h};
    }
  } else {
    // turned straight into the output by our own blit, where it is redrawn: no
    // turned copy is kept (a swinging barrel would leave one per angle)
    op.kind = PaintOp::Kind::Turn;
    op.blend = SDL_BLENDMODE_BLEND;
    op.texture = e->id;
    op.handle = e->texture;
    op.src = src;
    op.turnDst = dst;
    op.angle = q.angle;
    op.flip = static_cast<Uint8>(p.flip);
    double a = q.angle * 3.14159265358979 / 180;
    float bw = static_cast<float>(std::abs(dst.w * std::cos(a)) + std::abs(dst.h * std::sin(a)));
    float bh = static_cast<float>(std::abs(dst.w * std::sin(a)) + std::abs(dst.h * std::cos(a)));
    float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    int x0 = static_cast<int>(std::floor(cx - bw / 2)) - 2, y0 = static_cast<int>(std::floor(cy - bh / 2)) - 2;
    op.bounds = {x0, y0, static_cast<int>(std::ceil(bw)) + 5, static_cast<int>(std::ceil(bh)) + 5};
  }
  Paint(op);
}

bool SoftwareRenderer::Stretchable(const RasterCache::Entry& e, const SDL_Rect& src, bool mirrored) const {
  Uint32 format = 0;
  return stretchInto_ && !mirrored && src.w >= 2 && src.h >= 2 &&
         SDL_QueryTexture(e.texture, &format, nullptr, nullptr, nullptr) == 0 && format == SDL_PIXELFORMAT_ARGB8888;
}

void SoftwareRenderer::DrawBatch(const PictureAsset& picture, int, std::span<const BatchQuad> quads) {
  if (quads.empty()) return;
  // each particle a plain blit of the picture rasterised at its whole-pixel size; the
  // rasters of the few sizes a batch holds are looked up once each
  struct Size {
    SDL_Texture* texture = nullptr;
    Uint32 id = 0;
    bool known = false;
  };
  constexpr int kSizesKept = 64;
  std::array<Size, kSizesKept + 1> sizes{};
  for (auto& q : quads) {
    int px = std::max(1, static_cast<int>(std::lround(q.size)));
    Size one, *known = px <= kSizesKept ? &sizes[static_cast<size_t>(px)] : &one;
    if (!known->known) {
      RasterCache::Entry* e = cache_.Raster(picture, px, px);
      int tw = 0, th = 0;
      known->known = true;
      if (e->texture && SDL_QueryTexture(e->texture, nullptr, nullptr, &tw, &th) == 0 && tw == px && th == px) {
        known->texture = e->texture;
        known->id = e->id;
      }
    }
    if (!known->texture) continue;
    PaintOp op;
    op.kind = PaintOp::Kind::Copy;
    op.color = Rgba(q.color);
    op.blend = SDL_BLENDMODE_BLEND;
    op.texture = known->id;
    op.handle = known->texture;
    op.src = {0, 0, px, px};
    op.dst = op.bounds = {static_cast<int>(std::lround(q.cx - px / 2.0f)),
                          static_cast<int>(std::lround(q.cy - px / 2.0f)), px, px};
    Paint(op);
  }
}

void SoftwareRenderer::FillRect(const PixelRect& r, Color c) {
  SDL_FRect f{r.x, r.y, r.w, r.h};
  PaintOp op;
  op.color = Rgba(c);
  op.dst = op.bounds = Edges(f);
  if (c.a < 1) {
    // a translucent fill is laid over the pixels by our own loop (see composite.h),
    // and costs about a plain copy
    op.kind = PaintOp::Kind::Tiles;
    op.blend = SDL_BLENDMODE_BLEND;
  }
  Paint(op);
}

void SoftwareRenderer::Present() {
  cache_.NextFrame();
  // a new surface (a window resized, or its surface remade by SDL) starts out blank
  SDL_Surface* surface = target_->Surface();
  if (surface != surface_) redrawAll_ = true;
  surface_ = surface;
  painter_.Target(renderer_, surface_);
  layers_.Check(ops_, redrawEverything_);
  size_t from = layers_.Ready(lastOps_, ops_, painter_, width_, height_, redrawEverything_);
  const bool composed = layers_.composed();
  lastReady_ = from;
  damage_.Reset(width_, height_);
  if (rects_.capacity() < damage_.MostRects()) rects_.reserve(damage_.MostRects());
  if (redrawAll_ || redrawEverything_ || composed) damage_.MarkAll();
  else MarkChanges(lastOps_, ops_, damage_);
  rects_.clear();
  if (damage_.all()) rects_.push_back({0, 0, width_, height_});
  else if (!damage_.empty()) {
    const auto& rects = damage_.Rects();
    rects_.assign(rects.begin(), rects.end());  // into room kept from frame to frame
  }
  lastRedrawn_ = 0;
  if (!rects_.empty()) cells_.List(ops_, from, width_, height_);
  for (const SDL_Rect& r : rects_) {
    lastRedrawn_ += static_cast<long>(r.w) * r.h;
    painter_.Clip(r);
    const std::span<const size_t> touching = cells_.Touching(r, ops_, from);
    size_t k = 0;
    if (from > 0 && !composed) {
      // the still layers, and where the first thing above them here is a translucent
      // fill over all of it (the dim under the result's panel), the two in one pass
      const PaintOp* next = touching.empty() ? nullptr : &ops_[touching.front()];
      if (next && next->kind == PaintOp::Kind::Tiles && Inside(r, next->dst) &&
          layers_.DrawIntoThenFill(r, *next, painter_))
        k = 1;
      else
        layers_.DrawInto(r, ops_, painter_);
    }
    for (; k < touching.size(); ++k) painter_.Execute(ops_[touching[k]]);
  }
  if (!rects_.empty()) {
    painter_.Unclip({0, 0, width_, height_});
    painter_.Flush();
  }
  Capture(target_->holdsFrame() ? surface_ : nullptr);
  // only the changed rectangles are shown; a frame where nothing changed shows nothing
  target_->Show(exposed_ || redrawAll_ || composed, rects_);
  exposed_ = redrawAll_ = false;
  std::swap(lastOps_, ops_);
  ops_.clear();
  cache_.LetIdleGo();
  if (cache_.TakeChanged()) mostTextureBytes_ = std::max(mostTextureBytes_, textureBytes());
  cache_.DestroyRetired();
}

bool SoftwareRenderer::ReadPixels(std::vector<Uint32>& out) {
  out.resize(static_cast<size_t>(width_) * height_);
  if (target_->holdsFrame()) {
    const SDL_Surface* s = target_->Surface();
    for (int y = 0; y < height_; ++y)
      std::memcpy(&out[static_cast<size_t>(y) * width_], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                  static_cast<size_t>(width_) * 4);
    return true;
  }
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width_ * 4) == 0;
}

bool SoftwareRenderer::SavePng(const std::string& path) {
  // an off-screen surface still holds the last frame; a window's is read at the next present
  if (target_->holdsFrame()) return Img().SavePNG(target_->Surface(), path.c_str()) == 0;
  pendingCapture_ = path;
  return true;
}

}  // namespace platform
