#pragma once
// Drawing through SDL, in one of two modes (as SDL keeps a back end per renderer): on
// a GPU through SDL's renderer (gpu_renderer.h), or in software into a surface of
// pixels, redrawing only what changed since the last frame (software_renderer.h).
// What both share lives here: the picture cache, the lettering, the output's size,
// screenshots and the counts the tests and measurements read.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/raster_collector.h"
#include "platform/renderer.h"
#include "platform/sdl/lettering.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/window_drawing.h"

namespace platform {

class SoftwareRenderer;

class SdlRenderer : public Renderer {
 public:
  using SvgSource = platform::SvgSource;
  // software: as ChooseWindowDrawing() decided. A GPU renderer that turns out to
  // rasterise in software (its GL renderer's name says so) is dropped for SDL's own.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, SvgSource svg, bool software);
  // Pictures being rasterised on worker threads (SVG rasterising touches no shared
  // state); a renderer that adopts them takes each one when it is first drawn.
  static std::shared_ptr<PendingRasters> StartRasters(const std::vector<RasterRequest>& requests, SvgSource svg,
                                                     bool software = false) {
    return platform::StartRasters(requests, std::move(svg), software);
  }
  void Adopt(std::shared_ptr<PendingRasters> pending) { cache_.Adopt(std::move(pending)); }
  ~SdlRenderer() override = default;

  int width() const override { return width_; }
  int height() const override { return height_; }
  float MeasureText(const PictureAsset& text, int pixelHeight) override;
  float MeasureLine(std::string_view text, const TextStyle& style, int pixelHeight) override {
    return lettering_.Aspect(text, style, pixelHeight);
  }
  void OutputResized() override;
  void Forget(const PictureAsset& picture) override { cache_.Forget(picture); }
  void BeginCollect() override { cache_.BeginCollect(); }
  void EndCollect() override { cache_.EndCollect(); }
  // the output's size may have changed: read it again
  void RefreshSize();
  bool vsync() const { return vsync_; }
  // whether the last capture asked of a window (SavePng) was written at its present
  bool captureWritten() const { return captureOk_; }
  virtual bool software() const = 0;
  // the window's picture was lost (exposed, restored): present all of it again
  virtual void WindowExposed() = 0;
  // the output as ARGB8888 rows (tests)
  virtual bool ReadPixels(std::vector<Uint32>& out) = 0;
  // pictures rasterised so far (for measurements)
  int rasterCount() const { return cache_.rasterCount(); }
  // what it holds now: table entries and textures (for the leak tests)
  size_t slotCount() const { return cache_.slotCount(); }
  int textureCount() const { return cache_.textureCount(); }
  // bytes of pixels its textures hold (the still layers too), now and at the end of
  // the frame that held the most
  virtual long textureBytes() const { return cache_.textureBytes(); }
  long mostTextureBytes() const { return std::max(mostTextureBytes_, textureBytes()); }
  // what opening its fonts took from the heap (FreeType's faces and their tables),
  // and the glyphs it keeps drawn
  long fontBytes() const { return lettering_.bytes(); }

 protected:
  // streaming: textures whose pixels our own blits read (see RasterCache)
  SdlRenderer(SDL_Renderer* renderer, SvgSource svg, bool streaming, Uint32 opaqueFormat);
  static Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
  static Uint32 Rgba(Color c) {
    return (Uint32{Byte(c.r)} << 24) | (Uint32{Byte(c.g)} << 16) | (Uint32{Byte(c.b)} << 8) | Byte(c.a);
  }
  static SDL_Rect Edges(const SDL_FRect& f);  // the whole pixels a rectangle covers
  // A picture as a quad asks for it: its raster, where it goes and what part of it.
  struct Placed {
    RasterCache::Entry* raster;
    SDL_BlendMode blend;
    SDL_FRect dst;
    SDL_Rect src;
    bool part;    // only src of the raster (a gauge)
    bool turned;  // turned or mirrored
    int flip;     // SDL_RendererFlip
  };
  bool Place(const PictureAsset& picture, const DrawQuad& q, Placed& out);  // false: nothing to draw
  // the output's size now (a window's may change)
  virtual void ReadSize(int& w, int& h) = 0;
  // every texture let go of, before the SDL renderer goes
  void ReleaseTextures();
  // writes the screenshot asked for: from held, a surface that holds the frame, or
  // read back from the renderer
  void Capture(SDL_Surface* held);

  SDL_Renderer* renderer_;
  Lettering lettering_;
  RasterCache cache_;  // every picture's rasters
  int width_ = 0, height_ = 0;
  bool vsync_ = false;
  std::string pendingCapture_;
  bool captureOk_ = false;
  long mostTextureBytes_ = 0;
};

}  // namespace platform
