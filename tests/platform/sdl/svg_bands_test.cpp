// Large pictures rasterised in bands of rows: which SVGs can be, and that the bands
// make the picture the whole raster makes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/art/art.h"
#include "platform/sdl/svg_bands.h"

using platform::SvgBands;

namespace {
SDL_Surface* Rasterise(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}
const Uint8* Pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}
}  // namespace

TEST(SvgBands, OnlyAPlainRootFillingTheSizeAskedGoesInBands) {
  const std::string body = "><rect x=\"0\" y=\"0\" width=\"900\" height=\"600\" fill=\"#f00\"/></svg>";
  const struct {
    const char* what;
    std::string root;
    int w, h;
    bool usable;
  } cases[] = {
      {"plain, scaled down", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" height=\"600\" viewBox=\"0 0 900 600\"", 660, 440, true},
      {"plain, at its own size", "<svg width=\"900\" height=\"600\" viewBox=\"0 0 900 600\"", 900, 600, true},
      {"attributes in another order", "<svg viewBox=\"0 0 900 600\" height=\"600\" width=\"900\"", 660, 440, true},
      {"asked wider than its shape", "<svg width=\"900\" height=\"600\" viewBox=\"0 0 900 600\"", 700, 440, false},
      {"asked taller than its shape", "<svg width=\"900\" height=\"600\" viewBox=\"0 0 900 600\"", 660, 500, false},
      {"a view box that moves", "<svg width=\"900\" height=\"600\" viewBox=\"10 0 900 600\"", 660, 440, false},
      {"a view box of another size", "<svg width=\"900\" height=\"600\" viewBox=\"0 0 450 300\"", 660, 440, false},
      {"a size with a unit", "<svg width=\"900px\" height=\"600\" viewBox=\"0 0 900 600\"", 660, 440, false},
      {"no view box", "<svg width=\"900\" height=\"600\"", 660, 440, false},
      {"small enough for one band", "<svg width=\"900\" height=\"600\" viewBox=\"0 0 900 600\"", 30, 20, false},
  };
  for (const auto& c : cases) {
    SvgBands bands(c.root + body, c.w, c.h, 64 * 1024);
    EXPECT_EQ(bands.usable(), c.usable) << c.what;
    if (!bands.usable()) continue;
    // the bands tile the rows, top to bottom, each but the last the same height
    int next = 0;
    for (int b = 0; b < bands.count(); ++b) {
      EXPECT_EQ(bands.firstRow(b), next) << c.what << ", band " << b;
      EXPECT_GT(bands.rows(b), 0) << c.what;
      next += bands.rows(b);
    }
    EXPECT_EQ(next, c.h) << c.what;
    // and each is an SVG the rasteriser reads at the width asked
    SDL_Surface* band = Rasterise(bands.Band(1), c.w, bands.rows(1) + 1);
    ASSERT_TRUE(band) << c.what;
    EXPECT_EQ(band->w, c.w) << c.what;
    EXPECT_GE(band->h, bands.rows(1)) << c.what;
    SDL_FreeSurface(band);
  }
}

// The game's largest pictures, at the sizes a large window draws them: band by band,
// the same picture as the whole raster. The rasteriser works in floats, so a band's
// edges fall a hair apart from the whole picture's: a few values in ten thousand
// differ, by a few steps. A band one row off would move every edge it holds.
TEST(SvgBands, BandsMakeTheSamePictureAsTheWholeRaster) {
  const struct {
    const char* name;
    int w, h;
  } pictures[] = {{"panel_result", 660, 440}, {"bg_morning", 1334, 750}, {"bg_night", 1334, 750}};
  for (const auto& p : pictures) {
    const std::string svg = content::ArtSvg(p.name);
    ASSERT_FALSE(svg.empty()) << p.name;
    SDL_Surface* whole = Rasterise(svg, p.w, p.h);
    ASSERT_TRUE(whole) << p.name;
    ASSERT_EQ(whole->w, p.w);
    ASSERT_EQ(whole->h, p.h);
    SvgBands bands(svg, p.w, p.h, 256 * 1024);
    ASSERT_TRUE(bands.usable()) << p.name;
    int worst = 0;
    long off = 0;  // values more than a step apart
    for (int b = 0; b < bands.count(); ++b) {
      SDL_Surface* band = Rasterise(bands.Band(b), p.w, bands.rows(b) + 1);
      ASSERT_TRUE(band) << p.name << ", band " << b;
      ASSERT_EQ(band->format->format, whole->format->format);
      for (int y = 0; y < bands.rows(b); ++y)
        for (int x = 0; x < p.w; ++x)
          for (int c = 0; c < 4; ++c) {
            const int d = std::abs(Pixel(band, x, y)[c] - Pixel(whole, x, bands.firstRow(b) + y)[c]);
            worst = std::max(worst, d);
            off += d > 1;
          }
      SDL_FreeSurface(band);
    }
    SDL_FreeSurface(whole);
    EXPECT_LE(worst, 8) << p.name;
    EXPECT_LE(off, 4L * p.w * p.h / 2000) << p.name;
  }
}
