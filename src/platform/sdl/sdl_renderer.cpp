/*
 * Chooses how a window is drawn and does the work that both drawing modes share: following the
 * output's size, turning a quad into a raster with its source and destination rectangles, and
 * writing screenshots. ForWindow ends on SDL's software renderer when no GPU one is kept, then
 * reads the size so the cache knows it before the first frame. A later change of size empties the
 * picture cache through the virtual OutputResized.
 */
#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <cmath>

#include "platform/sdl/gpu_renderer.h"
#include "platform/sdl/late_libs.h"
#include "platform/sdl/pixel_target.h"
#include "platform/sdl/software_renderer.h"

namespace platform {

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, SvgSource svg, bool software) {
  SDL_Renderer* renderer = nullptr;
  if (!software) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && SDL_strncmp(info.name, "opengl", 6) == 0 &&
        SoftwareGl()) {
      // its rasteriser threads go with its context
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  // Reached when software was asked for, when both accelerated attempts failed, or when the GL
  // renderer was dropped above and its pointer set back to null.
  if (!renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) return nullptr;
  SDL_RendererInfo info;
  bool vsync = false, onCpu = false;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    onCpu = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  std::unique_ptr<SdlRenderer> r;
  // SDL draws on the CPU: our own paint list, redrawn where it changed, beats it
  if (onCpu) r = std::make_unique<SoftwareRenderer>(WindowTarget(window, renderer), std::move(svg));
  else r = std::make_unique<GpuRenderer>(renderer, std::move(svg), vsync);
  // Not done in the constructor, because ReadSize is virtual and pure until the derived object
  // exists.
  r->RefreshSize();
  return r;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SvgSource svg, bool streaming, Uint32 opaqueFormat)
    : renderer_(renderer), cache_(renderer, std::move(svg), lettering_, streaming, opaqueFormat) {
  lettering_.UseFont(FindGameFont());
}

void SdlRenderer::ReleaseTextures() {
  OutputResized();
  cache_.DestroyRetired();
}

// SoftwareRenderer calls this at every Begin, so an unchanged size must leave the cached rasters
// alone.
void SdlRenderer::RefreshSize() {
  int w = width_, h = height_;
  ReadSize(w, h);
  if (w <= 0 || h <= 0) return;  // a minimised window: keep the last good size
  if (w != width_ || h != height_) {
    width_ = w;
    height_ = h;
    cache_.SetOutputSize(w, h);
    OutputResized();
  }
}

void SdlRenderer::OutputResized() { cache_.FreeAll(); }

float SdlRenderer::MeasureText(const PictureAsset& text, int pixelHeight) { return cache_.Raster(text, 0, pixelHeight)->aspect; }

// Rounds both edges, not the width, so rectangles that share an edge meet without a gap: x 0.4 and
// w 1.2 cover pixels 0 to 2, and a neighbour starting at 1.6 begins at 2.
SDL_Rect SdlRenderer::Edges(const SDL_FRect& f) {
  int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
  int x1 = static_cast<int>(std::lround(f.x + f.w)), y1 = static_cast<int>(std::lround(f.y + f.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

bool SdlRenderer::Place(const PictureAsset& picture, const DrawQuad& q, Placed& out) {
  int rw = q.rasterW > 0 ? q.rasterW : std::max(1, static_cast<int>(q.w));
  int rh = q.rasterH > 0 ? q.rasterH : std::max(1, static_cast<int>(q.h));
  RasterCache::Entry* e = cache_.Raster(picture, rw, rh, q.w, q.h);
  if (!e->texture) return false;
  out.raster = e;
  out.blend = e->opaque && q.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_FRect dst{q.cx - q.w / 2, q.cy - q.h / 2, q.w, q.h};
  int tw = 0, th = 0;
  SDL_QueryTexture(e->texture, nullptr, nullptr, &tw, &th);
  // drawn at (almost) its raster size: snap to whole pixels so the copy is a plain
  // blit, several times cheaper in software than a scaled one
  if (std::abs(dst.w - tw) < 1.0f && std::abs(dst.h - th) < 1.0f) {
    // A quad 20.4 wide centred on 50.3 with a 20-pixel raster lands at x 40, 20 wide.
    dst = {std::round(q.cx - tw / 2.0f), std::round(q.cy - th / 2.0f), static_cast<float>(tw), static_cast<float>(th)};
  }
  SDL_Rect src{0, 0, tw, th};
  out.part = q.fill < 1;
  if (out.part) {
    // The left part is kept: 50 pixels at fill 0.25 read 12 and cover 12.5. A fill of 0 still
    // reads one pixel, but its destination has no width.
    src.w = std::max(1, static_cast<int>(tw * q.fill));
    dst.w = dst.w * q.fill;
  }
  out.dst = dst;
  out.src = src;
  out.turned = q.angle != 0 || q.flipX || q.flipY;
  out.flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  return true;
}

// The path is cleared even when writing fails, so a request is tried once; captureOk_ keeps that
// result until the next one.
void SdlRenderer::Capture(SDL_Surface* held) {
  if (pendingCapture_.empty()) return;
  captureOk_ = false;
  if (held) {
    captureOk_ = Img().SavePNG(held, pendingCapture_.c_str()) == 0;
  } else if (SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0)
      captureOk_ = Img().SavePNG(shot, pendingCapture_.c_str()) == 0;
    SDL_FreeSurface(shot);
  }
  pendingCapture_.clear();
}

}  // namespace platform
