// Glyphs drawn once are kept by code point, size and outline, so lettering that is
// set again and again (a score counting up) is composed from them: what is kept must
// be exactly what the face draws, and a full cache starts again rather than grow.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/software_renderer.h"
#include "support/world.h"

using namespace platform;

namespace {
// a w x h glyph picture whose alpha says which glyph it is
std::vector<uint32_t> GlyphPixels(int w, int h, uint8_t mark) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < p.size(); ++i) p[i] = (uint32_t{static_cast<uint8_t>(mark + i)} << 24) | 0xFFFFFF;
  return p;
}
bool Holds(const GlyphCache& cache, uint32_t cp, int size, int outline, int w, int h, uint8_t mark) {
  GlyphCoverage g;
  if (!cache.Find(cp, size, outline, g) || g.w != w || g.h != h) return false;
  for (int i = 0; i < w * h; ++i)
    if (g.alpha[i] != static_cast<uint8_t>(mark + i)) return false;
  return true;
}
}  // namespace

TEST(GlyphCache, KeepsEachGlyphBySizeAndOutlineAndStartsAgainWhenFull) {
  struct Glyph {
    uint32_t cp;
    int size, outline, w, h;
    uint8_t mark;
  };
  struct Case {
    const char* what;
    size_t mostBytes, mostGlyphs;
    std::vector<Glyph> added;
    std::vector<Glyph> held, notHeld;
  } cases[] = {
      {"the same glyph at two sizes and with an outline is three glyphs", 1000, 10,
       {{'7', 20, 0, 4, 5, 1}, {'7', 24, 0, 5, 6, 2}, {'7', 20, 2, 8, 9, 3}},
       {{'7', 20, 0, 4, 5, 1}, {'7', 24, 0, 5, 6, 2}, {'7', 20, 2, 8, 9, 3}},
       {{'7', 24, 2, 0, 0, 0}, {'8', 20, 0, 0, 0, 0}}},
      {"a glyph with nothing to draw is held as such", 1000, 10, {{' ', 20, 0, 0, 0, 0}}, {{' ', 20, 0, 0, 0, 0}}, {}},
      {"past the room, what was held goes and the new one is held", 100, 10,
       {{'a', 20, 0, 6, 6, 1}, {'b', 20, 0, 6, 6, 2}, {'c', 20, 0, 6, 6, 3}},
       {{'c', 20, 0, 6, 6, 3}}, {{'a', 20, 0, 0, 0, 0}, {'b', 20, 0, 0, 0, 0}}},
      {"past the count of glyphs, likewise", 10000, 2,
       {{'a', 20, 0, 2, 2, 1}, {'b', 20, 0, 2, 2, 2}, {'c', 20, 0, 2, 2, 3}},
       {{'c', 20, 0, 2, 2, 3}}, {{'a', 20, 0, 0, 0, 0}}},
      {"a glyph of a size larger than those held is not held, and the rest stays", 1000, 10,
       {{'a', 20, 0, 3, 3, 1}, {'A', 62, 0, 4, 4, 2}, {'b', 40, 3, 3, 3, 3}},
       {{'a', 20, 0, 3, 3, 1}, {'b', 40, 3, 3, 3, 3}}, {{'A', 62, 0, 0, 0, 0}}},
      {"one larger than the whole room is not held, and the rest stays", 50, 10,
       {{'a', 20, 0, 3, 3, 1}, {'W', 30, 0, 10, 10, 2}},
       {{'a', 20, 0, 3, 3, 1}}, {{'W', 30, 0, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    GlyphCache cache(c.mostBytes, c.mostGlyphs, 48);
    for (const Glyph& g : c.added) {
      auto pixels = GlyphPixels(g.w, g.h, g.mark);
      GlyphCoverage given = cache.Add(g.cp, g.size, g.outline, g.w ? pixels.data() : nullptr, g.w, g.h, g.w * 4);
      ASSERT_EQ(given.w, g.w) << c.what;
      for (int i = 0; i < g.w * g.h; ++i) ASSERT_EQ(given.alpha[i], static_cast<uint8_t>(g.mark + i)) << c.what;
    }
    for (const Glyph& g : c.held) EXPECT_TRUE(Holds(cache, g.cp, g.size, g.outline, g.w, g.h, g.mark)) << c.what;
    for (const Glyph& g : c.notHeld) {
      GlyphCoverage none;
      EXPECT_FALSE(cache.Find(g.cp, g.size, g.outline, none)) << c.what << ": " << static_cast<char>(g.cp);
    }
    EXPECT_LE(cache.count(), c.mostGlyphs) << c.what;
  }
}

// Lettering set from kept glyphs is the lettering the face draws: a text whose glyphs
// an earlier text left in the cache comes out as it does from a renderer that never
// set any (outlined, at the sizes the score uses, and plain).
TEST(GlyphCache, LetteringFromKeptGlyphsIsWhatTheFaceDraws) {
  if (FindGameFont().empty()) GTEST_SKIP() << "no game font on this system";
  if (!TTF_WasInit()) TTF_Init();
  testing_support::World w;
  TextStyle outlined, plain;
  plain.outline.a = 0;
  struct Case {
    const char* before;  // set first, by the warm renderer only
    int beforePx;
    const TextStyle* beforeStyle;
    const char* text;
    int px;
    const TextStyle* style;
  } cases[] = {
      {"1230", 29, &outlined, "3210", 29, &outlined},
      {"45 678", 23, &outlined, "8765 4", 23, &outlined},
      {"8765", 29, &outlined, "5678", 25, &outlined},
      {"Quilbery", 40, &outlined, "Query", 40, &plain},
      {"RESULT", 26, &plain, "RESULT", 26, &outlined},
      {"GAME", 65, &outlined, "GAME OVER", 65, &outlined},  // too large to be held
  };
  auto letteringOf = [&](SdlRenderer& r, const char* text, int px, const TextStyle& style) {
    const PictureAsset& p = *w.engine.assets().Find(w.engine.assets().Text(text, style));
    float aspect = r.MeasureText(p, px);
    r.Begin(Color::Hex(0x203040));
    DrawQuad q;
    q.h = static_cast<float>(px);
    q.w = q.h * aspect;
    q.cx = 160;
    q.cy = 60;
    q.rasterW = static_cast<int>(std::lround(px * aspect));
    q.rasterH = px;
    r.Draw(p, q);
    r.Present();
    std::vector<Uint32> pixels;
    EXPECT_TRUE(r.ReadPixels(pixels));
    return pixels;
  };
  auto warm = SoftwareRenderer::Offscreen(320, 120, nullptr);
  for (const Case& c : cases) {
    letteringOf(*warm, c.before, c.beforePx, *c.beforeStyle);
    auto cold = SoftwareRenderer::Offscreen(320, 120, nullptr);
    EXPECT_EQ(letteringOf(*warm, c.text, c.px, *c.style), letteringOf(*cold, c.text, c.px, *c.style)) << c.text;
  }
  EXPECT_GT(warm->fontBytes(), 0);
}
