// Our own copies and fills on the software window's pixels: they land where they
// should, leave everything around them alone, and blend as SDL's own blit does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/composite.h"

using namespace platform;

namespace {

constexpr int kW = 24, kH = 20;
constexpr Uint32 kUnder = 0xFF3070A0;  // what lies under the copy

// A 12 x 10 picture with every kind of pixel a sprite has: clear, solid and the
// partly covering ones between (alpha and colour change along x and y).
std::vector<Uint32> Picture() {
  std::vector<Uint32> p(12 * 10);
  const Uint32 alphas[] = {0, 1, 40, 127, 128, 200, 254, 255, 255, 90, 0, 255};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      Uint32 r = (x * 23 + y * 7) & 0xFF, g = (255 - y * 25) & 0xFF, b = (x * y * 3) & 0xFF;
      p[y * 12 + x] = (alphas[(x + y) % 12] << 24) | (r << 16) | (g << 8) | b;
    }
  return p;
}

int Channel(Uint32 p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

}  // namespace

TEST(Composite, CopiesBlendAsSdlsBlitAndStayInsideTheirArea) {
  struct Case {
    const char* what;
    Uint32 mod;  // RGBA
    bool blend, sourceAlpha;
  } cases[] = {
      {"blended by the picture's alpha", 0xFFFFFFFF, true, true},
      {"faded", 0xFFFFFF61, true, true},
      {"tinted", 0xFF8040FF, true, true},
      {"tinted and faded", 0x40C0FFCC, true, true},
      {"a solid picture faded", 0xFFFFFF80, true, false},
      {"a solid picture", 0xFFFFFFFF, true, false},
      {"replacing", 0xFFFFFFFF, false, true},
      {"replacing, tinted", 0x80FF40FF, false, true},
  };
  const std::vector<Uint32> picture = Picture();
  // the part copied (3, 2)-(11, 9) of the picture lands at (5, 4) of the output
  const SDL_Rect part{3, 2, 8, 7};
  const SDL_Point at{5, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Uint32> ours(kW * kH, kUnder), sdls(kW * kH, kUnder);
    CopyStyle style;
    style.mod = c.mod;
    style.blend = c.blend;
    style.sourceAlpha = c.sourceAlpha;
    CompositeCopy(&picture[part.y * 12 + part.x], 12, {&ours[at.y * kW + at.x], kW}, part.w, part.h, style);

    Uint32 format = c.sourceAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(picture.data()), 12, 10, 32, 48, format);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(sdls.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(src && dst) << SDL_GetError();
    SDL_SetSurfaceBlendMode(src, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(src, c.mod >> 24, (c.mod >> 16) & 0xFF, (c.mod >> 8) & 0xFF);
    SDL_SetSurfaceAlphaMod(src, c.mod & 0xFF);
    SDL_Rect from = part, to{at.x, at.y, part.w, part.h};
    ASSERT_EQ(SDL_BlitSurface(src, &from, dst, &to), 0) << SDL_GetError();
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);

    int worst = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Uint32 o = ours[y * kW + x];
        bool inside = x >= at.x && x < at.x + part.w && y >= at.y && y < at.y + part.h;
        if (!inside) {
          ASSERT_EQ(o, kUnder) << "outside the copy at " << x << "," << y;
          continue;
        }
        Uint32 s = picture[(part.y + y - at.y) * 12 + part.x + x - at.x];
        Uint32 alpha = c.blend ? 0xFFu : c.sourceAlpha ? s >> 24 : 0xFFu;
        ASSERT_EQ(o >> 24, alpha) << "blended, the output's alpha stays; replaced, the source's is taken, at " << x
                                  << "," << y;
        bool plain = c.mod == 0xFFFFFFFF;
        if (plain && c.blend && c.sourceAlpha && (s >> 24) == 0) {
          ASSERT_EQ(o, kUnder) << "a clear pixel changes nothing";
        }
        if (plain && (!c.blend || !c.sourceAlpha || (s >> 24) == 0xFF)) {
          ASSERT_EQ(o & 0xFFFFFF, s & 0xFFFFFF) << "a solid pixel lands as it is at " << x << "," << y;
        }
        for (int shift : {0, 8, 16})
          worst = std::max(worst, std::abs(Channel(o, shift) - Channel(sdls[y * kW + x], shift)));
      }
    // SDL rounds down at each of up to three steps (tint, fade, blend) where we round
    // to the nearest: a few steps of 255 apart, never more
    EXPECT_LE(worst, 3);
  }
}

TEST(Composite, FillsLayTheirColourByItsAlphaInsideTheirArea) {
  struct Case {
    Uint32 rgba, under, want;
  } cases[] = {
      {0xFFFFFF80, 0xFF000000, 0xFF808080},  // half white over black
      {0x00000080, 0xFFFFFFFF, 0xFF7F7F7F},  // half black over white
      {0xFF000040, 0xFF0000FF, 0xFF4000BF},  // a quarter of red over blue
      {0x12345600, 0xFF102030, 0xFF102030},  // clear: nothing
      {0x123456FF, 0xFF102030, 0xFF123456},  // solid: the colour itself
  };
  for (const Case& c : cases) {
    std::vector<Uint32> px(kW * kH, c.under);
    CompositeFill({&px[3 * kW + 2], kW}, 5, 4, c.rgba);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        bool inside = x >= 2 && x < 7 && y >= 3 && y < 7;
        ASSERT_EQ(px[y * kW + x], inside ? c.want : c.under) << std::hex << c.rgba << " at " << std::dec << x << "," << y;
      }
  }
}

// Rows are copied several pixels at a time where the machine can; a pixel must come
// out the same whether its row is copied whole or a pixel at a time. Every alpha and
// many colours on both sides, since a sum off by one shows at a few values only.
TEST(Composite, ARowCopiedWholeGivesThePixelsOfCopyingItAPixelAtATime) {
  constexpr int kPw = 61, kPh = 32;  // rows with a few pixels left over
  std::vector<Uint32> picture(kPw * kPh), under(kPw * kPh);
  Uint32 seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < kPw * kPh; ++i) {
    Uint32 alpha = i % 4 == 0 ? 0 : i % 4 == 1 ? 255 : (next() >> 24);
    picture[i] = alpha << 24 | (next() >> 8);
    under[i] = next();
  }
  struct Case {
    const char* what;
    Uint32 mod;
    bool sourceAlpha;
  } cases[] = {
      {"plain", 0xFFFFFFFF, true},
      {"faded", 0xFFFFFF9C, true},
      {"tinted", 0x80C0FFFF, true},
      {"tinted and faded", 0x4080C031, true},
      {"barely there", 0x00000001, true},
      {"a solid picture faded", 0xFFFFFF80, false},
      {"a solid picture tinted", 0xC0FF40FF, false},
  };
  for (const Case& c : cases) {
    CopyStyle style;
    style.mod = c.mod;
    style.sourceAlpha = c.sourceAlpha;
    std::vector<Uint32> whole = under, single = under;
    CompositeCopy(picture.data(), kPw, {whole.data(), kPw}, kPw, kPh, style);
    for (int x = 0; x < kPw; ++x) CompositeCopy(picture.data() + x, kPw, {single.data() + x, kPw}, 1, kPh, style);
    long differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != single[i];
    EXPECT_EQ(differing, 0) << c.what;
    EXPECT_NE(whole, under) << c.what << ": something was drawn";
  }
}

// Fills are laid several pixels at a time too: the same pixels as one at a time, for
// every alpha over many colours (the target's alpha kept).
TEST(Composite, ARowFilledWholeGivesThePixelsOfFillingItAPixelAtATime) {
  constexpr int kPw = 39, kPh = 5;
  std::vector<Uint32> under(kPw * kPh);
  Uint32 seed = 777;
  for (Uint32& p : under) p = seed = seed * 1664525u + 1013904223u;
  for (Uint32 alpha = 1; alpha <= 255; ++alpha) {
    Uint32 rgba = (seed = seed * 1664525u + 1013904223u) << 8 | alpha;
    std::vector<Uint32> whole = under, single = under;
    CompositeFill({whole.data(), kPw}, kPw, kPh, rgba);
    for (int x = 0; x < kPw; ++x) CompositeFill({single.data() + x, kPw}, 1, kPh, rgba);
    ASSERT_EQ(whole, single) << "alpha " << alpha;
    ASSERT_NE(whole, under) << "alpha " << alpha << ": something was laid";
  }
}

// A still picture copied and a dim laid over it in one pass (the result's field under
// its panel): the same pixels as the copy and then the fill, for a source with and
// without alpha, every alpha of the fill, and widths that leave a few pixels over.
TEST(Composite, ACopyAndAFillInOnePassGiveThePixelsOfTheTwoOneAfterTheOther) {
  constexpr int kPw = 23, kPh = 6;
  std::vector<Uint32> source(kPw * kPh), under(kPw * kPh);
  Uint32 seed = 4242;
  for (Uint32& p : source) p = seed = seed * 1664525u + 1013904223u;
  for (Uint32& p : under) p = seed = seed * 1664525u + 1013904223u;
  for (bool sourceAlpha : {true, false})
    for (Uint32 alpha : {0u, 1u, 90u, 128u, 254u, 255u})
      for (int w : {1, 3, 4, 7, kPw}) {
        Uint32 rgba = (seed = seed * 1664525u + 1013904223u) << 8 | alpha;
        std::vector<Uint32> one = under, two = under;
        CompositeCopyFill(source.data(), kPw, {one.data(), kPw}, w, kPh, sourceAlpha, rgba);
        CopyStyle plain;
        plain.blend = false;
        plain.sourceAlpha = sourceAlpha;
        CompositeCopy(source.data(), kPw, {two.data(), kPw}, w, kPh, plain);
        CompositeFill({two.data(), kPw}, w, kPh, rgba);
        ASSERT_EQ(one, two) << "alpha " << alpha << ", width " << w << (sourceAlpha ? "" : ", no source alpha");
        for (int y = 0; y < kPh; ++y)  // nothing beyond the width
          for (int x = w; x < kPw; ++x) ASSERT_EQ(one[y * kPw + x], under[y * kPw + x]);
      }
}
