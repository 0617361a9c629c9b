// Our row-by-row scaling against SDL's own linear stretch of the whole picture: the
// same pixels to the bit, for the whole result and for any run of columns of any row
// (a clipped redraw asks for those), growing and shrinking, for parts of a picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/stretch_blit.h"

using namespace platform;

TEST(StretchBlit, RowsAndPartsOfRowsAreSdlsLinearStretchOfTheWhole) {
  // every channel varied, alpha too, so any weighting or rounding slip shows
  constexpr int kW = 41, kH = 29;
  std::vector<Uint32> picture(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      picture[static_cast<size_t>(y) * kW + x] = (static_cast<Uint32>((x * 37 + y * 11) % 256) << 24) |
                                                 (static_cast<Uint32>((x * 91 + 7) % 256) << 16) |
                                                 (static_cast<Uint32>((y * 53 + x * 3) % 256) << 8) |
                                                 static_cast<Uint32>((x * y * 17 + 200) % 256);
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(from);
  struct Case {
    SDL_Rect src;
    int w, h;
  };
  const Case cases[] = {
      {{0, 0, kW, kH}, 147, 103},  // a halo at its full size
      {{0, 0, kW, kH}, 13, 9},     // shrunk well below the picture
      {{0, 0, kW, kH}, 42, 29},    // a pixel wider, as tall
      {{0, 0, kW, kH}, 1, 1},      // a halo starting to grow
      {{5, 3, 20, 17}, 61, 40},    // a part of the picture (a fill level)
      {{0, 0, 2, 2}, 9, 7},        // the smallest source it takes
      {{0, 0, kW, kH}, 300, 2},    // stretched one way, squashed the other
  };
  StretchRows rows;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.src.w) + "x" + std::to_string(c.src.h) + " -> " + std::to_string(c.w) + "x" +
                 std::to_string(c.h));
    std::vector<Uint32> whole(static_cast<size_t>(c.w) * c.h);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(whole.data(), c.w, c.h, 32, c.w * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(to);
    SDL_Rect all{0, 0, c.w, c.h};
    ASSERT_EQ(SDL_SoftStretchLinear(from, &c.src, to, &all), 0) << SDL_GetError();
    SDL_FreeSurface(to);
    const StretchSource source{picture.data() + c.src.y * kW + c.src.x, kW, c.src.w, c.src.h};
    // the whole width, then runs that start and end inside it
    const int runs[][2] = {{0, c.w}, {c.w / 3, c.w - c.w / 3 - c.w / 5}, {c.w - 1, 1}};
    for (const auto& run : runs) {
      if (run[1] <= 0) continue;
      rows.Begin(source, c.w, c.h, run[0], run[1]);
      std::vector<Uint32> row(static_cast<size_t>(run[1]));
      int differing = 0;
      for (int y = 0; y < c.h; ++y) {
        rows.Row(y, row.data());
        for (int k = 0; k < run[1]; ++k) differing += row[static_cast<size_t>(k)] != whole[static_cast<size_t>(y) * c.w + run[0] + k];
      }
      EXPECT_EQ(differing, 0) << "pixels differing in columns " << run[0] << " .. " << run[0] + run[1];
    }
  }
  SDL_FreeSurface(from);
}
