#pragma once
// The game's lettering: its face found through fontconfig and opened once, and a line
// of text set glyph by glyph into a picture of its own (the face's own layout leaves
// holes around narrow Latin letters; see lettering.cpp).
#include <string>
#include <string_view>

#include <SDL.h>

#include "platform/assets.h"
#include "platform/sdl/glyph_cache.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// The game font's file, found through fontconfig (a rounded Japanese-capable face).
std::string FindGameFont();

class Lettering {
 public:
  Lettering() = default;
  ~Lettering();
  Lettering(const Lettering&) = delete;
  Lettering& operator=(const Lettering&) = delete;
  // the face's file (FindGameFont); opened when the first text is set
  void UseFont(std::string path) { fontPath_ = std::move(path); }
  // The text set for a line of about pixelHeight: ARGB8888 in straight alpha, its
  // fill over its outline. Null when there is nothing to draw or no face.
  SDL_Surface* Render(const PictureAsset& p, int pixelHeight);
  // width / height of what Render would make of this text, from the face's metrics
  // alone: nothing is drawn. 0 for nothing to draw, below 0 without a face.
  float Aspect(std::string_view text, const TextStyle& style, int pixelHeight);
  // what opening the face took from the heap (FreeType's face and its tables), and
  // the glyphs it keeps drawn
  long bytes() const { return fontBytes_ + static_cast<long>(glyphs_.bytes()); }

 private:
  TTF_Font* FontFor(int pointSize, int outline);  // the one face, set to this size

  TTF_Font* font_ = nullptr;
  int fontSize_ = 0;  // the size font_ is set to
  GlyphCache glyphs_;
  bool fontTried_ = false;
  std::string fontPath_;
  long fontBytes_ = 0;
};

}  // namespace platform
