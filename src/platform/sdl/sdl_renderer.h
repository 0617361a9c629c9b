#pragma once
// Draws with SDL's renderer, into a window or (headless) an off-screen surface
// with the software renderer, so screenshots work without a display.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/raster_collector.h"
#include "platform/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class SdlRenderer : public Renderer {
 public:
  // SVG text by picture name (the game's art)
  using SvgSource = std::function<std::string(std::string_view)>;
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, SvgSource svg);
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, SvgSource svg);
  // Pictures being rasterised on worker threads (SVG rasterising touches no shared
  // state); a renderer that adopts them takes each one when it is first drawn.
  struct PendingRasters;
  static std::shared_ptr<PendingRasters> StartRasters(const std::vector<RasterRequest>& requests, SvgSource svg);
  void Adopt(std::shared_ptr<PendingRasters> pending);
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
  // pictures rasterised so far (for measurements)
  int rasterCount() const { return rasterCount_; }
  // what it holds now: table entries and textures (for the leak tests)
  size_t slotCount() const { return slots_.size(); }
  int textureCount() const;

 private:
  struct Entry {
    int w, h;
    SDL_Texture* texture;
    float aspect;
    bool opaque;  // every pixel solid: drawn without blending when not faded
  };
  // a small picture already turned (and mirrored) to an angle step
  struct Turned {
    int w, h, step;
    bool flip;
    SDL_Texture* texture;
    int tw, th;
  };
  struct Slot {
    int version = -1;
    std::vector<Entry> entries;
    std::vector<Turned> turned;
  };
  SdlRenderer() = default;
  static constexpr float kTurnStep = 2;  // degrees between cached turns
  static constexpr int kTurnSteps = 180;
  static constexpr int kTurnedMaxArea = 180 * 180;
  Slot& SlotOf(Picture p);
  Entry* Raster(Picture p, int w, int h);
  SDL_Surface* RenderText(const PictureAsset& p, int pixelHeight);
  static SDL_Surface* RenderSvg(const SvgSource& svg, const PictureAsset& p, int w, int h);
  Entry* Store(Slot& slot, int w, int h, SDL_Surface* surf);
  const Turned* TurnedCopy(Slot& slot, Entry& e, float angle, bool flip);
  TTF_Font* FontFor(int pixelSize, bool outline);
  void FreeAll();
  void Clear(Slot& slot, int version);  // lets go of a picture's rasters

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SvgSource svg_;
  int width_ = 0, height_ = 0;
  bool vsync_ = false;
  bool software_ = false;  // SDL draws on the CPU: per-particle blits beat its triangle filler
  std::vector<Slot> slots_;
  std::unordered_map<int, TTF_Font*> fonts_, outlineFonts_;
  std::string fontPath_;
  std::string pendingCapture_;
  bool captureOk_ = false;
  int rasterCount_ = 0;
  bool collecting_ = false;
  std::vector<RasterRequest> requests_;
  std::shared_ptr<PendingRasters> pending_;
  Entry nothing_{0, 0, nullptr, 1, false};  // what a collecting pass draws
  // output-sized sheets of translucent fill colours, colour baked in (see FillRect)
  std::vector<std::pair<Uint32, SDL_Texture*>> fills_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

// The game font's file, found through fontconfig (a rounded Japanese-capable face).
std::string FindGameFont();

}  // namespace platform
