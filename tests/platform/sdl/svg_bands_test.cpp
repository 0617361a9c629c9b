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
#include "platform/sdl/texture_upload.h"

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
      {"asked wider than its shape (stretched across)", "<svg width=\"900\" height=\"600\" viewBox=\"0 0 900 600\"", 700, 440, true},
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
    // and each is an SVG the rasteriser reads at the whole picture's width
    SDL_Surface* whole = Rasterise(c.root + body, c.w, c.h);
    SDL_Surface* band = Rasterise(bands.Band(1), c.w, bands.askedRows(1));
    ASSERT_TRUE(band && whole) << c.what;
    EXPECT_EQ(bands.rasterWidth(), whole->w) << c.what;
    EXPECT_EQ(band->w, whole->w) << c.what;
    EXPECT_GE(band->h, bands.rows(1)) << c.what;
    SDL_FreeSurface(band);
    SDL_FreeSurface(whole);
  }
}

// The game's largest pictures, at the sizes a large window draws them (a background
// framed a pixel wider than its shape, or a pixel shorter, as the scenes frame it):
// band by band, the same picture as the whole raster. The rasteriser works in
// floats, so a band's edges fall a hair apart from the whole picture's: a few values
// in ten thousand differ, by a few steps. A band one row off would move every edge
// it holds.
TEST(SvgBands, BandsMakeTheSamePictureAsTheWholeRaster) {
  const struct {
    const char* name;
    int w, h;
    size_t bandBytes;  // 0: as the game makes them (four bands)
  } pictures[] = {{"panel_result", 660, 440, 256 * 1024}, {"bg_morning", 1334, 750, 256 * 1024},
                  {"bg_night", 1334, 750, 256 * 1024},    {"bg_noon", 1335, 750, 0},
                  {"bg_sunset", 2561, 1439, 0},           {"panel_result", 1267, 844, 0}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(p.w) + " x " + std::to_string(p.h));
    const std::string svg = content::ArtSvg(p.name);
    ASSERT_FALSE(svg.empty()) << p.name;
    SDL_Surface* whole = Rasterise(svg, p.w, p.h);
    ASSERT_TRUE(whole) << p.name;
    ASSERT_LE(p.w - whole->w, 1);
    ASSERT_EQ(whole->h, p.h);
    SvgBands bands(svg, p.w, p.h, p.bandBytes > 0 ? p.bandBytes : 4UL * p.w * p.h / 4 + 1);
    ASSERT_TRUE(bands.usable()) << p.name;
    ASSERT_EQ(bands.rasterWidth(), whole->w);
    int worst = 0;
    long off = 0;  // values more than a step apart
    for (int b = 0; b < bands.count(); ++b) {
      SDL_Surface* band = Rasterise(bands.Band(b), p.w, bands.askedRows(b));
      ASSERT_TRUE(band) << p.name << ", band " << b;
      ASSERT_EQ(band->format->format, whole->format->format);
      ASSERT_EQ(band->w, whole->w);
      for (int y = 0; y < bands.rows(b); ++y)
        for (int x = 0; x < whole->w; ++x)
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

// A picture asked a pixel wider than its shape is made at its own width and stretched
// across (rows stay rows): in bands, straight into its texture, it is the texture the
// whole raster stretched gives, to the hair the bands themselves leave. A band put on
// the wrong rows, or left unstretched, would move every edge in it.
TEST(SvgBands, AStretchedPictureMadeInBandsIsTheWholeOneStretched) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
  ASSERT_TRUE(renderer);
  const platform::StreamingUpload upload(renderer, 0);
  const struct {
    const char* name;
    int w, h;
  } pictures[] = {{"bg_noon", 1335, 750}, {"panel_result", 1267, 844}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.name);
    const std::string svg = content::ArtSvg(p.name);
    ASSERT_TRUE(platform::StreamingUpload::InBands(svg, p.w, p.h));
    bool opaqueBands = false, opaqueWhole = false;
    float aspect = 0;
    SDL_Texture* bands = upload.UploadBands(svg, p.w, p.h, opaqueBands, aspect, nullptr);
    SDL_Texture* whole = upload.Upload(platform::RenderSvg(svg, p.w, p.h), p.w, p.h, opaqueWhole, aspect, nullptr);
    ASSERT_TRUE(bands && whole);
    EXPECT_EQ(opaqueBands, opaqueWhole);
    int w = 0, h = 0;
    SDL_QueryTexture(bands, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, p.w);
    EXPECT_EQ(h, p.h);
    void *a = nullptr, *b = nullptr;
    int pa = 0, pb = 0;
    ASSERT_EQ(SDL_LockTexture(bands, nullptr, &a, &pa), 0);
    ASSERT_EQ(SDL_LockTexture(whole, nullptr, &b, &pb), 0);
    int worst = 0;
    long off = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w * 4; ++x) {
        const int d = std::abs(static_cast<const Uint8*>(a)[y * pa + x] - static_cast<const Uint8*>(b)[y * pb + x]);
        worst = std::max(worst, d);
        off += d > 1;
      }
    SDL_UnlockTexture(bands);
    SDL_UnlockTexture(whole);
    EXPECT_LE(worst, 8);
    EXPECT_LE(off, 4L * p.w * p.h / 2000);
    SDL_DestroyTexture(bands);
    SDL_DestroyTexture(whole);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(out);
}
