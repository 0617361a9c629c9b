// Our own turned blit: where the pixels land, and that drawing it in pieces (as a
// redraw of what changed does) gives exactly the pixels of drawing it whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/turn_blit.h"

using namespace platform;

namespace {

struct Pixels {
  int w, h;
  std::vector<Uint32> p;
  SDL_Surface* s;
  Pixels(int width, int height, Uint32 fill, Uint32 format = SDL_PIXELFORMAT_ARGB8888)
      : w(width), h(height), p(static_cast<size_t>(width) * height, fill) {
    s = SDL_CreateRGBSurfaceWithFormatFrom(p.data(), w, h, 32, w * 4, format);
  }
  ~Pixels() { SDL_FreeSurface(s); }
  Uint32& at(int x, int y) { return p[static_cast<size_t>(y) * w + x]; }
};

constexpr Uint32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGrey = 0xFF808080, kClear = 0x00000000;

// a 4 x 2 picture: red left half, blue right half
struct Source : Pixels {
  Source() : Pixels(4, 2, kBlue) {
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) at(x, y) = kRed;
  }
  TurnedDraw Draw(SDL_FRect dst, float angle) {
    TurnedDraw d;
    d.pixels = p.data();
    d.pitch = w * 4;
    d.src = {0, 0, w, h};
    d.dst = dst;
    d.angle = angle;
    return d;
  }
};

}  // namespace

TEST(TurnBlit, PicturesLandTurnedMirroredAndScaledWhereTheyShould) {
  struct Probe {
    int x, y;
    Uint32 want;
  };
  struct Case {
    const char* what;
    SDL_FRect dst;
    float angle;
    bool flipX;
    std::vector<Probe> probes;
  } cases[] = {
      // twice the size at (2, 2): 8 x 4, red on the left
      {"scaled", {2, 2, 8, 4}, 0, false, {{2, 2, kRed}, {4, 5, kRed}, {7, 2, kBlue}, {9, 5, kBlue}, {1, 2, kGrey}, {10, 2, kGrey}, {2, 6, kGrey}}},
      {"mirrored", {2, 2, 8, 4}, 0, true, {{2, 3, kBlue}, {9, 3, kRed}}},
      // a quarter turn clockwise about (6, 4): the left (red) half ends on top
      {"a quarter turn", {2, 2, 8, 4}, 90, false, {{5, 0, kRed}, {6, 2, kRed}, {5, 6, kBlue}, {6, 7, kBlue}, {3, 4, kGrey}, {8, 4, kGrey}}},
      {"half a turn", {2, 2, 8, 4}, 180, false, {{2, 3, kBlue}, {9, 3, kRed}}},
  };
  for (const Case& c : cases) {
    Source src;
    Pixels out(12, 9, kGrey);
    TurnedDraw d = src.Draw(c.dst, c.angle);
    d.flipX = c.flipX;
    DrawTurned(out.s, {0, 0, out.w, out.h}, d);
    for (const Probe& p : c.probes)
      EXPECT_EQ(out.at(p.x, p.y), p.want) << c.what << " at " << p.x << "," << p.y;
  }
}

TEST(TurnBlit, BlendingColourAndAlphaModulationAndTheTargetsAlpha) {
  struct Case {
    const char* what;
    Uint32 texel, color;
    bool blend, solid;
    Uint32 under, want;
  } cases[] = {
      {"an opaque pixel covers", 0xFF102030, 0xFFFFFFFF, true, false, 0xFF808080, 0xFF102030},
      {"a clear pixel leaves what is under", kClear, 0xFFFFFFFF, true, false, 0xFF808080, 0xFF808080},
      {"half alpha mixes", 0x80FF0000, 0xFFFFFFFF, true, false, 0xFF000000, 0xFF800000},
      {"the alpha modulation fades it", 0xFFFF0000, 0xFFFFFF80, true, false, 0xFF000000, 0xFF800000},
      {"the colour modulation tints it", 0xFFFFFFFF, 0x00FF00FF, true, false, 0xFF000000, 0xFF00FF00},
      {"replacing keeps the target's alpha", 0x12345678, 0xFFFFFFFF, false, false, 0xFF000000, 0xFF345678},
      {"a solid source has no alpha to read", 0x00345678, 0xFFFFFFFF, true, true, 0xFF000000, 0xFF345678},
  };
  for (const Case& c : cases) {
    Pixels src(2, 2, c.texel), out(4, 4, c.under);
    TurnedDraw d;
    d.pixels = src.p.data();
    d.pitch = 8;
    d.solid = c.solid;
    d.src = {0, 0, 2, 2};
    d.dst = {0, 0, 4, 4};
    d.color = c.color;
    d.blend = c.blend;
    DrawTurned(out.s, {0, 0, 4, 4}, d);
    EXPECT_EQ(out.at(1, 2), c.want) << c.what;
  }
}

// A redraw of what changed draws each operation clipped to a few rectangles; the
// pixels inside must be those of drawing it whole, at any angle, size and part.
TEST(TurnBlit, DrawnInPiecesItIsExactlyAsDrawnWhole) {
  Pixels picture(37, 23, kClear);
  for (int y = 0; y < picture.h; ++y)
    for (int x = 0; x < picture.w; ++x)
      picture.at(x, y) = ((x * 7 + y * 13) % 5 ? 0xFF000000u : 0x60000000u) | static_cast<Uint32>(x * 6) << 16 |
                         static_cast<Uint32>(y * 11) << 8 | static_cast<Uint32>((x ^ y) * 5);
  struct Case {
    const char* what;
    SDL_Rect part;
    SDL_FRect dst;
    float angle;
    bool flipX, flipY;
    Uint32 color;
  } cases[] = {
      {"turned a little", {0, 0, 37, 23}, {20.3f, 15.7f, 37, 23}, 7.5f, false, false, 0xFFFFFFFF},
      {"turned the other way, mirrored", {0, 0, 37, 23}, {30, 20, 37, 23}, -133, true, false, 0xFFFFFFFF},
      {"grown and turned, faded", {0, 0, 37, 23}, {10, 5, 61.5f, 40.2f}, 61, false, true, 0xFFC08080},
      {"shrunk, not turned", {0, 0, 37, 23}, {12.25f, 9.5f, 17.5f, 11}, 0, false, false, 0xFFFFFFFF},
      {"a part of it, off the edge", {5, 3, 20, 15}, {-8, 40, 44, 30}, 200, false, false, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    TurnedDraw d;
    d.pixels = picture.p.data();
    d.pitch = picture.w * 4;
    d.src = c.part;
    d.dst = c.dst;
    d.angle = c.angle;
    d.flipX = c.flipX;
    d.flipY = c.flipY;
    d.color = c.color;
    Pixels whole(96, 72, kGrey), pieces(96, 72, kGrey);
    DrawTurned(whole.s, {0, 0, 96, 72}, d);
    // tiles of odd sizes, each drawn on its own
    for (int y = 0; y < 72; y += 11)
      for (int x = 0; x < 96; x += 13) DrawTurned(pieces.s, {x, y, 13, 11}, d);
    EXPECT_EQ(whole.p, pieces.p) << c.what;
    long drawn = 0;
    for (Uint32 p : whole.p) drawn += p != kGrey;
    EXPECT_GT(drawn, 100) << c.what << ": something was drawn";
  }
}

// A picture mirrored or half turned at its own size on whole pixels lands each of its
// pixels on one of the target's, unmixed: clear ones leave the target, solid ones
// replace it, translucent ones blend over it as an unturned pixel does.
TEST(TurnBlit, MirroredOnWholePixelsEachPixelLandsUnmixed) {
  Pixels picture(9, 6, kClear);
  for (int y = 0; y < picture.h; ++y)
    for (int x = 0; x < picture.w; ++x) {
      Uint32 colour = static_cast<Uint32>(x * 25) << 16 | static_cast<Uint32>(y * 40) << 8 | static_cast<Uint32>(x + y);
      Uint32 alpha = (x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 0xFF : 0x80;
      picture.at(x, y) = alpha << 24 | colour;
    }
  // what one pixel blended over grey gives, from the blend case that draws it unturned
  auto over = [](Uint32 texel, Uint32 color) {
    Pixels src(1, 1, texel), out(1, 1, kGrey);
    TurnedDraw d;
    d.pixels = src.p.data();
    d.pitch = 4;
    d.src = {0, 0, 1, 1};
    d.dst = {0, 0, 1, 1};
    d.color = color;
    DrawTurned(out.s, {0, 0, 1, 1}, d);
    return out.p[0];
  };
  struct Case {
    const char* what;
    float angle;
    bool flipX, flipY;
    Uint32 color;
  } cases[] = {
      {"mirrored", 0, true, false, 0xFFFFFFFF},
      {"upside down", 0, false, true, 0xFFFFFFFF},
      {"half a turn", 180, false, false, 0xFFFFFFFF},
      {"mirrored, tinted and faded", 0, true, false, 0x80C0FFA0},
  };
  for (const Case& c : cases) {
    TurnedDraw d;
    d.pixels = picture.p.data();
    d.pitch = picture.w * 4;
    d.src = {0, 0, picture.w, picture.h};
    d.dst = {3, 2, static_cast<float>(picture.w), static_cast<float>(picture.h)};
    d.angle = c.angle;
    d.flipX = c.flipX;
    d.flipY = c.flipY;
    d.color = c.color;
    Pixels out(15, 10, kGrey);
    DrawTurned(out.s, {0, 0, out.w, out.h}, d);
    bool mirrorX = c.flipX || c.angle == 180, mirrorY = c.flipY || c.angle == 180;
    for (int y = 0; y < out.h; ++y)
      for (int x = 0; x < out.w; ++x) {
        int sx = x - 3, sy = y - 2;
        bool inside = sx >= 0 && sx < picture.w && sy >= 0 && sy < picture.h;
        if (inside && mirrorX) sx = picture.w - 1 - sx;
        if (inside && mirrorY) sy = picture.h - 1 - sy;
        Uint32 want = inside ? over(picture.at(sx, sy), c.color) : kGrey;
        ASSERT_EQ(out.at(x, y), want) << c.what << " at " << x << "," << y;
      }
  }
}

// Between source pixels each channel is mixed from the four nearest by weights in
// 256ths: along x in both rows (each channel rounded down), then the two rows along y.
TEST(TurnBlit, AStretchedPictureMixesItsFourNearestPixelsByTheirWeights) {
  const Uint32 texels[4] = {0xFF2080F0, 0xFFE01040, 0xFF00FF00, 0xFF7F3FC1};  // (0,0) (1,0) (0,1) (1,1)
  Pixels src(2, 2, 0);
  for (int i = 0; i < 4; ++i) src.at(i % 2, i / 2) = texels[i];
  auto mix = [](Uint32 a, Uint32 b, Uint32 f) {
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8)
      out |= ((((a >> shift) & 0xFF) * (256 - f) + ((b >> shift) & 0xFF) * f) >> 8) << shift;
    return out;
  };
  for (int size : {4, 8, 32}) {  // where every position is a whole number of 1/65536ths
    Pixels out(size, size, 0xFF000000);
    TurnedDraw d;
    d.pixels = src.p.data();
    d.pitch = 8;
    d.src = {0, 0, 2, 2};
    d.dst = {0, 0, static_cast<float>(size), static_cast<float>(size)};
    d.blend = false;
    DrawTurned(out.s, {0, 0, size, size}, d);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // the pixel centre in the source, less half a pixel: the nearest four and weights
        double u = (x + 0.5) * 2 / size - 0.5, v = (y + 0.5) * 2 / size - 0.5;
        int sx = static_cast<int>(std::floor(u)), sy = static_cast<int>(std::floor(v));
        Uint32 wx = static_cast<Uint32>((u - sx) * 256), wy = static_cast<Uint32>((v - sy) * 256);
        auto at = [&](int i, int j) { return texels[std::clamp(j, 0, 1) * 2 + std::clamp(i, 0, 1)]; };
        Uint32 want = mix(mix(at(sx, sy), at(sx + 1, sy), wx), mix(at(sx, sy + 1), at(sx + 1, sy + 1), wx), wy);
        ASSERT_EQ(out.at(x, y), (want & 0xFFFFFF) | 0xFF000000) << size << ": " << x << "," << y;
      }
  }
}

// Rows are drawn several pixels at a time where the machine can; a pixel must come out
// the same whether its row is drawn whole or a pixel at a time. Every alpha and many
// colours on both sides (the target's alpha too, which is kept), since a sum off by one
// shows at a few values only.
TEST(TurnBlit, ARowDrawnWholeGivesThePixelsOfDrawingItAPixelAtATime) {
  Uint32 seed = 2024;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  Pixels picture(29, 21, kClear);
  for (size_t i = 0; i < picture.p.size(); ++i) {
    Uint32 alpha = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : (next() >> 24);
    picture.p[i] = alpha << 24 | (next() >> 8);
  }
  std::vector<Uint32> under(64 * 48);
  for (Uint32& p : under) p = next();
  struct Case {
    const char* what;
    Uint32 color;
    bool blend, solid;
    float angle;
  } cases[] = {
      {"plain", 0xFFFFFFFF, true, false, 23.7f},
      {"faded", 0xFFFFFF9C, true, false, -61},
      {"tinted", 0x80C0FFFF, true, false, 140},
      {"tinted and faded", 0x4080C031, true, false, 7},
      {"barely there", 0x10203008, true, false, 95},
      {"replacing", 0xFFFFFFFF, false, false, 33},
      {"replacing, tinted", 0x20FF80FF, false, false, -12},
      {"a solid picture faded", 0xFFFFFF80, true, true, 201},
      {"scaled, not turned", 0xFFFFFFFF, true, false, 0},
  };
  for (const Case& c : cases) {
    TurnedDraw d;
    d.pixels = picture.p.data();
    d.pitch = picture.w * 4;
    d.src = {0, 0, picture.w, picture.h};
    d.dst = {9.3f, 6.6f, 41.5f, 30.2f};
    d.angle = c.angle;
    d.color = c.color;
    d.blend = c.blend;
    d.solid = c.solid;
    Pixels whole(64, 48, 0), single(64, 48, 0);
    std::copy(under.begin(), under.end(), whole.p.begin());
    std::copy(under.begin(), under.end(), single.p.begin());
    DrawTurned(whole.s, {0, 0, 64, 48}, d);
    for (int x = 0; x < 64; ++x) DrawTurned(single.s, {x, 0, 1, 48}, d);
    long differing = 0;
    for (size_t i = 0; i < whole.p.size(); ++i) differing += whole.p[i] != single.p[i];
    EXPECT_EQ(differing, 0) << c.what;
    EXPECT_NE(whole.p, under) << c.what << ": something was drawn";
  }
}
