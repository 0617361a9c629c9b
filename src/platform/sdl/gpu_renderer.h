#pragma once
// Draws on a GPU through SDL's renderer (any SDL_Renderer that is not SDL's software
// one): every frame drawn whole, pictures as textures, particles as one batch of
// triangles.
#include <string>
#include <vector>

#include "platform/sdl/sdl_renderer.h"

namespace platform {

class GpuRenderer final : public SdlRenderer {
 public:
  // takes the renderer; vsync: its present waits for the display
  GpuRenderer(SDL_Renderer* renderer, SvgSource svg, bool vsync);
  ~GpuRenderer() override;

  void Begin(Color clear, bool clearIt = true) override;
  void Draw(const PictureAsset& picture, const DrawQuad& quad) override;
  void DrawBatch(const PictureAsset& picture, int rasterSize, std::span<const BatchQuad> quads) override;
  void FillRect(const PixelRect& r, Color c) override;
  void Present() override;
  bool SavePng(const std::string& path) override;
  bool software() const override { return false; }
  void WindowExposed() override {}  // every frame is presented whole
  bool ReadPixels(std::vector<Uint32>& out) override;

 private:
  void ReadSize(int& w, int& h) override { SDL_GetRendererOutputSize(renderer_, &w, &h); }
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace platform
