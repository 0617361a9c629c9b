// In software only what changed since the last frame is redrawn. Each such frame must
// look exactly as a full redraw of it: two runs of one scripted game, one redrawing
// everything, are compared pixel for pixel, every frame.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/art/art.h"
#include "content/game_content.h"
#include "shooting/point.h"
#include "platform/sdl/paint_list.h"
#include "platform/sdl/turn_blit.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/software_renderer.h"
#include "support/world.h"

using namespace platform;

namespace {

struct GameRun : testing_support::World {
  std::unique_ptr<SoftwareRenderer> renderer;
  GameRun(int w, int h, bool everything, Uint32 format, const char* scene = "GameScene") : World(3) {
    content::RegisterGame(engine, {});
    engine.LoadScene(scene);
    renderer = SoftwareRenderer::Offscreen(w, h, [](std::string_view n) { return content::ArtSvg(n); }, format);
    renderer->SetRedrawEverything(everything);
    engine.SetRenderer(renderer.get());
    engine.SetDrawing(true);
  }
  ~GameRun() { engine.SetRenderer(nullptr); }
};

}  // namespace

namespace {

// The two runs' frames compared: a frame that differs is counted, the first three told.
void CompareFrames(GameRun& full, GameRun& part, int w, int frame, long& mismatches) {
  static std::vector<Uint32> a, b;
  ASSERT_TRUE(full.renderer->ReadPixels(a));
  ASSERT_TRUE(part.renderer->ReadPixels(b));
  if (a != b && mismatches++ < 3) {
    size_t i = 0;
    while (a[i] == b[i]) ++i;
    ADD_FAILURE() << w << " wide, frame " << frame << ": first differing pixel at " << i % w << "," << i / w;
  }
}

// A whole game drawn at w x h (each frame: what changed), compared with a full
// redraw every `every` frames (a full redraw needs no frame before it). An output
// without alpha, as a window's is, makes solid pictures solid textures.
void PlayAndCompare(int w, int h, int every, Uint32 format) {
  TTF_Init();
  {
    GameRun full(w, h, true, format), part(w, h, false, format);
    long redrawn = 0, frames = 0, still = 0, mismatches = 0, ready = 0;
    // fire twice a second until the game ends (at 31.5 s with this seed), then the
    // result; three times of day on the way (the background fades, a camel walks),
    // so the result has its densest fireworks
    for (int f = 0; f < 60 * 42; ++f) {
      bool compare = f % every == 0;
      full.engine.SetDrawing(compare);
      for (GameRun* r : {&full, &part}) {
        if (f % 30 == 0) r->engine.input().Queue({InputEvent::Kind::Key, 0, {}, "return"});
        if (f == 360 || f == 540 || f == 720) r->engine.FindObjectOfType<game::Point>()->ScoreUp(5000);
      }
      full.Step();
      part.Step();
      ++frames;
      redrawn += part.renderer->lastRedrawnArea();
      still += part.renderer->lastRedrawnArea() == 0;
      ready += part.renderer->lastReadyLayers() >= 2;
      if (compare) CompareFrames(full, part, w, f, mismatches);
    }
    EXPECT_EQ(mismatches, 0) << w << "x" << h;
    EXPECT_TRUE(full.errors.empty()) << (full.errors.empty() ? "" : full.errors.front());
    // the game did get to its result, so the panel, its count-up and fireworks were drawn
    EXPECT_FALSE(full.TraceEvents("result").empty());
    EXPECT_GT(full.TraceEvents("firework").size(), 10u);
    EXPECT_EQ(full.TraceEvents("time_of_day").size(), 3u);
    // and redrawing what changed is far less than redrawing it all
    double share = static_cast<double>(redrawn) / (static_cast<double>(frames) * w * h);
    EXPECT_LT(share, 0.25) << w << "x" << h;
    // and most frames start from the still layers composed once (in play the
    // background, on the result the whole dimmed field and panel)
    EXPECT_GT(ready, frames / 2) << w << "x" << h;
    std::printf("%dx%d: %.1f%% of the pixels redrawn on average, %ld of %ld frames without a change, %ld on ready layers\n",
                w, h, share * 100, still, frames, ready);
  }
}

// The pixel columns a change from one paint list to the next marks, in a 256 x 16
// frame, and the columns of spans [from, to): what the damage tests compare.
std::vector<int> DamagedColumns(const std::vector<PaintOp>& before, const std::vector<PaintOp>& now) {
  Damage d;
  d.Reset(256, 16);
  MarkChanges(before, now, d);
  std::vector<int> columns;
  for (auto& r : d.Rects())
    for (int x = r.x; x < r.x + r.w; ++x) columns.push_back(x);
  std::sort(columns.begin(), columns.end());
  return columns;
}
std::vector<int> Columns(const std::vector<std::pair<int, int>>& spans) {
  std::vector<int> columns;
  for (auto [from, to] : spans)
    for (int x = from; x < to; ++x) columns.push_back(x);
  return columns;
}

}  // namespace

// the peers' window (letterboxed) and the reference screen
// 648 x 488 is letterboxed, in a window's pixels; 1334 x 750 fills its output, with alpha
TEST(Redraw, WhatChangedLooksExactlyAsAFullRedrawThroughAWholeGameAt648x488) {
  PlayAndCompare(648, 488, 1, SDL_PIXELFORMAT_RGB888);
}
TEST(Redraw, WhatChangedLooksExactlyAsAFullRedrawThroughAWholeGameAt1334x750) {
  PlayAndCompare(1334, 750, 3, SDL_PIXELFORMAT_ARGB8888);
}

// Four seats, the two at the top with their plates and key labels turned half round:
// as the scores change, what is redrawn of them looks exactly as a full redraw.
TEST(Redraw, AFourPlayerGameWithItsTopSeatsTurnedLooksAsAFullRedraw) {
  TTF_Init();
  {
    GameRun full(648, 488, true, SDL_PIXELFORMAT_RGB888, "GameScene4P"), part(648, 488, false, SDL_PIXELFORMAT_RGB888, "GameScene4P");
    long mismatches = 0;
    const char* keys[] = {"z", "m", "p", "q"};  // the four seats' fire keys, in turn
    for (int f = 0; f < 60 * 20; ++f) {
      for (GameRun* r : {&full, &part})
        if (f % 20 == 0) r->engine.input().Queue({InputEvent::Kind::Key, 0, {}, keys[(f / 20) % 4]});
      full.Step();
      part.Step();
      CompareFrames(full, part, 648, f, mismatches);
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(full.errors.empty()) << (full.errors.empty() ? "" : full.errors.front());
    // the top seats scored, so their turned scores were redrawn
    std::set<int> scored;
    for (const auto& e : full.TraceEvents("vs_score")) scored.insert(e["player"].get<int>());
    EXPECT_TRUE(scored.count(3) && scored.count(4)) << scored.size() << " seats scored";
  }
}

TEST(Redraw, ChangedTilesBecomeRectanglesThatCoverThemAndDoNotOverlap) {
  struct Case {
    const char* what;
    std::vector<SDL_Rect> marks;
    size_t rects;  // how many rectangles the marks make
  } cases[] = {
      {"nothing", {}, 0},
      {"one small thing", {{20, 20, 5, 5}}, 1},
      {"a thing across tiles", {{10, 10, 30, 30}}, 1},
      {"two apart", {{0, 0, 10, 10}, {90, 50, 10, 10}}, 2},
      {"an L", {{0, 0, 48, 16}, {0, 16, 16, 32}}, 2},
      {"the edge of the output", {{95, 60, 40, 40}}, 1},
  };
  for (const Case& c : cases) {
    Damage d;
    d.Reset(110, 70);
    for (auto& m : c.marks) d.Mark(m);
    const auto& rects = d.Rects();
    EXPECT_EQ(rects.size(), c.rects) << c.what;
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_LE(rects[i].x + rects[i].w, 110) << c.what;
      EXPECT_LE(rects[i].y + rects[i].h, 70) << c.what;
      for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Touches(rects[i], rects[j])) << c.what;
    }
    for (auto& m : c.marks) {
      SDL_Rect out{0, 0, 110, 70}, want;
      SDL_IntersectRect(&m, &out, &want);
      long covered = 0;
      for (auto& r : rects) {
        SDL_Rect part;
        if (SDL_IntersectRect(&want, &r, &part)) covered += static_cast<long>(part.w) * part.h;
      }
      EXPECT_EQ(covered, static_cast<long>(want.w) * want.h) << c.what;
    }
  }
}

TEST(Redraw, OnlyTheOperationsThatChangedMarkTheirPlace) {
  auto op = [](int x, Uint32 texture) {
    PaintOp o;
    o.kind = PaintOp::Kind::Copy;
    o.texture = texture;
    o.src = {0, 0, 16, 16};
    o.dst = o.bounds = {x, 0, 16, 16};
    return o;
  };
  std::vector<PaintOp> before{op(0, 1), op(32, 2), op(64, 3), op(96, 4)};
  struct Case {
    const char* what;
    std::vector<PaintOp> now;
    std::vector<std::pair<int, int>> changed;  // spans of pixel columns [from, to) of row 0
  } cases[] = {
      {"the same", {op(0, 1), op(32, 2), op(64, 3), op(96, 4)}, {}},
      {"one moved", {op(0, 1), op(48, 2), op(64, 3), op(96, 4)}, {{32, 64}}},
      {"one gone", {op(0, 1), op(64, 3), op(96, 4)}, {{32, 48}}},
      {"one added between", {op(0, 1), op(32, 2), op(160, 9), op(64, 3), op(96, 4)}, {{160, 176}}},
      {"two swapped in order", {op(0, 1), op(64, 3), op(32, 2), op(96, 4)}, {{32, 48}}},
  };
  for (const Case& c : cases) EXPECT_EQ(DamagedColumns(before, c.now), Columns(c.changed)) << c.what;
}

// Above a crowd that changes every frame (the result's sparks) the panel, its texts
// and buttons stay as they were and mark nothing, however many sparks came or went;
// and what changes under the panel's solid part is not seen, so marks nothing there.
TEST(Redraw, WhatStaysAboveAChangingCrowdAndWhatChangesUnderASolidPanelMarkNothing) {
  auto op = [](int x, int w, Uint32 texture) {
    PaintOp o;
    o.kind = PaintOp::Kind::Copy;
    o.texture = texture;
    o.src = {0, 0, w, 16};
    o.dst = o.bounds = {x, 0, w, 16};
    return o;
  };
  PaintOp panel = op(0, 128, 500);
  panel.solid = {8, 0, 112, 16};  // its rounded ends are not solid
  const PaintOp label = op(16, 32, 501);  // drawn on the panel
  auto crowd = [&](int n, Uint32 first) {
    std::vector<PaintOp> sparks;
    for (int k = 0; k < n; ++k) sparks.push_back(op(192 + k % 4 * 8, 8, first + static_cast<Uint32>(k)));
    return sparks;
  };
  auto list = [](std::vector<PaintOp> under, std::vector<PaintOp> above) {
    under.insert(under.end(), above.begin(), above.end());
    return under;
  };
  struct Case {
    const char* what;
    std::vector<PaintOp> before, now;
    std::vector<std::pair<int, int>> changed;  // spans of pixel columns [from, to) of row 0
  } cases[] = {
      {"sixty sparks become fifty others under the panel", list(crowd(60, 1), {panel, label}),
       list(crowd(50, 101), {panel, label}), {{192, 224}}},
      {"a spark moves inside the panel's solid part", {op(16, 8, 1), panel}, {op(40, 8, 1), panel}, {}},
      {"a spark moves from under the solid part onto its rounded end", {op(16, 8, 1), panel}, {op(120, 8, 1), panel},
       {{120, 128}}},
      {"a spark half under the solid part goes to the other end: only what lay outside it shows",
       {op(112, 16, 1), panel}, {op(0, 16, 1), panel}, {{0, 8}, {120, 128}}},
      {"a spark over the panel moves", {panel, op(16, 8, 1)}, {panel, op(40, 8, 1)}, {{16, 24}, {40, 48}}},
      {"the panel moves: what was under it shows", {op(16, 8, 1), panel}, {op(40, 8, 1), op(8, 128, 500)},
       {{0, 136}}},
  };
  for (const Case& c : cases) EXPECT_EQ(DamagedColumns(c.before, c.now), Columns(c.changed)) << c.what;
}

// A turned picture that moves marks the tiles along its turned outline, not the whole
// square around it; every pixel the turned blit lays must lie in a marked tile.
TEST(Redraw, ATurnedPictureMarksTheTilesAlongItsOutlineAndEveryPixelItDraws) {
  std::vector<Uint32> picture(60 * 14, 0xFF20A040);  // long and thin, like a barrel
  struct Case {
    const char* what;
    SDL_FRect dst;
    float angle;
    double most;  // at most this share of the tiles of its bounds is marked
  } cases[] = {
      {"half way round", {50.5f, 60.3f, 60, 14}, 45, 0.7},
      {"a third of the way", {41.2f, 47.7f, 90, 21}, -30, 0.8},
      {"nearly upright, grown", {20.7f, 50.1f, 120, 28}, 95.5f, 1.0},
      {"barely turned", {30, 40, 60, 14}, 0.3f, 1.0},
      {"upside down, half off the edge", {-25.5f, 100.5f, 60, 14}, 181, 1.0},
  };
  constexpr int kW = 170, kH = 130;
  for (const Case& c : cases) {
    std::vector<Uint32> out(kW * kH, 0xFF000000);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    TurnedDraw d;
    d.pixels = picture.data();
    d.pitch = 60 * 4;
    d.src = {0, 0, 60, 14};
    d.dst = c.dst;
    d.angle = c.angle;
    DrawTurned(target, {0, 0, kW, kH}, d);
    SDL_FreeSurface(target);
    // the square around it, as the renderer bounds a turned picture
    double a = c.angle * 3.14159265358979 / 180;
    double bw = std::abs(c.dst.w * std::cos(a)) + std::abs(c.dst.h * std::sin(a));
    double bh = std::abs(c.dst.w * std::sin(a)) + std::abs(c.dst.h * std::cos(a));
    double cx = c.dst.x + c.dst.w / 2, cy = c.dst.y + c.dst.h / 2;
    SDL_Rect bounds{static_cast<int>(std::floor(cx - bw / 2)) - 2, static_cast<int>(std::floor(cy - bh / 2)) - 2,
                    static_cast<int>(std::ceil(bw)) + 5, static_cast<int>(std::ceil(bh)) + 5};
    SDL_Rect whole{0, 0, kW, kH};
    SDL_IntersectRect(&bounds, &whole, &bounds);
    Damage turned, square;
    turned.Reset(kW, kH);
    square.Reset(kW, kH);
    turned.MarkTurned(c.dst, c.angle, bounds);
    square.Mark(bounds);
    std::vector<bool> marked(out.size(), false);
    for (const SDL_Rect& r : turned.Rects())
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) marked[static_cast<size_t>(y) * kW + x] = true;
    long drawn = 0, missed = 0;
    for (size_t i = 0; i < out.size(); ++i)
      if (out[i] != 0xFF000000) {
        ++drawn;
        missed += !marked[i];
      }
    EXPECT_GT(drawn, 300) << c.what;
    EXPECT_EQ(missed, 0) << c.what;
    EXPECT_LE(turned.markedArea(), square.markedArea() * c.most) << c.what;
  }
}

TEST(Redraw, TheRestOfARectangleAroundAHoleIsCoveredOnceAndNoMore) {
  struct Case {
    const char* what;
    SDL_Rect r, hole;
    int parts;
  } cases[] = {
      {"hole covers it", {10, 10, 20, 20}, {0, 0, 100, 100}, 0},
      {"hole apart", {10, 10, 20, 20}, {50, 50, 10, 10}, 1},
      {"a bar above the field", {0, 40, 64, 48}, {0, 62, 648, 364}, 1},
      {"across the field's bottom edge", {32, 400, 32, 48}, {0, 62, 648, 364}, 1},
      {"taller than the field", {0, 0, 16, 488}, {0, 62, 648, 364}, 2},
      {"hole inside it", {0, 0, 40, 40}, {10, 10, 10, 10}, 4},
      {"hole across its left edge", {10, 10, 20, 20}, {0, 15, 15, 5}, 3},
      {"an empty hole", {10, 10, 20, 20}, {15, 15, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SDL_Rect parts[4];
    int n = Outside(c.r, c.hole, parts);
    EXPECT_EQ(n, c.parts) << c.what;
    // every pixel of r lies in exactly one of the parts or in the hole, never both
    for (int y = c.r.y; y < c.r.y + c.r.h; ++y)
      for (int x = c.r.x; x < c.r.x + c.r.w; ++x) {
        SDL_Point p{x, y};
        int in = 0;
        for (int k = 0; k < n; ++k) in += SDL_PointInRect(&p, &parts[k]);
        int want = SDL_PointInRect(&p, &c.hole) ? 0 : 1;
        ASSERT_EQ(in, want) << c.what << " at " << x << "," << y;
      }
    for (int k = 0; k < n; ++k) {
      SDL_Rect inside;
      EXPECT_TRUE(SDL_IntersectRect(&parts[k], &c.r, &inside) && SDL_RectEquals(&inside, &parts[k])) << c.what;
    }
  }
}

// A redrawn rectangle finds the operations that touch it through the coarse cells
// they are listed in: the same ones, in the same order, as testing every one; for
// rectangles in one cell and across many, at the output's edges and the whole of it.
TEST(Redraw, TheCellsGiveARectangleTheOperationsThatTouchItInOrder) {
  constexpr int kW = 700, kH = 300;
  std::vector<PaintOp> ops;
  Uint32 seed = 99;
  auto next = [&](int n) { return static_cast<int>((seed = seed * 1664525u + 1013904223u) >> 8) % n; };
  for (int k = 0; k < 400; ++k) {
    PaintOp o;
    const bool large = k % 50 == 7;  // a panel or a dim among many sparks
    o.bounds = {next(kW), next(kH), large ? 300 + next(400) : 1 + next(20), large ? 100 + next(200) : 1 + next(20)};
    o.bounds.w = std::min(o.bounds.w, kW - o.bounds.x);
    o.bounds.h = std::min(o.bounds.h, kH - o.bounds.y);
    ops.push_back(o);
  }
  ops[3].bounds = {0, 0, kW, kH};
  for (size_t from : {size_t{0}, size_t{5}}) {
    OpCells cells;
    cells.List(ops, from, kW, kH);
    std::vector<SDL_Rect> rects = {{0, 0, kW, kH}, {8, 8, 8, 8}, {64, 0, 64, 64}, {60, 60, 10, 10},
                                   {kW - 8, kH - 8, 8, 8}, {100, 40, 400, 8}};
    for (int k = 0; k < 200; ++k) rects.push_back({next(kW - 8), next(kH - 8), 8 * (1 + next(12)), 8 * (1 + next(4))});
    for (const SDL_Rect& r : rects) {
      std::vector<size_t> want, got;
      for (size_t i = from; i < ops.size(); ++i)
        if (Touches(ops[i].bounds, r)) want.push_back(i);
      for (size_t i : cells.Touching(r, ops, from)) got.push_back(i);
      ASSERT_EQ(got, want) << r.x << "," << r.y << " " << r.w << "x" << r.h << " from " << from;
    }
  }
}
