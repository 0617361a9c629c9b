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
  layers_ = std::make_unique<StillLayers>(*cache_);
  cache_->WatchRetired([this](SDL_Texture* t) { layers_->Released(t); });
}


long SdlRenderer::textureBytes() const { return cache_->textureBytes() + layers_->ownBytes(); }

void SdlRenderer::Forget(Picture p) { cache_->Forget(p); }
void SdlRenderer::BeginCollect() { cache_->BeginCollect(); }
void SdlRenderer::EndCollect() { cache_->EndCollect(); }

void SdlRenderer::OutputResized() {
  cache_->FreeAll();
  layers_->Drop();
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



SDL_Surface* SdlRenderer::Output() const { return surface_ ? surface_ : windowSurface_; }





void SdlRenderer::PresentPainted() {
  cache_->NextFrame();
  if (window_) {
    // a new window surface (resized, or remade by SDL) starts out blank
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface != windowSurface_) redrawAll_ = true;
    windowSurface_ = surface;
  }
  painter_.Target(renderer_, Output());
  layers_->Check(ops_, redrawEverything_);
  size_t from = layers_->Ready(lastOps_, ops_, painter_, width_, height_, redrawEverything_);
  const bool composed = layers_->composed();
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
  for (const SDL_Rect& r : rects_) {
    lastRedrawn_ += static_cast<long>(r.w) * r.h;
    painter_.Clip(r);
    if (from > 0 && !composed) layers_->DrawInto(r, ops_, painter_);
    for (size_t i = from; i < ops_.size(); ++i)
      if (Touches(ops_[i].bounds, r)) painter_.Execute(ops_[i]);
  }
  if (!rects_.empty()) {
    painter_.Unclip({0, 0, width_, height_});
    painter_.Flush();
  }
  Capture();
  // only the changed rectangles go to the display; a frame where nothing changed
  // presents nothing
  if (window_ && (exposed_ || redrawAll_ || composed)) SDL_UpdateWindowSurface(window_);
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
