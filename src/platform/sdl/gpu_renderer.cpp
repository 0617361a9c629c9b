/*
 * Turns each draw call straight into SDL_Renderer calls. A frame runs from Begin, which rereads
 * the output size and may clear, through the draws in the order they are to overlap, to Present.
 * Pictures come as textures through the base class, and tints are set afresh for each draw, since
 * SDL keeps them on the shared texture.
 */
#include "platform/sdl/gpu_renderer.h"

namespace platform {

GpuRenderer::GpuRenderer(SDL_Renderer* renderer, SvgSource svg, bool vsync)
    : SdlRenderer(renderer, std::move(svg), false, 0) {
  // An inherited member cannot stand in the initializer list, so it is set here.
  vsync_ = vsync;
}

GpuRenderer::~GpuRenderer() {
  // Must come before the renderer goes: SDL_DestroyRenderer frees its textures too, and the base
  // destructor runs only after this body.
  ReleaseTextures();
  SDL_DestroyRenderer(renderer_);
}

void GpuRenderer::Begin(Color clear, bool clearIt) {
  RefreshSize();
  if (!clearIt) return;
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  SDL_RenderClear(renderer_);
}

void GpuRenderer::Draw(const PictureAsset& picture, const DrawQuad& q) {
  Placed p;
  if (!Place(picture, q, p)) return;
  SDL_Texture* t = p.raster->texture;
  SDL_SetTextureColorMod(t, Byte(q.color.r), Byte(q.color.g), Byte(q.color.b));
  SDL_SetTextureAlphaMod(t, Byte(q.color.a));
  SDL_SetTextureBlendMode(t, p.blend);
  if (!p.turned) SDL_RenderCopyF(renderer_, t, p.part ? &p.src : nullptr, &p.dst);
  else SDL_RenderCopyExF(renderer_, t, p.part ? &p.src : nullptr, &p.dst, q.angle, nullptr,
                         static_cast<SDL_RendererFlip>(p.flip));
}

void GpuRenderer::DrawBatch(const PictureAsset& picture, int raster, std::span<const BatchQuad> quads) {
  if (quads.empty()) return;
  RasterCache::Entry* e = cache_.Raster(picture, raster, raster);
  if (!e->texture) return;
  SDL_SetTextureColorMod(e->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(e->texture, 255);
  // Clearing keeps the capacity, so later batches reuse the room.
  auto& verts = verts_;
  verts.clear();
  indices_.clear();
  for (auto& q : quads) {
    SDL_Color c{Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)};
    float h = q.size / 2;
    // The index of this quad's first corner: the second quad has base 4, so its two triangles are
    // 4, 5, 6 and 4, 6, 7, sharing the diagonal 4 to 6.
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

void GpuRenderer::FillRect(const PixelRect& r, Color c) {
  SDL_FRect f{r.x, r.y, r.w, r.h};
  // a GPU blends a fill as cheaply as it copies
  const bool solid = c.a >= 1;
  SDL_SetRenderDrawBlendMode(renderer_, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), solid ? 255 : Byte(c.a));
  SDL_RenderFillRectF(renderer_, &f);
}

void GpuRenderer::Present() {
  // Goes before the present, after which SDL no longer promises what the back buffer holds.
  Capture(nullptr);
  SDL_RenderPresent(renderer_);
}

bool GpuRenderer::ReadPixels(std::vector<Uint32>& out) {
  // Rows are packed without padding, which is why the pitch below is width_ * 4; the cast makes
  // the product a size_t.
  out.resize(static_cast<size_t>(width_) * height_);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width_ * 4) == 0;
}

bool GpuRenderer::SavePng(const std::string& path) {
  // the window's pixels are read at the next present
  pendingCapture_ = path;
  return true;
}

}  // namespace platform
