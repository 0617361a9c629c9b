#include "platform/sdl/raster_cache.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "platform/sdl/turn_blit.h"
#include "platform/worker.h"

namespace platform {

struct PendingRasters {
  struct Job {
    RasterRequest request;
    Work<SDL_Surface*> surface;
  };
  std::vector<Job> jobs;
  SDL_Surface* Take(const PictureAsset& p, int w, int h) {
    for (auto& j : jobs)
      if (j.request.picture == &p && j.request.w == w && j.request.h == h && j.surface.valid()) return j.surface.get();
    return nullptr;
  }
  ~PendingRasters() {
    for (auto& j : jobs)
      if (j.surface.valid())
        if (SDL_Surface* s = j.surface.get()) SDL_FreeSurface(s);
  }
};


namespace {
SDL_Surface* RenderSvgOf(const SvgSource& source, const std::string& name, int w, int h) {
  return source ? RenderSvg(source(name), w, h) : nullptr;
}
}  // namespace

long TextureBytes(SDL_Texture* t) {
  int w = 0, h = 0;
  if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return 0;
  return 4L * w * h;
}


std::shared_ptr<PendingRasters> StartRasters(const std::vector<RasterRequest>& requests, SvgSource svg,
                                             bool largeInBands) {
  auto pending = std::make_shared<PendingRasters>();
  auto source = std::make_shared<SvgSource>(std::move(svg));
  for (const RasterRequest& r : requests) {
    if (largeInBands && *source && StreamingUpload::Large(r.w, r.h) &&
        StreamingUpload::InBands((*source)(r.picture->name()), r.w, r.h))
      continue;
    // the worker is given the art's name: it never reads the store of pictures
    pending->jobs.push_back(
        {r, StartWork([source, name = r.picture->name(), w = r.w, h = r.h] { return RenderSvgOf(*source, name, w, h); })});
  }
  return pending;
}


RasterCache::RasterCache(SDL_Renderer* renderer, SvgSource svg, Lettering& lettering, bool streaming,
                         Uint32 opaqueFormat)
    : renderer_(renderer),
      svg_(std::move(svg)),
      lettering_(lettering),
      streaming_(streaming),
      upload_(renderer, opaqueFormat) {}


void RasterCache::Retire(SDL_Texture* t) {
  if (!t) return;
  changed_ = true;
  if (watch_) watch_(t);
  // this frame's list may still copy it
  if (streaming_) retired_.push_back(t);
  else SDL_DestroyTexture(t);
}


void RasterCache::DestroyRetired() {
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
  retired_.clear();
}


void RasterCache::Clear(Slot& s) {
  for (auto& e : s.entries) Retire(e.texture);
  for (auto& z : s.sized) Retire(z.texture);
  s.entries.clear();
  s.sized.clear();
  s.generation = 0;
  s.version = -1;
}


// Each renderer keeps its own table by picture id, so two renderers over one engine
// (a window and a screenshot) never read each other's entries. A slot still holding
// what the id's last owner left (lettering given back while another renderer drew) or
// an older version of the lettering is emptied before the picture's own go in.
RasterCache::Slot& RasterCache::SlotOf(const PictureAsset& p) {
  if (p.id() >= slots_.size()) slots_.resize(p.id() + 1);
  Slot& slot = slots_[p.id()];
  if (slot.generation != p.generation() || slot.version != p.version()) {
    Clear(slot);
    slot.generation = p.generation();
    slot.version = p.version();
  }
  return slot;
}


void RasterCache::Forget(const PictureAsset& p) {
  if (p.id() < slots_.size()) Clear(slots_[p.id()]);
}


int RasterCache::textureCount() const {
  int n = 0;
  for (auto& s : slots_) {
    for (auto& e : s.entries) n += e.texture != nullptr;
    for (auto& z : s.sized) n += z.texture != nullptr;
  }
  return n;
}


long RasterCache::textureBytes() const {
  long n = 0;
  for (auto& s : slots_) {
    for (auto& e : s.entries) n += TextureBytes(e.texture);
    for (auto& z : s.sized) n += TextureBytes(z.texture);
  }
  return n;
}


void RasterCache::FreeAll() {
  for (auto& s : slots_) Clear(s);
}


RasterCache::Entry* RasterCache::Raster(const PictureAsset& p, int w, int h, float drawnW, float drawnH) {
  Slot& slot = SlotOf(p);
  bool text = p.kind() == PictureAsset::Kind::Text;
  for (auto& e : slot.entries)
    if (e.h == h && (text || e.w == w)) {
      e.lastUse = frame_;
      return &e;
    }
  // A large picture a pixel off a raster it has (a scene framed a fraction of a pixel
  // otherwise: the title's background where the play field's goes) is drawn from that
  // one as a plain copy, when that is what drawing it at its own size would be: a
  // background rasterised again would cost tens of milliseconds and a second
  // full-size picture held while the scenes change.
  if (!text && drawnW > 0 && static_cast<long>(w) * h >= outputArea_ / kLargeShare)
    for (auto& e : slot.entries)
      if (std::abs(e.w - w) <= 1 && std::abs(e.h - h) <= 1 && std::abs(e.w - drawnW) < 1 && std::abs(e.h - drawnH) < 1) {
        e.lastUse = frame_;
        return &e;
      }
  if (collecting_ && !text) {
    for (auto& r : requests_)
      if (r.picture == &p && r.w == w && r.h == h) return &nothing_;
    requests_.push_back({&p, w, h});
    return &nothing_;
  }
  if (text) return Store(slot, p, w, h, lettering_.Render(p, h));
  if (SDL_Surface* made = pending_ ? pending_->Take(p, w, h) : nullptr) return Store(slot, p, w, h, made);
  if (streaming_) {
    bool opaque = false;
    float aspect = 1;
    SDL_Texture* t = UploadSvg(p, w, h, opaque, aspect, nullptr);
    return Keep(slot, p, w, h, t, opaque, aspect);
  }
  return Store(slot, p, w, h, RenderSvgOf(svg_, p.name(), w, h));
}


// (streaming) A picture's SVG into a streaming texture (see StreamingUpload).
SDL_Texture* RasterCache::UploadSvg(const PictureAsset& p, int w, int h, bool& opaque, float& aspect,
                                    SDL_Texture* into) {
  return upload_.UploadSvg(svg_ ? svg_(p.name()) : std::string(), w, h, opaque, aspect, into);
}


RasterCache::Entry* RasterCache::Store(Slot& slot, const PictureAsset& p, int w, int h, SDL_Surface* surf) {
  bool opaque = false;
  float aspect = 1;
  SDL_Texture* texture = nullptr;
  if (streaming_) {
    texture = upload_.Upload(surf, w, h, opaque, aspect, nullptr);
  } else if ((surf = ToNative(surf))) {
    opaque = IsOpaque(surf);
    aspect = surf->h > 0 ? static_cast<float>(surf->w) / surf->h : 1.0f;
    texture = SDL_CreateTextureFromSurface(renderer_, surf);
    SDL_FreeSurface(surf);
  }
  return Keep(slot, p, w, h, texture, opaque, aspect);
}


RasterCache::Entry* RasterCache::Keep(Slot& slot, const PictureAsset& p, int w, int h, SDL_Texture* texture, bool opaque,
                                      float aspect) {
  if (texture) {
    changed_ = true;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // a turned or scaled picture is sampled smoothly: nearest pixels give staircase edges
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++rasterCount_;
  }
  slot.entries.push_back({w, h, texture, aspect, opaque, nextId_++, frame_, &p});
  return &slot.entries.back();
}


// (streaming) A texture our own blits can read: SDL's software renderer lends out the
// pixels of a streaming texture without a copy.
SDL_Texture* RasterCache::MakeTexture(SDL_Surface* surf) {
  changed_ = true;
  if (!streaming_ || !TurnBlitFormat(surf->format->format) || SDL_MUSTLOCK(surf))
    return SDL_CreateTextureFromSurface(renderer_, surf);
  SDL_Texture* t = SDL_CreateTexture(renderer_, surf->format->format, SDL_TEXTUREACCESS_STREAMING, surf->w, surf->h);
  if (t && SDL_UpdateTexture(t, nullptr, surf->pixels, surf->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  return t ? t : SDL_CreateTextureFromSurface(renderer_, surf);
}


void RasterCache::BeginCollect() {
  collecting_ = true;
  requests_.clear();
}

void RasterCache::EndCollect() {
  collecting_ = false;
  // made side by side; only the textures are made here, on the drawing thread, and
  // meanwhile the large pictures that go in bands, straight into theirs (see StartRasters)
  std::vector<RasterRequest> banded;
  for (auto& r : requests_)
    if (streaming_ && svg_ && StreamingUpload::Large(r.w, r.h) && StreamingUpload::InBands(svg_(r.picture->name()), r.w, r.h))
      banded.push_back(r);
  auto made = StartRasters(requests_, svg_, streaming_);
  for (auto& r : banded) {
    bool opaque = false;
    float aspect = 1;
    SDL_Texture* t = UploadSvg(*r.picture, r.w, r.h, opaque, aspect, nullptr);
    Keep(SlotOf(*r.picture), *r.picture, r.w, r.h, t, opaque, aspect);
  }
  for (auto& r : requests_)
    if (std::none_of(banded.begin(), banded.end(),
                     [&r](const RasterRequest& b) { return b.picture == r.picture && b.w == r.w && b.h == r.h; }))
      Store(SlotOf(*r.picture), *r.picture, r.w, r.h, made->Take(*r.picture, r.w, r.h));
  requests_.clear();
}


const RasterCache::Sized* RasterCache::SizedCopy(const PictureAsset& p, const Entry& e, const SDL_Rect& src, int w, int h) {
  Slot& slot = SlotOf(p);
  for (auto& z : slot.sized) {
    if (z.from == e.id && z.w == w && z.h == h && z.src.x == src.x && z.src.y == src.y && z.src.w == src.w &&
        z.src.h == src.h) {
      z.lastUse = frame_;
      return &z;
    }
  }
  // A picture that grows or shrinks makes a new size each frame: beside the new one
  // only the sizes drawn this frame or the last are kept (a picture may be drawn at two
  // sizes at once), a few at most. Keeping older ones held a popping word three times
  // over while it grew.
  Sized* oldest = nullptr;
  int copies = 0;
  for (size_t i = 0; i < slot.sized.size();) {
    Sized& z = slot.sized[i];
    if (z.from == e.id && z.lastUse + 1 < frame_) {
      Retire(z.texture);
      z = slot.sized.back();
      slot.sized.pop_back();
      continue;
    }
    if (z.from == e.id) {
      ++copies;
      if (!oldest || z.lastUse < oldest->lastUse) oldest = &z;
    }
    ++i;
  }
  if (copies >= 3 && oldest) {
    Retire(oldest->texture);
    *oldest = slot.sized.back();
    slot.sized.pop_back();
  }
  if (SDL_Texture* direct = StretchedCopy(e.texture, src, w, h)) {
    slot.sized.push_back({e.id, src, w, h, direct, nextId_++, frame_});
    return &slot.sized.back();
  }
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!tex) return nullptr;
  changed_ = true;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, tex);
  SDL_SetTextureColorMod(e.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(e.texture, 255);
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, e.texture, &src, nullptr);
  // kept as a picture whose pixels our own blits can read (see MakeTexture)
  if (SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, made->pixels, made->pitch) == 0) {
      if (SDL_Texture* lent = MakeTexture(made)) {
        SDL_SetRenderTarget(renderer_, previous);
        SDL_DestroyTexture(tex);
        tex = lent;
      }
    }
    SDL_FreeSurface(made);
  }
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  slot.sized.push_back({e.id, src, w, h, tex, nextId_++, frame_});
  return &slot.sized.back();
}


// What SDL's software renderer does for a plain scaled copy of a picture in this
// format (no blending, no colour or alpha change: a linear stretch), done straight
// into the pixels of the texture that keeps it: no render target and no read-back
// beside it, each as large as the copy. nullptr where that does not hold.
SDL_Texture* RasterCache::StretchedCopy(SDL_Texture* from, const SDL_Rect& src, int w, int h) {
  Uint32 format = 0;
  if (!streaming_ || SDL_QueryTexture(from, &format, nullptr, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_ARGB8888)
    return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!t) return nullptr;
  void *in = nullptr, *out = nullptr;
  int inPitch = 0, outPitch = 0, fw = 0, fh = 0;
  bool ok = false;
  if (SDL_QueryTexture(from, nullptr, nullptr, &fw, &fh) == 0 && SDL_LockTexture(from, nullptr, &in, &inPitch) == 0) {
    if (SDL_LockTexture(t, nullptr, &out, &outPitch) == 0) {
      SDL_Surface* a = SDL_CreateRGBSurfaceWithFormatFrom(in, fw, fh, 32, inPitch, format);
      SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(out, w, h, 32, outPitch, format);
      SDL_Rect whole{0, 0, w, h};
      ok = a && b && SDL_SoftStretchLinear(a, &src, b, &whole) == 0;
      SDL_FreeSurface(a);
      SDL_FreeSurface(b);
      SDL_UnlockTexture(t);
    }
    SDL_UnlockTexture(from);
  }
  if (!ok) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  changed_ = true;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}


// the sizes a picture passed through while it grew or shrank are not drawn again;
// a large picture not drawn for a while (the last time of day's background, the
// last game's result panel) is made again from its SVG if it is ever wanted, and so
// is a middling one not drawn for longer (the title's logo all through a game, the
// countdown's words): together they were a megabyte held for nothing at the result.
// Looked for every few frames: the walk over every picture's entries, each asked
// its size, found nothing in almost every frame.
void RasterCache::LetIdleGo() {
  if (frame_ % kIdleScanFrames != 0) return;
  const long output = outputArea_;
  auto idle = [&](const Entry& e) {
    int tw = 0, th = 0;
    if (!e.texture || e.lastUse + kLargeKeepFrames >= frame_ ||
        SDL_QueryTexture(e.texture, nullptr, nullptr, &tw, &th) != 0)
      return false;
    const long area = static_cast<long>(tw) * th;
    return area >= output / kLargeShare || (area >= output / kMidShare && e.lastUse + kMidKeepFrames < frame_);
  };
  for (Slot& slot : slots_) {
    for (size_t i = 0; i < slot.entries.size();) {
      Entry& e = slot.entries[i];
      if (idle(e)) {
        Retire(e.texture);
        slot.entries.erase(slot.entries.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    for (size_t i = 0; i < slot.sized.size();) {
      if (slot.sized[i].lastUse + kSizedKeepFrames < frame_) {
        Retire(slot.sized[i].texture);
        slot.sized[i] = slot.sized.back();
        slot.sized.pop_back();
      } else {
        ++i;
      }
    }
  }
}

namespace {
// The run of solid pixels through (x, y) along a row, or along a column, then grown
// across while every pixel of the next row (column) in that run is solid.
SDL_Rect SolidAround(const Uint32* px, int pitch, int w, int h, bool rows) {
  auto solid = [&](int x, int y) { return (px[static_cast<long>(y) * pitch + x] >> 24) == 0xFF; };
  const int cx = w / 2, cy = h / 2;
  if (!solid(cx, cy)) return {};
  if (rows) {
    int x0 = cx, x1 = cx + 1;
    while (x0 > 0 && solid(x0 - 1, cy)) --x0;
    while (x1 < w && solid(x1, cy)) ++x1;
    auto full = [&](int y) {
      for (int x = x0; x < x1; ++x)
        if (!solid(x, y)) return false;
      return true;
    };
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && full(y0 - 1)) --y0;
    while (y1 < h && full(y1)) ++y1;
    return {x0, y0, x1 - x0, y1 - y0};
  }
  int y0 = cy, y1 = cy + 1;
  while (y0 > 0 && solid(cx, y0 - 1)) --y0;
  while (y1 < h && solid(cx, y1)) ++y1;
  auto full = [&](int x) {
    for (int y = y0; y < y1; ++y)
      if (!solid(x, y)) return false;
    return true;
  };
  int x0 = cx, x1 = cx + 1;
  while (x0 > 0 && full(x0 - 1)) --x0;
  while (x1 < w && full(x1)) ++x1;
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

const SDL_Rect& RasterCache::SolidPart(Entry& e) {
  if (e.solidKnown) return e.solid;
  e.solidKnown = true;
  Uint32 format = 0;
  int w = 0, h = 0;
  void* pixels = nullptr;
  int pitch = 0;
  if (!streaming_ || !e.texture || SDL_QueryTexture(e.texture, &format, nullptr, &w, &h) != 0 ||
      static_cast<long>(w) * h < kSolidLeast)
    return e.solid;
  if (e.opaque) {
    e.solid = {0, 0, w, h};
    return e.solid;
  }
  if (format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockTexture(e.texture, nullptr, &pixels, &pitch) != 0) return e.solid;
  const auto* px = static_cast<const Uint32*>(pixels);
  const SDL_Rect a = SolidAround(px, pitch / 4, w, h, true), b = SolidAround(px, pitch / 4, w, h, false);
  e.solid = static_cast<long>(a.w) * a.h >= static_cast<long>(b.w) * b.h ? a : b;
  SDL_UnlockTexture(e.texture);
  return e.solid;
}

void RasterCache::Remake(SDL_Texture* t) {
  for (Slot& slot : slots_)
    for (Entry& e : slot.entries) {
      if (e.texture != t) continue;
      // made of what its picture is no longer: let go of when the slot is next asked for
      if (slot.generation != e.picture->generation() || slot.version != e.picture->version()) return;
      bool text = e.picture->kind() == PictureAsset::Kind::Text;
      bool opaque = false;
      float aspect = 1;
      if (text) {
        upload_.Upload(lettering_.Render(*e.picture, e.h), e.w, e.h, opaque, aspect, t);
      } else {
        UploadSvg(*e.picture, e.w, e.h, opaque, aspect, t);
      }
      return;
    }
}

}  // namespace platform
