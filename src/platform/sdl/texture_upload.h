#pragma once
// Rasters into streaming textures, whose pixels SDL's software renderer lends to our
// own blits without a copy: written straight into the texture, stretched to the size
// asked for where the SVG kept its own shape, solid ones in the output's format, and
// a large SVG made a band at a time (see SvgBands), so that a full-window picture is
// never held a second time whole on its way.
#include <cstddef>
#include <string_view>

#include <SDL.h>

namespace platform {

// Every pixel solid: software blending costs several times a plain copy, so solid
// pictures skip it.
bool IsOpaque(SDL_Surface* s);
// The surface in ARGB8888 (the one given, or a converted copy that replaces it).
SDL_Surface* ToNative(SDL_Surface* surf);
// An SVG rasterised at w x h (in its own byte order); null for no SVG or a failure.
SDL_Surface* RenderSvg(std::string_view svg, int w, int h);

class StreamingUpload {
 public:
  StreamingUpload() = default;
  // opaqueFormat: the window surface's format (no alpha), for solid pictures; 0: none
  StreamingUpload(SDL_Renderer* renderer, Uint32 opaqueFormat) : renderer_(renderer), opaqueFormat_(opaqueFormat) {}
  // A raster into a streaming texture (made here, or `into`, which must then be the
  // size and kind this raster makes), at w x h (0 x 0: its own size). Takes the raster.
  SDL_Texture* Upload(SDL_Surface* raw, int w, int h, bool& opaque, float& aspect, SDL_Texture* into) const;
  // In bands where the picture is large, else whole.
  SDL_Texture* UploadSvg(std::string_view svg, int w, int h, bool& opaque, float& aspect, SDL_Texture* into) const;
  // whether UploadSvg makes this picture at w x h in bands: a large one (see Large)
  // whose SVG can go so
  static bool Large(int w, int h) { return w > 0 && h > 0 && 4 * static_cast<size_t>(w) * static_cast<size_t>(h) > 2 * kBandBytes; }
  static bool InBands(std::string_view svg, int w, int h);
  // In bands only: null where it cannot go in bands (see SvgBands) or a band fails.
  SDL_Texture* UploadBands(std::string_view svg, int w, int h, bool& opaque, float& aspect, SDL_Texture* into) const;

 private:
  static constexpr size_t kBandBytes = 256 * 1024;  // a large raster is made in bands of about this
  static constexpr size_t kMostBands = 4;           // at most about this many: each band reads the whole SVG
  SDL_Renderer* renderer_ = nullptr;
  Uint32 opaqueFormat_ = 0;
};

}  // namespace platform
