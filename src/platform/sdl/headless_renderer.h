#pragma once
// The renderer of a run without a window (headless screenshots): SDL's software
// drawing on an off-screen surface, with SDL and its font library started for as long
// as it lives.
#include <memory>

#include "platform/host.h"
#include "platform/sdl/software_renderer.h"

namespace platform {

class HeadlessRenderer final : public Renderer {
 public:
  // null when SDL or its font library cannot start
  static std::unique_ptr<HeadlessRenderer> Make(int width, int height, PictureSource pictures);
  ~HeadlessRenderer() override;
  int width() const override { return inner_->width(); }
  int height() const override { return inner_->height(); }
  void Begin(Color clear, bool clearIt) override { inner_->Begin(clear, clearIt); }
  void Draw(const PictureAsset& p, const DrawQuad& q) override { inner_->Draw(p, q); }
  void DrawBatch(const PictureAsset& p, int size, std::span<const BatchQuad> q) override { inner_->DrawBatch(p, size, q); }
  void FillRect(const PixelRect& r, Color c) override { inner_->FillRect(r, c); }
  float MeasureText(const PictureAsset& t, int px) override { return inner_->MeasureText(t, px); }
  float MeasureLine(std::string_view text, const TextStyle& style, int px) override {
    return inner_->MeasureLine(text, style, px);
  }
  void Present() override { inner_->Present(); }
  bool SavePng(const std::string& path) override { return inner_->SavePng(path); }
  void OutputResized() override { inner_->OutputResized(); }
  void BeginCollect() override { inner_->BeginCollect(); }
  void EndCollect() override { inner_->EndCollect(); }
  void Forget(const PictureAsset& p) override { inner_->Forget(p); }
  // what draws (for the tests' counts)
  const SdlRenderer& drawing() const { return *inner_; }

 private:
  HeadlessRenderer() = default;
  std::unique_ptr<SoftwareRenderer> inner_;
};

}  // namespace platform
