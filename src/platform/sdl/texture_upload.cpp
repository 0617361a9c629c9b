#include "platform/sdl/texture_upload.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/sdl/late_libs.h"
#include "platform/sdl/svg_bands.h"

namespace platform {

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

SDL_Surface* RenderSvg(std::string_view svg, int w, int h) {
  if (svg.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surf = Img().LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return surf;  // in its own byte order: Upload puts it straight into the texture
}

// A raster into a streaming texture (made here, or `into`, which must then
// be the size and kind this raster makes): stretched to w x h where its SVG kept its
// own shape, solid ones in the output's format. Written straight into the texture's
// pixels, so a full-window background is never held twice or three times over on its
// way. Takes the raster.
SDL_Texture* StreamingUpload::Upload(SDL_Surface* raw, int w, int h, bool& opaque, float& aspect,
                                     SDL_Texture* into) const {
  if (!raw) return nullptr;
  Uint32 rawFormat = raw->format->format;
  if ((rawFormat != SDL_PIXELFORMAT_ARGB8888 && rawFormat != SDL_PIXELFORMAT_ABGR8888) || SDL_MUSTLOCK(raw)) {
    raw = ToNative(raw);
    rawFormat = raw->format->format;
    if (rawFormat != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(raw)) {
      SDL_FreeSurface(raw);
      return nullptr;
    }
  }
  int tw = w > 0 && h > 0 ? w : raw->w, th = w > 0 && h > 0 ? h : raw->h;
  aspect = th > 0 ? static_cast<float>(tw) / th : 1.0f;
  opaque = IsOpaque(raw);
  Uint32 format = opaque && opaqueFormat_ == SDL_PIXELFORMAT_RGB888 ? opaqueFormat_ : Uint32{SDL_PIXELFORMAT_ARGB8888};
  SDL_Texture* t = into ? into : SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, tw, th);
  void* pixels = nullptr;
  int pitch = 0, have = 0, hh = 0;
  Uint32 has = 0;
  bool ok = t && SDL_QueryTexture(t, &has, nullptr, &have, &hh) == 0 && has == format && have == tw && hh == th &&
            SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0;
  if (ok) {
    if (tw != raw->w || th != raw->h) {
      SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, rawFormat);
      ok = to && SDL_SoftStretchLinear(raw, nullptr, to, nullptr) == 0;
      SDL_FreeSurface(to);
    } else {
      for (int y = 0; y < th; ++y)
        std::memcpy(static_cast<Uint8*>(pixels) + y * pitch, static_cast<const Uint8*>(raw->pixels) + y * raw->pitch,
                    static_cast<size_t>(tw) * 4);
    }
    if (rawFormat == SDL_PIXELFORMAT_ABGR8888)
      for (int y = 0; y < th; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
        for (int x = 0; x < tw; ++x) row[x] = (row[x] & 0xFF00FF00) | ((row[x] >> 16) & 0xFF) | ((row[x] & 0xFF) << 16);
      }
    SDL_UnlockTexture(t);
  }
  SDL_FreeSurface(raw);
  if (!ok && t && !into) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  return ok ? t : nullptr;
}

namespace {
// every pixel of the first `rows` rows solid
bool OpaqueRows(const SDL_Surface* s, int rows) {
  const Uint32 a = s->format->Amask;
  for (int y = 0; y < rows; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & a) != a) return false;
  }
  return true;
}

// rows of a raster into a texture's pixels w wide, in ARGB order: stretched across
// where the raster is narrower, as the whole raster would be (rows stay rows)
bool CopyRows(SDL_Surface* raw, int rows, int w, Uint8* to, int pitch) {
  const bool swap = raw->format->format == SDL_PIXELFORMAT_ABGR8888;
  if (raw->w != w) {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(raw->pixels, raw->w, rows, 32, raw->pitch, raw->format->format);
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(to, w, rows, 32, pitch, raw->format->format);
    const bool ok = from && into && SDL_SoftStretchLinear(from, nullptr, into, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(into);
    if (!ok) return false;
    if (swap)
      for (int y = 0; y < rows; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(to + y * pitch);
        for (int x = 0; x < w; ++x) row[x] = (row[x] & 0xFF00FF00) | ((row[x] >> 16) & 0xFF) | ((row[x] & 0xFF) << 16);
      }
    return true;
  }
  for (int y = 0; y < rows; ++y) {
    const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(raw->pixels) + y * raw->pitch);
    Uint32* row = reinterpret_cast<Uint32*>(to + y * pitch);
    if (!swap) {
      std::memcpy(row, from, static_cast<size_t>(raw->w) * 4);
      continue;
    }
    for (int x = 0; x < raw->w; ++x)
      row[x] = (from[x] & 0xFF00FF00) | ((from[x] >> 16) & 0xFF) | ((from[x] & 0xFF) << 16);
  }
  return true;
}
}  // namespace

bool StreamingUpload::InBands(std::string_view svg, int w, int h) {
  if (!Large(w, h)) return false;
  const size_t whole = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  return SvgBands(std::string(svg), w, h, std::max(kBandBytes, whole / kMostBands + 1)).usable();
}

// A large picture rasterised a band at a time straight into a streaming
// texture (made here, or `into`): a full-window background or the result's panel is
// then never held a second time whole, as the rasteriser's own surface, beside its
// texture. Its kind (solid or not) is judged on the first band; a later band that is
// not solid moves what was written into a texture with alpha. Null where the picture
// cannot go in bands (see SvgBands) or a band fails: the caller makes it whole.
SDL_Texture* StreamingUpload::UploadBands(std::string_view svg, int w, int h, bool& opaque, float& aspect,
                                          SDL_Texture* into) const {
  const size_t whole = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (w <= 0 || h <= 0 || whole <= 2 * kBandBytes) return nullptr;
  SvgBands bands(std::string(svg), w, h, std::max(kBandBytes, whole / kMostBands + 1));
  if (!bands.usable()) return nullptr;
  SDL_Texture* t = nullptr;
  Uint8* pixels = nullptr;
  int pitch = 0;
  auto fail = [&](SDL_Surface* raw) -> SDL_Texture* {
    SDL_FreeSurface(raw);
    if (t) SDL_UnlockTexture(t);
    if (t && t != into) SDL_DestroyTexture(t);
    return nullptr;
  };
  auto lend = [&](SDL_Texture* texture, Uint32 format) {
    Uint32 has = 0;
    int tw = 0, th = 0;
    void* p = nullptr;
    if (!texture || SDL_QueryTexture(texture, &has, nullptr, &tw, &th) != 0 || has != format || tw != w || th != h ||
        SDL_LockTexture(texture, nullptr, &p, &pitch) != 0)
      return false;
    pixels = static_cast<Uint8*>(p);
    return true;
  };
  for (int b = 0; b < bands.count(); ++b) {
    const int rows = bands.rows(b);
    SDL_Surface* raw = RenderSvg(bands.Band(b), w, bands.askedRows(b));
    if (!raw || SDL_MUSTLOCK(raw) || raw->w != bands.rasterWidth() || raw->h < rows || raw->format->BytesPerPixel != 4 ||
        (raw->format->format != SDL_PIXELFORMAT_ARGB8888 && raw->format->format != SDL_PIXELFORMAT_ABGR8888))
      return fail(raw);
    const bool solid = OpaqueRows(raw, rows);
    if (b == 0) {
      opaque = solid;
      const Uint32 format =
          opaque && opaqueFormat_ == SDL_PIXELFORMAT_RGB888 ? opaqueFormat_ : Uint32{SDL_PIXELFORMAT_ARGB8888};
      SDL_Texture* made = into ? into : SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
      if (!lend(made, format)) {
        if (made && made != into) SDL_DestroyTexture(made);
        return fail(raw);
      }
      t = made;
    } else if (opaque && !solid) {
      opaque = false;
      Uint32 format = 0;
      SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
      if (format != SDL_PIXELFORMAT_ARGB8888) {
        // the rows so far are the same 32-bit words in either format
        if (into) return fail(raw);
        SDL_Texture* alpha = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        Uint8* solidRows = pixels;
        const int solidPitch = pitch;
        if (!lend(alpha, SDL_PIXELFORMAT_ARGB8888)) {
          if (alpha) SDL_DestroyTexture(alpha);
          return fail(raw);
        }
        for (int y = 0; y < bands.firstRow(b); ++y)
          std::memcpy(pixels + y * pitch, solidRows + y * solidPitch, static_cast<size_t>(w) * 4);
        SDL_UnlockTexture(t);
        SDL_DestroyTexture(t);
        t = alpha;
      }
    }
    if (!CopyRows(raw, rows, w, pixels + static_cast<ptrdiff_t>(bands.firstRow(b)) * pitch, pitch)) return fail(raw);
    SDL_FreeSurface(raw);
  }
  SDL_UnlockTexture(t);
  aspect = static_cast<float>(w) / static_cast<float>(h);
  return t;
}

// A picture's SVG into a streaming texture (see Upload): in bands when it
// is large, else whole.
SDL_Texture* StreamingUpload::UploadSvg(std::string_view svg, int w, int h, bool& opaque, float& aspect,
                                        SDL_Texture* into) const {
  if (SDL_Texture* t = UploadBands(svg, w, h, opaque, aspect, into)) return t;
  return Upload(RenderSvg(svg, w, h), w, h, opaque, aspect, into);
}

}  // namespace platform
