#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>

#include "platform/memory.h"
#include "platform/sdl/composite.h"
#include "platform/sdl/late_libs.h"
#include "platform/sdl/svg_bands.h"
#include "platform/sdl/turn_blit.h"
#include "platform/worker.h"

namespace platform {




namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace


std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, SvgSource svg, bool software) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->window_ = window;
  r->svg_ = std::move(svg);
  if (!software) {
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    if (r->renderer_ && SDL_GetRendererInfo(r->renderer_, &info) == 0 && SDL_strncmp(info.name, "opengl", 6) == 0 &&
        SoftwareGl()) {
      // its rasteriser threads go with its context
      SDL_DestroyRenderer(r->renderer_);
      r->renderer_ = nullptr;
    }
  }
  if (!r->renderer_) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->renderer_) return nullptr;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r->renderer_, &info) == 0) {
    r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  r->paint_ = r->software_;
  if (SDL_Surface* out = r->paint_ ? SDL_GetWindowSurface(window) : nullptr) {
    r->outputFormat_ = out->format->format;
    if (!out->format->Amask && out->format->BytesPerPixel == 4) r->opaqueFormat_ = out->format->format;
  }
  r->MakeCache();
  // what changed goes to the window's surface without SDL's present, so nothing waits
  // for the display: the host paces these frames itself
  if (r->paint_) r->vsync_ = false;
  r->lettering_.UseFont(FindGameFont());
  r->RefreshSize();
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, SvgSource svg, Uint32 format) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->svg_ = std::move(svg);
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
  if (!r->surface_) return nullptr;
  r->outputFormat_ = format;
  if (!r->surface_->format->Amask) r->opaqueFormat_ = format;
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) return nullptr;
  r->width_ = width;
  r->height_ = height;
  r->software_ = true;
  r->paint_ = true;
  r->MakeCache();
  r->lettering_.UseFont(FindGameFont());
  return r;
}

SdlRenderer::~SdlRenderer() {
  if (cache_) OutputResized();  // (also lets go of the ready layers)
  if (cache_) cache_->DestroyRetired();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}









void SdlRenderer::RefreshSize() {
  int w = width_, h = height_;
  if (window_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return;  // a minimised window: keep the last good size
  if (w != width_ || h != height_) {
    width_ = w;
    height_ = h;
    cache_->SetOutputSize(w, h);
    OutputResized();
  }
}

void SdlRenderer::MakeCache() {
  cache_ = std::make_unique<RasterCache>(renderer_, std::move(svg_), lettering_, paint_, opaqueFormat_);
  cache_->SetOutputSize(width_, height_);
  cache_->WatchRetired([this](SDL_Texture* t) { Released(t); });
}

void SdlRenderer::Released(SDL_Texture* t) {
  if (t == spoiled_) {
    spoiled_ = nullptr;
    underBase_.Drop();
  }
  if (t == base_) {
    // the ready layers go with the picture that was them
    base_ = nullptr;
    baseBorrowed_ = false;
    baseOps_.clear();
  }
}

long SdlRenderer::textureBytes() const { return cache_->textureBytes() + (baseBorrowed_ ? 0 : TextureBytes(base_)); }

void SdlRenderer::Forget(Picture p) { cache_->Forget(p); }
void SdlRenderer::BeginCollect() { cache_->BeginCollect(); }
void SdlRenderer::EndCollect() { cache_->EndCollect(); }

void SdlRenderer::OutputResized() {
  cache_->FreeAll();
  if (base_ && !baseBorrowed_) cache_->Retire(base_);
  base_ = nullptr;
  baseBorrowed_ = false;
  baseOps_.clear();
  redrawAll_ = true;
}

void SdlRenderer::Begin(Color clear, bool clearIt) {
  if (window_) RefreshSize();
  ops_.clear();
  // In software the frame always starts from a fill, even where its pictures cover it:
  // then no pixel depends on the frame before, and the still layers can be composed
  // once (see ReadyLayers).
  if (paint_) {
    PaintOp op;
    op.color = (Uint32{Byte(clear.r)} << 24) | (Uint32{Byte(clear.g)} << 16) | (Uint32{Byte(clear.b)} << 8) | 255;
    op.dst = op.bounds = {0, 0, width_, height_};
    Paint(op);
    return;
  }
  if (!clearIt) return;
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  SDL_RenderClear(renderer_);
}


















float SdlRenderer::MeasureText(Picture text, int pixelHeight) {
  return cache_->Raster(text, 0, pixelHeight)->aspect;
}

SDL_Rect SdlRenderer::Edges(const SDL_FRect& f) {
  int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
  int x1 = static_cast<int>(std::lround(f.x + f.w)), y1 = static_cast<int>(std::lround(f.y + f.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
Uint32 Rgba(Color c) {
  return (Uint32{Byte(c.r)} << 24) | (Uint32{Byte(c.g)} << 16) | (Uint32{Byte(c.b)} << 8) | Byte(c.a);
}
}  // namespace

void SdlRenderer::Paint(PaintOp op) {
  SDL_Rect out{0, 0, width_, height_};
  if (!SDL_IntersectRect(&op.bounds, &out, &op.bounds)) return;
  ops_.push_back(op);
}

void SdlRenderer::Draw(Picture picture, const DrawQuad& q) {
  int rw = q.rasterW > 0 ? q.rasterW : std::max(1, static_cast<int>(q.w));
  int rh = q.rasterH > 0 ? q.rasterH : std::max(1, static_cast<int>(q.h));
  RasterCache::Entry* e = cache_->Raster(picture, rw, rh, q.w, q.h);
  if (!e->texture) return;
  SDL_BlendMode blend = e->opaque && q.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_FRect dst{q.cx - q.w / 2, q.cy - q.h / 2, q.w, q.h};
  int tw = 0, th = 0;
  SDL_QueryTexture(e->texture, nullptr, nullptr, &tw, &th);
  // drawn at (almost) its raster size: snap to whole pixels so the copy is a plain
  // blit, several times cheaper in software than a scaled one
  if (std::abs(dst.w - tw) < 1.0f && std::abs(dst.h - th) < 1.0f) {
    dst = {std::round(q.cx - tw / 2.0f), std::round(q.cy - th / 2.0f), static_cast<float>(tw), static_cast<float>(th)};
  }
  SDL_Rect src{0, 0, tw, th};
  bool part = q.fill < 1;
  if (part) {
    src.w = std::max(1, static_cast<int>(tw * q.fill));
    dst.w = dst.w * q.fill;
  }
  bool turned = q.angle != 0 || q.flipX || q.flipY;
  int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  if (!paint_) {
    SDL_SetTextureColorMod(e->texture, Byte(q.color.r), Byte(q.color.g), Byte(q.color.b));
    SDL_SetTextureAlphaMod(e->texture, Byte(q.color.a));
    SDL_SetTextureBlendMode(e->texture, blend);
    if (!turned) SDL_RenderCopyF(renderer_, e->texture, part ? &src : nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, e->texture, part ? &src : nullptr, &dst, q.angle, nullptr,
                           static_cast<SDL_RendererFlip>(flip));
    return;
  }
  PaintOp op;
  op.kind = PaintOp::Kind::Copy;
  op.color = Rgba(q.color);
  op.blend = blend;
  if (!turned) {
    op.dst = op.bounds = Edges(dst);
    if (op.dst.w <= 0 || op.dst.h <= 0) return;
    if (op.dst.w == src.w && op.dst.h == src.h) {
      op.texture = e->id;
      op.handle = e->texture;
      op.src = src;
    } else if (static_cast<long>(op.dst.w) * op.dst.h > kSizedMaxArea) {
      // a large picture drawn at another size (a panel popping in) is scaled where it
      // is redrawn: a copy of each size it passes through would be megabytes
      op.kind = PaintOp::Kind::Turn;
      op.texture = e->id;
      op.handle = e->texture;
      op.src = src;
      op.turnDst = dst;
    } else {
      // a scaled copy is sampled from where its clip starts, so redrawing a part of
      // it would not match drawing it whole: scale once, then copy plainly
      const RasterCache::Sized* z = cache_->SizedCopy(picture, *e, src, op.dst.w, op.dst.h);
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
    op.flip = static_cast<Uint8>(flip);
    double a = q.angle * 3.14159265358979 / 180;
    float bw = static_cast<float>(std::abs(dst.w * std::cos(a)) + std::abs(dst.h * std::sin(a)));
    float bh = static_cast<float>(std::abs(dst.w * std::sin(a)) + std::abs(dst.h * std::cos(a)));
    float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    int x0 = static_cast<int>(std::floor(cx - bw / 2)) - 2, y0 = static_cast<int>(std::floor(cy - bh / 2)) - 2;
    op.bounds = {x0, y0, static_cast<int>(std::ceil(bw)) + 5, static_cast<int>(std::ceil(bh)) + 5};
  }
  Paint(op);
}



void SdlRenderer::DrawBatch(Picture picture, int raster, std::span<const BatchQuad> quads) {
  if (quads.empty()) return;
  if (paint_) {
    // each particle a plain blit of the picture rasterised at its whole-pixel size
    for (auto& q : quads) {
      int px = std::max(1, static_cast<int>(std::lround(q.size)));
      RasterCache::Entry* e = cache_->Raster(picture, px, px);
      int tw = 0, th = 0;
      if (!e->texture || SDL_QueryTexture(e->texture, nullptr, nullptr, &tw, &th) != 0 || tw != px || th != px) continue;
      PaintOp op;
      op.kind = PaintOp::Kind::Copy;
      op.color = Rgba(q.color);
      op.blend = SDL_BLENDMODE_BLEND;
      op.texture = e->id;
      op.handle = e->texture;
      op.src = {0, 0, px, px};
      op.dst = op.bounds = {static_cast<int>(std::lround(q.cx - px / 2.0f)),
                            static_cast<int>(std::lround(q.cy - px / 2.0f)), px, px};
      Paint(op);
    }
    return;
  }
  RasterCache::Entry* e = cache_->Raster(picture, raster, raster);
  if (!e->texture) return;
  SDL_SetTextureColorMod(e->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(e->texture, 255);
  auto& verts = verts_;
  verts.clear();
  indices_.clear();
  for (auto& q : quads) {
    SDL_Color c{Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)};
    float h = q.size / 2;
    int base = static_cast<int>(verts.size());
    verts.push_back({{q.cx - h, q.cy - h}, c, {0, 0}});
    verts.push_back({{q.cx + h, q.cy - h}, c, {1, 0}});
    verts.push_back({{q.cx + h, q.cy + h}, c, {1, 1}});
    verts.push_back({{q.cx - h, q.cy + h}, c, {0, 1}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  }
  SDL_RenderGeometry(renderer_, e->texture, verts.data(), static_cast<int>(verts.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void SdlRenderer::FillRect(const PixelRect& r, Color c) {
  SDL_FRect f{r.x, r.y, r.w, r.h};
  if (c.a >= 1) {
    if (paint_) {
      PaintOp op;
      op.color = Rgba(c);
      op.dst = op.bounds = Edges(f);
      Paint(op);
      return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    SDL_RenderFillRectF(renderer_, &f);
    return;
  }
  if (!paint_) {
    // a GPU blends a fill as cheaply as it copies
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderFillRectF(renderer_, &f);
    return;
  }
  // in software a translucent fill is laid over the pixels by our own loop (see
  // composite.h), and costs about a plain copy
  PaintOp op;
  op.kind = PaintOp::Kind::Tiles;
  op.color = Rgba(c);
  op.blend = SDL_BLENDMODE_BLEND;
  op.dst = op.bounds = Edges(f);
  Paint(op);
}

void SdlRenderer::Execute(const PaintOp& op) {
  if (op.kind != PaintOp::Kind::Turn && Compose(op)) return;
  Uint8 r = op.color >> 24, g = (op.color >> 16) & 0xFF, b = (op.color >> 8) & 0xFF, a = op.color & 0xFF;
  if (op.kind == PaintOp::Kind::Fill || op.kind == PaintOp::Kind::Tiles) {
    bool solid = op.kind == PaintOp::Kind::Fill;
    SDL_SetRenderDrawBlendMode(renderer_, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, solid ? 255 : a);
    SDL_RenderFillRect(renderer_, &op.dst);
    return;
  }
  SDL_SetTextureColorMod(op.handle, r, g, b);
  SDL_SetTextureAlphaMod(op.handle, a);
  SDL_SetTextureBlendMode(op.handle, op.blend);
  if (op.kind == PaintOp::Kind::Copy) SDL_RenderCopy(renderer_, op.handle, &op.src, &op.dst);
  else Turn(op);
}

bool SdlRenderer::Compose(const PaintOp& op) {
  SDL_Surface* out = Output();
  if (!out || !TurnBlitFormat(out->format->format) || SDL_MUSTLOCK(out)) return false;
  SDL_Rect area;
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
  void* pixels = nullptr;
  int pitch = 0;
  // a picture's pixels are lent by its streaming texture (see RasterCache)
  if (SDL_QueryTexture(op.handle, &format, nullptr, nullptr, nullptr) != 0 || !TurnBlitFormat(format) ||
      SDL_LockTexture(op.handle, nullptr, &pixels, &pitch) != 0)
    return false;
  SDL_RenderFlush(renderer_);
  const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(pixels) +
                                                       (op.src.y + area.y - op.dst.y) * pitch) +
                     (op.src.x + area.x - op.dst.x);
  CopyStyle style;
  style.mod = op.color;
  style.blend = op.blend != SDL_BLENDMODE_NONE;
  style.sourceAlpha = format != SDL_PIXELFORMAT_RGB888;
  CompositeCopy(from, pitch / 4, to, area.w, area.h, style);
  SDL_UnlockTexture(op.handle);
  return true;
}

SDL_Surface* SdlRenderer::Output() const { return surface_ ? surface_ : windowSurface_; }

void SdlRenderer::Turn(const PaintOp& op) {
  SDL_Surface* out = Output();
  Uint32 format = 0;
  void* pixels = nullptr;
  int pitch = 0;
  if (out && TurnBlitFormat(out->format->format) && !SDL_MUSTLOCK(out) &&
      SDL_QueryTexture(op.handle, &format, nullptr, nullptr, nullptr) == 0 && TurnBlitFormat(format) &&
      SDL_LockTexture(op.handle, nullptr, &pixels, &pitch) == 0) {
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
    SDL_UnlockTexture(op.handle);
    return;
  }
  SDL_RenderCopyExF(renderer_, op.handle, &op.src, &op.turnDst, op.angle, nullptr,
                    static_cast<SDL_RendererFlip>(op.flip));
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
size_t SdlRenderer::ReadyLayers() {
  composed_ = false;
  if (redrawEverything_ || ops_.empty()) return 0;
  size_t stable = CommonPrefix(lastOps_, ops_);
  if (stable == stableLength_) {
    ++stableFrames_;
  } else {
    stableLength_ = stable;
    stableFrames_ = 0;
  }
  bool valid = base_ && baseOps_.size() <= ops_.size() && CommonPrefix(baseOps_, ops_) == baseOps_.size();
  const PaintOp& first = ops_.front();
  bool selfContained = first.kind == PaintOp::Kind::Fill && first.bounds.x == 0 && first.bounds.y == 0 &&
                       first.bounds.w == width_ && first.bounds.h == height_;
  bool worth = stable >= kReadyMinOps && stable != (valid ? baseOps_.size() : 0) && stableFrames_ >= kReadySettleFrames &&
               cache_->frame() >= baseMadeAt_ + kReadyEveryFrames;
  SDL_Surface* output = Output();
  if (!selfContained || !worth || !output) return valid ? baseOps_.size() : 0;
  baseMadeAt_ = cache_->frame();
  SDL_Rect out{0, 0, width_, height_};
  // the last solid picture copied over the whole output: what lies under it is hidden
  auto covers = [&](const PaintOp& op) {
    return op.kind == PaintOp::Kind::Copy && op.blend == SDL_BLENDMODE_NONE && op.color == 0xFFFFFFFF &&
           op.src.w == op.dst.w && op.src.h == op.dst.h && op.dst.x <= 0 && op.dst.y <= 0 &&
           op.dst.x + op.dst.w >= width_ && op.dst.y + op.dst.h >= height_ && SameFormat(op.handle);
  };
  size_t cover = stable;
  for (size_t i = stable; i-- > 0;)
    if (covers(ops_[i])) {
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
    while (k < stable && ops_[k].kind == PaintOp::Kind::Fill) ++k;
    Uint32 format = 0;
    const PaintOp* p = k < stable ? &ops_[k] : nullptr;
    if (p && p->kind == PaintOp::Kind::Copy && p->color == 0xFFFFFFFF && p->src.w == p->dst.w &&
        p->src.h == p->dst.h && SDL_QueryTexture(p->handle, &format, nullptr, nullptr, nullptr) == 0 &&
        TurnBlitFormat(format) && SDL_IntersectRect(&p->dst, &out, &area)) {
      partial = true;
      for (size_t i = k + 1; partial && i < stable; ++i) {
        SDL_Rect in;
        partial = SDL_IntersectRect(&ops_[i].bounds, &area, &in) && SDL_RectEquals(&in, &ops_[i].bounds);
      }
    }
    if (partial) {
      cover = k;
      fills = k;
    } else {
      area = out;
    }
  }
  SDL_Texture* under = cover < stable ? ops_[cover].handle : nullptr;
  for (size_t i = stable; under && i < ops_.size(); ++i)
    if (ops_[i].handle == under) under = nullptr;  // drawn above them too: it must stay itself
  bool settled = stableFrames_ >= kReadyComposeFrames || partial;
  if (spoiled_) Revive();  // what is composed anew starts from the picture itself
  // Small still things over the background (in play) are cheap to redraw where
  // something moves past; composing them in would make the background again from its
  // SVG as soon as one of them stirs. A dimmed field under a panel is worth composing.
  long above = 0;
  for (size_t i = cover + 1; i < stable; ++i) above += static_cast<long>(ops_[i].bounds.w) * ops_[i].bounds.h;
  bool heavy = above >= static_cast<long>(width_) * height_ / 2;
  baseArea_ = out;
  baseFills_ = 0;
  if (under && !partial && (cover + 1 == stable || !settled || !heavy)) {
    // that picture alone, as it is
    if (!baseBorrowed_) cache_->Retire(base_);
    base_ = under;
    baseBorrowed_ = true;
    baseAt_ = {ops_[cover].src.x - ops_[cover].dst.x, ops_[cover].src.y - ops_[cover].dst.y};
    baseOps_.assign(ops_.begin(), ops_.begin() + static_cast<std::ptrdiff_t>(cover + 1));
    return baseOps_.size();
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (under && SDL_LockTexture(under, nullptr, &pixels, &pitch) == 0) {
    if (!baseBorrowed_) cache_->Retire(base_);
    size_t begin = partial ? 0 : cover;  // what a whole-output picture covers needs no drawing
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = out;
    baseAt_ = {ops_[cover].src.x - ops_[cover].dst.x, ops_[cover].src.y - ops_[cover].dst.y};
    for (size_t i = begin; i < stable; ++i) Execute(ops_[i]);
    SDL_RenderFlush(renderer_);
    // copied back as it is, never blended, where it differs from the picture (an
    // output without alpha ignores the top byte); what it covered is kept for Revive
    // unless that is much of the picture (a dimmed field under a panel)
    const Uint32 colour = output->format->Amask ? 0xFFFFFFFFu : 0x00FFFFFFu;
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(output->pixels) + area.y * output->pitch) + area.x;
    underBase_.Write(static_cast<Uint32*>(pixels), pitch / 4, area.x + baseAt_.x, area.y + baseAt_.y, from,
                     output->pitch / 4, area.w, area.h, colour, static_cast<size_t>(area.w) * area.h / kKeptShare);
    SDL_UnlockTexture(under);
    base_ = spoiled_ = under;
    baseBorrowed_ = true;
    baseArea_ = area;
    baseFills_ = fills;
  } else {
    // no picture to compose into (a letterboxed output): a picture of their own
    if (baseBorrowed_) base_ = nullptr;
    baseBorrowed_ = false;
    baseAt_ = {0, 0};
    if (!base_) {
      base_ = SDL_CreateTexture(renderer_, output->format->format, SDL_TEXTUREACCESS_STREAMING, width_, height_);
      cache_->NoteChanged();
    }
    if (!base_) {
      baseOps_.clear();
      return 0;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = out;
    for (size_t i = 0; i < stable; ++i) Execute(ops_[i]);
    SDL_RenderFlush(renderer_);
    SDL_UpdateTexture(base_, nullptr, output->pixels, output->pitch);
  }
  baseOps_.assign(ops_.begin(), ops_.begin() + static_cast<std::ptrdiff_t>(stable));
  composed_ = true;
  return baseOps_.size();
}

bool SdlRenderer::SameFormat(SDL_Texture* t) const {
  Uint32 format = 0;
  SDL_Surface* output = Output();
  return t && output && SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) == 0 &&
         format == output->format->format;
}

// The picture that holds the ready layers (see ReadyLayers) is wanted as itself again:
// the pixels they covered are put back, or where those were not kept it is made
// afresh from its SVG into the same texture, so every operation that names it stays
// right. The layers are then gone.
void SdlRenderer::Revive() {
  SDL_Texture* t = spoiled_;
  spoiled_ = nullptr;
  base_ = nullptr;
  baseBorrowed_ = false;
  baseOps_.clear();
  void* pixels = nullptr;
  int pitch = 0;
  if (underBase_.kept() && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
    underBase_.Restore(static_cast<Uint32*>(pixels), pitch / 4);
    SDL_UnlockTexture(t);
    return;
  }
  underBase_.Drop();
  cache_->Remake(t);
}

void SdlRenderer::PresentPainted() {
  cache_->NextFrame();
  if (window_) {
    // a new window surface (resized, or remade by SDL) starts out blank
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface != windowSurface_) redrawAll_ = true;
    windowSurface_ = surface;
  }
  if (spoiled_) {
    // the picture holding the ready layers is wanted as itself where they do not serve
    bool serve = baseOps_.size() <= ops_.size() && CommonPrefix(baseOps_, ops_) == baseOps_.size();
    for (size_t i = baseOps_.size(); serve && i < ops_.size(); ++i) serve = ops_[i].handle != spoiled_;
    if (!serve || redrawEverything_) Revive();
  }
  size_t from = ReadyLayers();
  lastReady_ = from;
  damage_.Reset(width_, height_);
  if (rects_.capacity() < damage_.MostRects()) rects_.reserve(damage_.MostRects());
  if (redrawAll_ || redrawEverything_ || composed_) damage_.MarkAll();
  else MarkChanges(lastOps_, ops_, damage_);
  rects_.clear();
  if (damage_.all()) rects_.push_back({0, 0, width_, height_});
  else if (!damage_.empty()) {
    const auto& rects = damage_.Rects();
    rects_.assign(rects.begin(), rects.end());  // into room kept from frame to frame
  }
  lastRedrawn_ = 0;
  for (const SDL_Rect& r : rects_) {
    lastRedrawn_ += static_cast<long>(r.w) * r.h;
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = r;
    SDL_Rect part;
    if (from > 0 && !composed_) {
      // the fills under the ready picture (a letterbox's bars) show only outside it:
      // inside, its copy replaces every pixel they would lay
      if (baseFills_ > 0) {
        SDL_Rect bars[4];
        int n = Outside(r, baseArea_, bars);
        for (int k = 0; k < n; ++k) {
          SDL_RenderSetClipRect(renderer_, &bars[k]);
          clip_ = bars[k];
          for (size_t i = 0; i < baseFills_; ++i)
            if (Touches(ops_[i].bounds, bars[k])) Execute(ops_[i]);
        }
        if (n > 0) {
          SDL_RenderSetClipRect(renderer_, &r);
          clip_ = r;
        }
      }
      if (SDL_IntersectRect(&r, &baseArea_, &part)) {
        PaintOp copy;
        copy.kind = PaintOp::Kind::Copy;
        copy.color = 0xFFFFFFFF;
        copy.handle = base_;
        copy.src = {part.x + baseAt_.x, part.y + baseAt_.y, part.w, part.h};
        copy.dst = part;
        Execute(copy);
      }
    }
    for (size_t i = from; i < ops_.size(); ++i)
      if (Touches(ops_[i].bounds, r)) Execute(ops_[i]);
  }
  if (!rects_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
  }
  Capture();
  // only the changed rectangles go to the display; a frame where nothing changed
  // presents nothing
  if (window_ && (exposed_ || redrawAll_ || composed_)) SDL_UpdateWindowSurface(window_);
  else if (window_ && !rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  exposed_ = redrawAll_ = false;
  std::swap(lastOps_, ops_);
  ops_.clear();
  cache_->LetIdleGo();
  if (cache_->TakeChanged()) mostTextureBytes_ = std::max(mostTextureBytes_, textureBytes());
  cache_->DestroyRetired();
}

void SdlRenderer::Capture() {
  if (pendingCapture_.empty()) return;
  captureOk_ = false;
  if (surface_) {
    captureOk_ = Img().SavePNG(surface_, pendingCapture_.c_str()) == 0;
  } else if (SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0)
      captureOk_ = Img().SavePNG(shot, pendingCapture_.c_str()) == 0;
    SDL_FreeSurface(shot);
  }
  pendingCapture_.clear();
}

void SdlRenderer::Present() {
  if (paint_) {
    PresentPainted();
    return;
  }
  Capture();
  SDL_RenderPresent(renderer_);
}

bool SdlRenderer::ReadPixels(std::vector<Uint32>& out) {
  out.resize(static_cast<size_t>(width_) * height_);
  if (surface_) {
    for (int y = 0; y < height_; ++y)
      std::memcpy(&out[static_cast<size_t>(y) * width_], static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch,
                  static_cast<size_t>(width_) * 4);
    return true;
  }
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width_ * 4) == 0;
}

bool SdlRenderer::SavePng(const std::string& path) {
  // an off-screen target still holds the last frame; a window's is read at the next present
  if (surface_) return Img().SavePNG(surface_, path.c_str()) == 0;
  pendingCapture_ = path;
  return true;
}

}  // namespace platform
