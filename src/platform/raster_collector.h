#pragma once
// A renderer that draws nothing and only notes which SVG pictures a frame would
// rasterise, at which sizes: run before the real renderer exists, it lets those
// pictures be made while the window's renderer starts up.
#include <vector>

#include "platform/renderer.h"

namespace platform {

// (art is never given back: its picture stays what it is for the engine's life)
struct RasterRequest {
  const PictureAsset* picture;
  int w, h;
};

class RasterCollector : public Renderer {
 public:
  RasterCollector(int width, int height) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Begin(Color, bool) override {}
  void Draw(const PictureAsset& p, const DrawQuad& q) override {
    if (p.kind() != PictureAsset::Kind::Svg) return;
    int w = q.rasterW > 0 ? q.rasterW : static_cast<int>(q.w), h = q.rasterH > 0 ? q.rasterH : static_cast<int>(q.h);
    for (auto& r : requests_)
      if (r.picture == &p && r.w == w && r.h == h) return;
    requests_.push_back({&p, w, h});
  }
  void DrawBatch(const PictureAsset&, int, std::span<const BatchQuad>) override {}
  void FillRect(const PixelRect&, Color) override {}
  float MeasureText(const PictureAsset&, int) override { return 1; }  // lettering is set later, by the real renderer
  void Present() override {}
  bool SavePng(const std::string&) override { return false; }
  void OutputResized() override {}
  void Forget(const PictureAsset&) override {}
  void BeginCollect() override {}
  void EndCollect() override {}
  const std::vector<RasterRequest>& requests() const { return requests_; }

 private:
  int width_, height_;
  std::vector<RasterRequest> requests_;
};

}  // namespace platform
