#pragma once
// Draws in software into a surface of pixels (a window's, an off-screen one, or a
// host's own: see pixel_target.h). A frame is kept as a list of drawing operations
// (paint_list.h); only what changed since the last frame is redrawn (the damage:
// dirty rectangles) and shown, over the frame's still layers composed once
// (still_layers.h).
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/paint_list.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/pixel_target.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/still_layers.h"

namespace platform {

class SoftwareRenderer final : public SdlRenderer {
 public:
  SoftwareRenderer(std::unique_ptr<PixelTarget> target, SvgSource svg);
  // Pixels drawn into a surface of this format, shown nowhere; one with no alpha (as a
  // window's is) makes solid pictures solid textures, as in a window.
  static std::unique_ptr<SoftwareRenderer> Offscreen(int width, int height, SvgSource svg,
                                                     Uint32 format = SDL_PIXELFORMAT_ARGB8888);
  ~SoftwareRenderer() override;

  void Begin(Color clear, bool clearIt = true) override;
  void Draw(const PictureAsset& picture, const DrawQuad& quad) override;
  void DrawBatch(const PictureAsset& picture, int rasterSize, std::span<const BatchQuad> quads) override;
  void FillRect(const PixelRect& r, Color c) override;
  void Present() override;
  bool SavePng(const std::string& path) override;
  void OutputResized() override;
  bool software() const override { return true; }
  void WindowExposed() override { exposed_ = true; }
  bool ReadPixels(std::vector<Uint32>& out) override;
  long textureBytes() const override { return cache_.textureBytes() + layers_.ownBytes(); }
  // Redraw the whole output every frame (the reference a test compares the redraw of
  // what changed with).
  void SetRedrawEverything(bool all) { redrawEverything_ = all; }
  // pixels redrawn by the last present, and whether it presented at all
  long lastRedrawnArea() const { return lastRedrawn_; }
  // the rectangles it redrew and showed
  size_t lastRectCount() const { return rects_.size(); }
  // how many of the last frame's operations its still layers stood for
  size_t lastReadyLayers() const { return lastReady_; }

 private:
  static constexpr long kSizedMaxArea = 256 * 256;  // larger pictures are scaled where they are drawn
  void ReadSize(int& w, int& h) override { target_->Size(w, h); }
  void Paint(PaintOp op);
  // a scaled copy of this raster's src can be worked out where it is redrawn
  bool Stretchable(const RasterCache::Entry& e, const SDL_Rect& src, bool mirrored) const;

  std::unique_ptr<PixelTarget> target_;
  SDL_Surface* surface_ = nullptr;  // the one the last frame was drawn into
  StillLayers layers_;
  Painter painter_;
  std::vector<PaintOp> ops_, lastOps_;  // this frame's and the last one's
  Damage damage_;
  OpCells cells_;
  std::vector<SDL_Rect> rects_;
  bool exposed_ = true, redrawEverything_ = false, redrawAll_ = true;
  bool stretchInto_ = false;  // this frame's output takes our own scaled copies (see Stretchable)
  long lastRedrawn_ = 0;
  size_t lastReady_ = 0;
};

}  // namespace platform
