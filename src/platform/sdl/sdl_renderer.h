#pragma once
// Draws with SDL's renderer: with a GPU through it, and without one with SDL's
// software renderer straight into the window's surface (or, headless, an off-screen
// surface, so screenshots work without a display). In software a frame is kept as a
// list of drawing operations and only what changed since the last frame is redrawn
// and presented (see paint_list.h).
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/raster_collector.h"
#include "platform/renderer.h"
#include "platform/sdl/lettering.h"
#include "platform/sdl/paint_list.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/still_layers.h"
#include "platform/sdl/texture_upload.h"
#include "platform/sdl/window_drawing.h"

namespace platform {


class SdlRenderer : public Renderer {
 public:
  using SvgSource = platform::SvgSource;
  // software: as ChooseWindowDrawing() decided. A GPU renderer that turns out to
  // rasterise in software (its GL renderer's name says so) is dropped for SDL's own.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, SvgSource svg, bool software);
  // pixels drawn into a surface of this format; one with no alpha (as a window's is)
  // makes solid pictures solid textures, as in a window
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, SvgSource svg,
                                                Uint32 format = SDL_PIXELFORMAT_ARGB8888);
  // Pictures being rasterised on worker threads (SVG rasterising touches no shared
  // state); a renderer that adopts them takes each one when it is first drawn.
  static std::shared_ptr<PendingRasters> StartRasters(const std::vector<RasterRequest>& requests, SvgSource svg) {
    return platform::StartRasters(requests, std::move(svg));
  }
  void Adopt(std::shared_ptr<PendingRasters> pending) { cache_->Adopt(std::move(pending)); }
  ~SdlRenderer() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void Begin(Color clear, bool clearIt = true) override;
  void Draw(Picture picture, const DrawQuad& quad) override;
  void DrawBatch(Picture picture, int rasterSize, std::span<const BatchQuad> quads) override;
  void FillRect(const PixelRect& r, Color c) override;
  float MeasureText(Picture text, int pixelHeight) override;
  void Present() override;
  bool SavePng(const std::string& path) override;
  void OutputResized() override;
  void Forget(Picture picture) override;
  void BeginCollect() override;
  void EndCollect() override;
  // the window's output size may have changed: read it again
  void RefreshSize();
  bool vsync() const { return vsync_; }
  // whether the last capture asked of a window (SavePng) was written at its present
  bool captureWritten() const { return captureOk_; }
  bool software() const { return paint_; }
  // the window's picture was lost (exposed, restored): present all of it again
  void WindowExposed() { exposed_ = true; }
  // Software: redraw the whole output every frame (the reference a test compares the
  // redraw of what changed with).
  void SetRedrawEverything(bool all) { redrawEverything_ = all; }
  // pixels redrawn by the last present (software), and whether it presented at all
  long lastRedrawnArea() const { return lastRedrawn_; }
  // how many of the last frame's operations its ready layers stood for
  size_t lastReadyLayers() const { return lastReady_; }
  // the output as ARGB8888 rows (tests)
  bool ReadPixels(std::vector<Uint32>& out);
  // pictures rasterised so far (for measurements)
  int rasterCount() const { return cache_->rasterCount(); }
  // what it holds now: table entries and textures (for the leak tests)
  size_t slotCount() const { return cache_->slotCount(); }
  int textureCount() const { return cache_->textureCount(); }
  // bytes of pixels its textures hold (the ready layers too), now and at the end of
  // the frame that held the most
  long textureBytes() const;
  long mostTextureBytes() const { return std::max(mostTextureBytes_, textureBytes()); }
  // what opening its fonts took from the heap (FreeType's faces and their tables),
  // and the glyphs it keeps drawn
  long fontBytes() const { return lettering_.bytes(); }

 private:
  SdlRenderer() = default;
  static constexpr long kSizedMaxArea = 256 * 256;  // larger pictures are scaled where they are drawn
  void MakeCache();  // once the renderer and the output's formats are known
  void Paint(PaintOp op);
  SDL_Surface* Output() const;   // (software) the pixels drawn into
  void PresentPainted();
  void Capture();  // writes the screenshot asked for, from what was drawn
  static SDL_Rect Edges(const SDL_FRect& f);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SvgSource svg_;
  Lettering lettering_;
  std::unique_ptr<RasterCache> cache_;  // every picture's rasters
  int width_ = 0, height_ = 0;
  bool vsync_ = false;
  bool software_ = false;  // SDL draws on the CPU: per-particle blits beat its triangle filler
  bool paint_ = false;
  Uint32 opaqueFormat_ = 0;  // the window surface's format, for solid pictures
  Uint32 outputFormat_ = SDL_PIXELFORMAT_ARGB8888;
  std::unique_ptr<StillLayers> layers_;  // (software) the frame's still layers, composed
  Painter painter_;                      // (software) draws the paint list
  size_t lastReady_ = 0;
  // software: frames are kept as lists and redrawn where they changed
  std::vector<PaintOp> ops_, lastOps_;
  Damage damage_;
  std::vector<SDL_Rect> rects_;
  SDL_Surface* windowSurface_ = nullptr;
  bool exposed_ = true, redrawEverything_ = false, redrawAll_ = true;
  long lastRedrawn_ = 0;
  std::string pendingCapture_;
  bool captureOk_ = false;
  long mostTextureBytes_ = 0;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace platform
