// The still layers of a frame are composed into the background's own texture; when
// they stir, the few pixels they covered are put back instead of making the
// background again from its SVG.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/kept_pixels.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/software_renderer.h"
#include "support/flat_scene.h"
#include "support/world.h"

using namespace platform;

TEST(KeptPixels, WhatIsWrittenOverIsPutBackExactly) {
  constexpr int kW = 16, kH = 12;
  constexpr uint32_t kAll = 0xFFFFFFFFu, kColour = 0x00FFFFFFu;
  struct Case {
    const char* what;
    SDL_Rect over;     // where the written pixels differ from the picture (in the written area)
    uint32_t change;   // xor'd into the picture there to make them
    uint32_t mask;
    size_t most;
    bool kept;
    size_t written;    // pixels that end up changed in the picture
  } cases[] = {
      {"nothing differs", {0, 0, 0, 0}, 0x00102030, kAll, 10, true, 0},
      {"a small patch", {3, 2, 4, 3}, 0x00102030, kAll, 20, true, 12},
      {"a patch at the area's edges", {0, 0, 10, 1}, 0x00000001, kAll, 20, true, 10},
      {"more than may be kept", {0, 0, 10, 8}, 0x00102030, kAll, 20, false, 80},
      {"only the top byte, which the output ignores", {2, 2, 5, 5}, 0xFF000000, kColour, 0, true, 0},
      {"only the top byte, where it counts", {2, 2, 5, 5}, 0xFF000000, kAll, 25, true, 25},
  };
  for (const Case& c : cases) {
    // a picture larger than the area written (at 3, 2, 10 x 8), every pixel its own
    std::vector<uint32_t> picture(kW * kH);
    for (int i = 0; i < kW * kH; ++i) picture[i] = 0xFF000000u | (i * 2654435761u >> 8);
    const std::vector<uint32_t> before = picture;
    constexpr int kX = 3, kY = 2, kAw = 10, kAh = 8;
    std::vector<uint32_t> over(kAw * kAh);
    for (int y = 0; y < kAh; ++y)
      for (int x = 0; x < kAw; ++x) {
        uint32_t p = picture[(kY + y) * kW + kX + x];
        bool inside = x >= c.over.x && x < c.over.x + c.over.w && y >= c.over.y && y < c.over.y + c.over.h;
        over[y * kAw + x] = inside ? p ^ c.change : p;
      }
    KeptPixels kept;
    EXPECT_EQ(kept.Write(picture.data(), kW, kX, kY, over.data(), kAw, kAw, kAh, c.mask, c.most), c.kept) << c.what;
    size_t changed = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        uint32_t now = picture[y * kW + x], was = before[y * kW + x];
        changed += now != was;
        bool inArea = x >= kX && x < kX + kAw && y >= kY && y < kY + kAh;
        if (!inArea) {
          EXPECT_EQ(now, was) << c.what << ": outside the area at " << x << "," << y;
          continue;
        }
        // in the bits that count the picture now shows what was written
        uint32_t want = over[(y - kY) * kAw + x - kX];
        EXPECT_EQ(now & c.mask, want & c.mask) << c.what << " at " << x << "," << y;
      }
    EXPECT_EQ(changed, c.written) << c.what;
    EXPECT_EQ(kept.Restore(picture.data(), kW), c.kept) << c.what;
    if (c.kept) {
      EXPECT_EQ(picture, before) << c.what;
    }
    EXPECT_FALSE(kept.kept()) << c.what << ": a restore keeps nothing more";
    EXPECT_EQ(kept.heldBytes(), 0u) << c.what << ": nor the room it was kept in";
    EXPECT_FALSE(kept.Restore(picture.data(), kW)) << c.what;
  }
}

using testing_support::CountingArt;
using testing_support::FlatScene;

// In a letterboxed output the small still things over the background (a score plate,
// the turret's base) are composed into it; when one of them moves, the background is
// wanted as itself again. It is put back from what was kept, never made again, and
// every frame still looks as a full redraw.
TEST(KeptPixels, AStirringLayerOverTheBackgroundDoesNotMakeItAgain) {
  // 4:3, so the 16:9 view has bars above and below
  auto scene = [](bool everything) {
    return std::make_unique<FlatScene>(320, 240, everything,
                                       std::initializer_list<testing_support::FlatSprite>{
                                           {"background", "336699", {0, 0, 9}, {20.5f, 11.5f}},
                                           {"plate", "ffeecc", {-6, 4, 5}, {3, 1}},
                                           {"base", "884422", {0, -4, 5}, {2, 1.5f}},
                                           {"spark", "ffcc00", {0, 0, 0}, {1, 1}}});
  };
  auto full = scene(true), part = scene(false);
  long ready = testing_support::StepAlikeAndCompare(*full, *part, 400, 3, [](FlatScene& s, int f) {
    s["spark"].setLocalPosition({-8 + (f % 160) * 0.1f, 2 * std::sin(f * 0.1f), 0});
    // the plate moves now and then: the layers composed with it no longer serve
    if (f == 150 || f == 300) s["plate"].setLocalPosition({-6 + f / 100.0f, 4, 5});
  });
  // the plate and the base were composed into the background most of the time
  EXPECT_GT(ready, 200);
  // and the background's art was asked for once, to make it the first time
  EXPECT_EQ(part->art->asked["336699"], 1);
}

// A large picture asked for a pixel off a raster it has (the title frames the
// background a fraction of a pixel otherwise than the play field) is drawn from that
// raster when that is a plain copy at the size drawn; anything else is rasterised at
// its own size.
TEST(DrawRasters, ALargePictureAPixelOffARasterItHasIsNotRasterisedAgain) {
  if (!TTF_WasInit()) TTF_Init();
  struct Case {
    const char* what;
    float w, h;        // drawn at this size the second time (first: 649 x 364)
    int rasterW, rasterH;
    int rasters;       // pictures rasterised in all
  } cases[] = {
      {"a pixel narrower, drawn within a pixel of it", 648.3f, 364.3f, 648, 364, 1},
      {"the same size", 649, 364, 649, 364, 1},
      {"drawn more than a pixel smaller", 647.4f, 364, 647, 364, 2},
      {"two pixels off", 647, 362, 647, 362, 2},
  };
  for (const Case& c : cases) {
    testing_support::World w;
    auto art = std::make_shared<CountingArt>();
    auto r = SoftwareRenderer::Offscreen(648, 488, [art](std::string_view name) { return (*art)(name); });
    const PictureAsset& bg = *w.engine.assets().Find(w.engine.assets().Svg("336699"));
    auto draw = [&](float dw, float dh, int rw, int rh) {
      r->Begin(Color::Hex(0));
      DrawQuad q;
      q.cx = 324;
      q.cy = 244;
      q.w = dw;
      q.h = dh;
      q.rasterW = rw;
      q.rasterH = rh;
      r->Draw(bg, q);
      r->Present();
    };
    draw(649, 364, 649, 364);
    draw(c.w, c.h, c.rasterW, c.rasterH);
    EXPECT_EQ(r->rasterCount(), c.rasters) << c.what;
    EXPECT_EQ(art->asked["336699"], c.rasters) << c.what;
    // a small picture keeps to its own sizes
    const PictureAsset& spark = *w.engine.assets().Find(w.engine.assets().Svg("ffcc00"));
    for (int size : {20, 21}) {
      DrawQuad q;
      q.cx = q.cy = 100;
      q.w = q.h = static_cast<float>(size) + 0.3f;
      q.rasterW = q.rasterH = size;
      r->Begin(Color::Hex(0));
      r->Draw(spark, q);
      r->Present();
    }
    EXPECT_EQ(r->rasterCount(), c.rasters + 2) << c.what;
  }
}
