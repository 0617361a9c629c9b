#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <future>

#include "platform/worker.h"

namespace platform {

struct SdlRenderer::PendingRasters {
  struct Job {
    RasterRequest request;
    std::future<SDL_Surface*> surface;
  };
  std::vector<Job> jobs;
  SDL_Surface* Take(Picture p, int w, int h) {
    for (auto& j : jobs)
      if (j.request.picture == p && j.request.w == w && j.request.h == h && j.surface.valid()) return j.surface.get();
    return nullptr;
  }
  ~PendingRasters() {
    for (auto& j : jobs)
      if (j.surface.valid())
        if (SDL_Surface* s = j.surface.get()) SDL_FreeSurface(s);
  }
};


namespace {
std::string LookUpGameFont() {
  std::string found;
  const char* wanted[] = {"MotoyaLMaru", "sans-serif:lang=ja", "sans-serif"};
  if (!FcInit()) return found;
  for (const char* name : wanted) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) found = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    if (!found.empty()) break;
  }
  // the path is all we keep; fontconfig's own tables can go
  FcFini();
  return found;
}
}  // namespace

std::string FindGameFont() {
  // looked up once, safely even when a start-up thread asks first
  static const std::string path = LookUpGameFont();
  return path;
}

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Software blending costs several times a plain copy, so solid pictures skip it.
bool IsOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (SDL_MUSTLOCK(s)) return false;
  if (s->format->BytesPerPixel != 4) return false;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) return false;
  }
  return true;
}
// In the target's own pixel format a copy needs no per-pixel conversion.
SDL_Surface* ToNative(SDL_Surface* surf) {
  if (!surf || surf->format->format == SDL_PIXELFORMAT_ARGB8888) return surf;
  SDL_Surface* native = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!native) return surf;
  SDL_FreeSurface(surf);
  return native;
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, SvgSource svg) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->window_ = window;
  r->svg_ = std::move(svg);
  r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (r->renderer_) {
    r->vsync_ = true;
  } else {
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->renderer_) return nullptr;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r->renderer_, &info) == 0) {
    r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  r->fontPath_ = FindGameFont();
  r->RefreshSize();
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, SvgSource svg) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->svg_ = std::move(svg);
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) return nullptr;
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) return nullptr;
  r->width_ = width;
  r->height_ = height;
  r->software_ = true;
  r->fontPath_ = FindGameFont();
  return r;
}

SdlRenderer::~SdlRenderer() {
  OutputResized();
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  for (auto& [k, f] : outlineFonts_) TTF_CloseFont(f);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::Clear(Slot& s, int version) {
  for (auto& e : s.entries)
    if (e.texture) SDL_DestroyTexture(e.texture);
  for (auto& t : s.turned)
    if (t.texture) SDL_DestroyTexture(t.texture);
  s.turned.clear();
  s.entries.clear();
  s.version = version;
}

// Each renderer keeps its own table by picture id, so two renderers over one engine
// (a window and a screenshot) never read each other's entries.
SdlRenderer::Slot& SdlRenderer::SlotOf(Picture p) {
  if (p->id() >= slots_.size()) slots_.resize(p->id() + 1);
  return slots_[p->id()];
}

void SdlRenderer::Forget(Picture p) {
  if (p && p->id() < slots_.size()) Clear(slots_[p->id()], -1);
}

int SdlRenderer::textureCount() const {
  int n = 0;
  for (auto& s : slots_) {
    for (auto& e : s.entries) n += e.texture != nullptr;
    for (auto& t : s.turned) n += t.texture != nullptr;
  }
  return n;
}

void SdlRenderer::FreeAll() {
  for (auto& s : slots_) Clear(s, -1);
}

void SdlRenderer::RefreshSize() {
  int w = width_, h = height_;
  if (window_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return;  // a minimised window: keep the last good size
  if (w != width_ || h != height_) {
    width_ = w;
    height_ = h;
    OutputResized();
  }
}

void SdlRenderer::OutputResized() {
  FreeAll();
  for (auto& f : fills_) SDL_DestroyTexture(f.second);
  fills_.clear();
}

void SdlRenderer::Begin(Color clear, bool clearIt) {
  if (window_) RefreshSize();
  if (!clearIt) return;
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  SDL_RenderClear(renderer_);
}

TTF_Font* SdlRenderer::FontFor(int px, bool outline) {
  auto& cache = outline ? outlineFonts_ : fonts_;
  if (auto it = cache.find(px); it != cache.end()) return it->second;
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* f = fontPath_.empty() ? nullptr : TTF_OpenFont(fontPath_.c_str(), px);
  cache[px] = f;
  return f;
}

SDL_Surface* SdlRenderer::RenderText(const PictureAsset& p, int pixelHeight) {
  // the font's line is about 1.15 of its size in this face; aim the line at pixelHeight
  int pt = std::max(4, static_cast<int>(pixelHeight * 0.8f));
  int outlinePx = std::max(0, static_cast<int>(std::lround(pt * p.style().outlineRatio)));
  TTF_Font* fill = FontFor(pt, false);
  if (!fill) return nullptr;
  const TextStyle& s = p.style();
  SDL_Color fc{Byte(s.color.r), Byte(s.color.g), Byte(s.color.b), Byte(s.color.a)};
  SDL_Surface* body = TTF_RenderUTF8_Blended(fill, p.text().c_str(), fc);
  if (!body || outlinePx == 0 || s.outline.a <= 0) return body;
  TTF_Font* line = FontFor(pt, true);
  TTF_SetFontOutline(line, outlinePx);
  SDL_Color oc{Byte(s.outline.r), Byte(s.outline.g), Byte(s.outline.b), Byte(s.outline.a)};
  SDL_Surface* back = TTF_RenderUTF8_Blended(line, p.text().c_str(), oc);
  if (!back) return body;
  SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
  SDL_Rect at{outlinePx, outlinePx, body->w, body->h};
  SDL_BlitSurface(body, nullptr, back, &at);
  SDL_FreeSurface(body);
  return back;
}

SdlRenderer::Entry* SdlRenderer::Raster(Picture p, int w, int h) {
  Slot& slot = SlotOf(p);
  if (slot.version != p->version()) Clear(slot, p->version());
  bool text = p->kind() == PictureAsset::Kind::Text;
  for (auto& e : slot.entries)
    if (e.h == h && (text || e.w == w)) return &e;
  if (collecting_ && !text) {
    for (auto& r : requests_)
      if (r.picture == p && r.w == w && r.h == h) return &nothing_;
    requests_.push_back({p, w, h});
    return &nothing_;
  }
  if (text) return Store(slot, w, h, RenderText(*p, h));
  if (SDL_Surface* made = pending_ ? pending_->Take(p, w, h) : nullptr) return Store(slot, w, h, made);
  return Store(slot, w, h, RenderSvg(svg_, *p, w, h));
}

std::shared_ptr<SdlRenderer::PendingRasters> SdlRenderer::StartRasters(const std::vector<RasterRequest>& requests,
                                                                        SvgSource svg) {
  auto pending = std::make_shared<PendingRasters>();
  auto source = std::make_shared<SvgSource>(std::move(svg));
  for (const RasterRequest& r : requests) {
    pending->jobs.push_back({r, StartWork([source, r] { return RenderSvg(*source, *r.picture, r.w, r.h); })});
  }
  return pending;
}

void SdlRenderer::Adopt(std::shared_ptr<PendingRasters> pending) { pending_ = std::move(pending); }

SDL_Surface* SdlRenderer::RenderSvg(const SvgSource& source, const PictureAsset& p, int w, int h) {
  std::string svg = source ? source(p.name()) : std::string();
  if (svg.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return ToNative(surf);
}

SdlRenderer::Entry* SdlRenderer::Store(Slot& slot, int w, int h, SDL_Surface* surf) {
  surf = ToNative(surf);
  Entry e{w, h, nullptr, surf && surf->h > 0 ? static_cast<float>(surf->w) / surf->h : 1.0f, false};
  if (surf) {
    e.opaque = IsOpaque(surf);
    e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // a turned or scaled picture is sampled smoothly: nearest pixels give staircase edges
    if (e.texture) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    SDL_FreeSurface(surf);
    ++rasterCount_;
  }
  slot.entries.push_back(e);
  return &slot.entries.back();
}

void SdlRenderer::BeginCollect() {
  collecting_ = true;
  requests_.clear();
}

void SdlRenderer::EndCollect() {
  collecting_ = false;
  // made side by side; only the textures are made here, on the drawing thread
  auto made = StartRasters(requests_, svg_);
  for (auto& r : requests_) Store(SlotOf(r.picture), r.w, r.h, made->Take(r.picture, r.w, r.h));
  requests_.clear();
}

float SdlRenderer::MeasureText(Picture text, int pixelHeight) {
  return Raster(text, 0, pixelHeight)->aspect;
}

void SdlRenderer::Draw(Picture picture, const DrawQuad& q) {
  int rw = q.rasterW > 0 ? q.rasterW : std::max(1, static_cast<int>(q.w));
  int rh = q.rasterH > 0 ? q.rasterH : std::max(1, static_cast<int>(q.h));
  Entry* e = Raster(picture, rw, rh);
  if (!e->texture) return;
  SDL_SetTextureColorMod(e->texture, Byte(q.color.r), Byte(q.color.g), Byte(q.color.b));
  SDL_SetTextureAlphaMod(e->texture, Byte(q.color.a));
  SDL_SetTextureBlendMode(e->texture, e->opaque && q.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_FRect dst{q.cx - q.w / 2, q.cy - q.h / 2, q.w, q.h};
  int tw = 0, th = 0;
  SDL_QueryTexture(e->texture, nullptr, nullptr, &tw, &th);
  // drawn at (almost) its raster size: snap to whole pixels so the copy is a plain
  // blit, several times cheaper in software than a scaled one
  if (std::abs(dst.w - tw) < 1.0f && std::abs(dst.h - th) < 1.0f) {
    dst = {std::round(q.cx - tw / 2.0f), std::round(q.cy - th / 2.0f), static_cast<float>(tw), static_cast<float>(th)};
  }
  SDL_Rect src{0, 0, 0, 0};
  SDL_Rect* srcp = nullptr;
  if (q.fill < 1) {
    src = {0, 0, std::max(1, static_cast<int>(tw * q.fill)), th};
    srcp = &src;
    dst.w = dst.w * q.fill;
  }
  bool plainSize = dst.w == tw && dst.h == th;
  if (q.angle == 0 && !q.flipX && !q.flipY) {
    SDL_RenderCopyF(renderer_, e->texture, srcp, &dst);
  } else if (software_ && plainSize && !srcp && !q.flipY && tw * th <= kTurnedMaxArea) {
    // in software a turned copy costs several plain ones (and a scratch surface each
    // time): small pictures keep their turned copies, one per angle step
    const Turned* t = TurnedCopy(SlotOf(picture), *e, q.angle, q.flipX);
    if (!t) return;
    SDL_SetTextureColorMod(t->texture, Byte(q.color.r), Byte(q.color.g), Byte(q.color.b));
    SDL_SetTextureAlphaMod(t->texture, Byte(q.color.a));
    SDL_Rect at{static_cast<int>(std::lround(q.cx - t->tw / 2.0f)), static_cast<int>(std::lround(q.cy - t->th / 2.0f)),
                t->tw, t->th};
    SDL_RenderCopy(renderer_, t->texture, nullptr, &at);
  } else {
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, e->texture, srcp, &dst, q.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
}

const SdlRenderer::Turned* SdlRenderer::TurnedCopy(Slot& slot, Entry& e, float angle, bool flip) {
  int step = static_cast<int>(std::lround(angle / kTurnStep)) % kTurnSteps;
  if (step < 0) step += kTurnSteps;
  for (auto& t : slot.turned)
    if (t.w == e.w && t.h == e.h && t.step == step && t.flip == flip) return &t;
  int tw = 0, th = 0;
  SDL_QueryTexture(e.texture, nullptr, nullptr, &tw, &th);
  double a = step * kTurnStep * 3.14159265358979 / 180;
  int bw = static_cast<int>(std::ceil(std::abs(tw * std::cos(a)) + std::abs(th * std::sin(a)))) + 2;
  int bh = static_cast<int>(std::ceil(std::abs(tw * std::sin(a)) + std::abs(th * std::cos(a)))) + 2;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
  if (!tex) return nullptr;
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, tex);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureColorMod(e.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(e.texture, 255);
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
  SDL_FRect dst{(bw - tw) / 2.0f, (bh - th) / 2.0f, static_cast<float>(tw), static_cast<float>(th)};
  SDL_RenderCopyExF(renderer_, e.texture, nullptr, &dst, step * kTurnStep, nullptr,
                    flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  slot.turned.push_back({e.w, e.h, step, flip, tex, bw, bh});
  return &slot.turned.back();
}

void SdlRenderer::DrawBatch(Picture picture, int raster, std::span<const BatchQuad> quads) {
  if (quads.empty()) return;
  if (software_) {
    // each particle a plain blit of the picture rasterised at its whole-pixel size
    for (auto& q : quads) {
      int px = std::max(1, static_cast<int>(std::lround(q.size)));
      Entry* e = Raster(picture, px, px);
      if (!e->texture) continue;
      SDL_SetTextureColorMod(e->texture, Byte(q.color.r), Byte(q.color.g), Byte(q.color.b));
      SDL_SetTextureAlphaMod(e->texture, Byte(q.color.a));
      SDL_Rect dst{static_cast<int>(std::lround(q.cx - px / 2.0f)), static_cast<int>(std::lround(q.cy - px / 2.0f)), px, px};
      SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
    }
    return;
  }
  Entry* e = Raster(picture, raster, raster);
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
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    SDL_RenderFillRectF(renderer_, &f);
    return;
  }
  // In software a blended fill, a stretched copy and a colour-modulated copy are each
  // several times slower than a plain blended copy: keep a sheet of this colour the
  // size of the output and copy the part needed.
  Uint32 argb = (Uint32{Byte(c.a)} << 24) | (Uint32{Byte(c.r)} << 16) | (Uint32{Byte(c.g)} << 8) | Byte(c.b);
  SDL_Texture* sheet = nullptr;
  for (auto& [key, tex] : fills_)
    if (key == argb) sheet = tex;
  if (!sheet) {
    if (SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888)) {
      SDL_FillRect(surf, nullptr, argb);
      sheet = SDL_CreateTextureFromSurface(renderer_, surf);
      SDL_FreeSurface(surf);
    }
    if (!sheet) return;
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    if (fills_.size() >= 4) {
      SDL_DestroyTexture(fills_.front().second);
      fills_.erase(fills_.begin());
    }
    fills_.emplace_back(argb, sheet);
  }
  SDL_Rect dst{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), static_cast<int>(std::lround(r.w)),
               static_cast<int>(std::lround(r.h))};
  dst.w = std::min(dst.w, width_);
  dst.h = std::min(dst.h, height_);
  SDL_Rect src{0, 0, dst.w, dst.h};
  SDL_RenderCopy(renderer_, sheet, &src, &dst);
}

void SdlRenderer::Present() {
  if (!pendingCapture_.empty()) {
    captureOk_ = false;
    if (surface_) {
      captureOk_ = IMG_SavePNG(surface_, pendingCapture_.c_str()) == 0;
    } else if (SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888)) {
      if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0)
        captureOk_ = IMG_SavePNG(shot, pendingCapture_.c_str()) == 0;
      SDL_FreeSurface(shot);
    }
    pendingCapture_.clear();
  }
  SDL_RenderPresent(renderer_);
}

bool SdlRenderer::SavePng(const std::string& path) {
  // an off-screen target still holds the last frame; a window's is read at the next present
  if (surface_) return IMG_SavePNG(surface_, path.c_str()) == 0;
  pendingCapture_ = path;
  return true;
}

}  // namespace platform
