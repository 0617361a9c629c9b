// Drawing, through the off-screen renderer: what ends up in the pixels, where the
// reference screen lands in outputs of other shapes, and what a long run holds on to.
#include <unistd.h>

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/art/art.h"
#include "content/game_content.h"
#include "enemies/item_move.h"
#include "platform/engine.h"
#include "platform/sdl/headless_renderer.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/software_renderer.h"
#include "support/flat_scene.h"
#include "support/world.h"

using namespace platform;

namespace {

std::unique_ptr<SdlRenderer> Offscreen(int w, int h, SdlRenderer::SvgSource svg = nullptr) {
  if (!TTF_WasInit()) TTF_Init();
  if (!svg) svg = [](std::string_view n) { return content::ArtSvg(n); };
  return SoftwareRenderer::Offscreen(w, h, std::move(svg));
}

using testing_support::FlatArt;

// An output of any size that only counts what it is asked to draw.
class SizedRenderer : public Renderer {
 public:
  int w = 1334, h = 750, draws = 0, fills = 0;
  int width() const override { return w; }
  int height() const override { return h; }
  void Begin(Color, bool) override {}
  void Draw(const PictureAsset&, const DrawQuad&) override { ++draws; }
  void DrawBatch(const PictureAsset&, int, std::span<const BatchQuad>) override {}
  void FillRect(const PixelRect&, Color) override { ++fills; }
  float MeasureText(const PictureAsset&, int) override { return 1; }
  void Present() override {}
  bool SavePng(const std::string&) override { return false; }
  void OutputResized() override {}
  void Forget(const PictureAsset&) override {}
  void BeginCollect() override {}
  void EndCollect() override {}
};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << c.r << "," << c.g << "," << c.b; }

// The pixels of a saved screenshot, read back as a player would see them.
struct Shot {
  SDL_Surface* s = nullptr;
  explicit Shot(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Shot() { SDL_FreeSurface(s); }
  Rgb At(int x, int y) const {
    auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
};

}  // namespace

// Where the 16:9 reference screen lands in outputs of other shapes: bars above and
// below a narrower one, left and right of a wider one, none at 16:9.
TEST(DrawView, TheReferenceScreenIsLetterboxedIntoEveryOutputShape) {
  struct Case {
    const char* name;
    int w, h;
    PixelRect want;
  };
  const Case cases[] = {
      {"16:9", 1334, 750, {0, 0, 1334, 750}},
      {"16:9 larger", 1920, 1080, {0, 0, 1920, 1080}},
      {"4:3", 1024, 768, {0, 96.1f, 1024, 575.7f}},
      {"21:9", 2560, 1080, {319.0f, 0, 1921.0f, 1080}},
      {"1 x 1", 1, 1, {0, 0.219f, 1, 0.562f}},
  };
  for (const Case& c : cases) {
    testing_support::World w;
    SizedRenderer r;
    r.w = c.w;
    r.h = c.h;
    w.engine.SetRenderer(&r);
    PixelRect v = w.engine.ViewRect();
    float tol = std::max(0.002f, c.w / 1000.0f);
    EXPECT_NEAR(v.x, c.want.x, tol) << c.name;
    EXPECT_NEAR(v.y, c.want.y, tol) << c.name;
    EXPECT_NEAR(v.w, c.want.w, tol) << c.name;
    EXPECT_NEAR(v.h, c.want.h, tol) << c.name;
    EXPECT_NEAR(v.w / v.h, kReferenceWidth / kReferenceHeight, 0.01f) << c.name;
  }
}

// A minimised window reports an output of no size: the view keeps the last good
// rectangle (no division by zero reaches the touch mapping) and nothing is drawn.
TEST(DrawView, AnOutputOfNoSizeKeepsTheLastGoodView) {
  testing_support::World w;
  SizedRenderer r;
  w.engine.SetRenderer(&r);
  w.engine.Build([&] {
    auto& o = w.engine.CreateObject("thing");
    o.AddComponent<SpriteRenderer>(w.engine.assets().Svg("a"), Vec2{1, 1});
  });
  w.engine.SetDrawing(true);
  w.Step();
  const int drawn = r.draws;
  EXPECT_GT(drawn, 0);
  for (auto [ow, oh] : {std::pair{0, 0}, {0, 750}, {1334, 0}}) {
    r.w = ow;
    r.h = oh;
    PixelRect v = w.engine.ViewRect();
    EXPECT_EQ(v.w, 1334) << ow << "x" << oh;
    EXPECT_EQ(v.h, 750) << ow << "x" << oh;
    w.Step();
    EXPECT_EQ(r.draws, drawn) << "nothing drawn into " << ow << "x" << oh;
  }
  r.w = 1024;
  r.h = 768;
  w.Step();
  EXPECT_EQ(r.draws, drawn + 1);
  EXPECT_NEAR(w.engine.ViewRect().y, 96.1f, 0.5f);
}

// A headless screenshot read back at a few pixels: a nearer sprite covers a farther
// one where they overlap (whatever order they were made in), the camera's colour
// fills the reference screen and the bars of a 4:3 output are black.
TEST(DrawPixels, DepthOrderAndLetterboxShowInTheScreenshot) {
  for (bool nearFirst : {true, false}) {
    testing_support::World w;
    auto r = Offscreen(400, 300, [](std::string_view name) { return FlatArt(name); });
    ASSERT_TRUE(r);
    auto& e = w.engine;
    e.SetRenderer(r.get());
    e.Build([&] {
      auto& cam = e.CreateObject("Main Camera");
      cam.transform().setLocalPosition({0, 0, -10});
      cam.AddComponent<Camera>().clearColor = Color::Hex(0x0000FF);
      auto sprite = [&](const char* art, float x, float z) {
        auto& o = e.CreateObject(art);
        o.transform().setLocalPosition({x, 0, z});
        o.AddComponent<SpriteRenderer>(e.assets().Svg(art), Vec2{4, 4});
      };
      // red near, green far; they overlap around x = 0
      if (nearFirst) sprite("ff0000", -1, 1);
      sprite("00ff00", 1, 5);
      if (!nearFirst) sprite("ff0000", -1, 1);
    });
    e.SetDrawing(true);
    w.Step();
    auto path = (std::filesystem::temp_directory_path() / ("quilbery_draw_" + std::to_string(::getpid()) + "_" + std::to_string(nearFirst) + ".png")).string();
    ASSERT_TRUE(r->SavePng(path));
    Shot shot(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(shot.s);
    // 400 x 300 is 4:3: the view is 400 x 225 at y 37.5; 20 world units across
    auto px = [](float wx, float wy) { return std::pair{static_cast<int>(200 + wx * 20), static_cast<int>(150 - wy * 20)}; };
    const struct {
      const char* what;
      std::pair<int, int> at;
      Rgb want;
    } probes[] = {
        {"overlap: the nearer one", px(0, 0), {255, 0, 0}},
        {"the far one alone", px(2.5f, 0), {0, 255, 0}},
        {"the near one alone", px(-2.5f, 0), {255, 0, 0}},
        {"the camera's colour", px(7, 4), {0, 0, 255}},
        {"the bar above", {200, 10}, {0, 0, 0}},
        {"the bar below", {200, 290}, {0, 0, 0}},
    };
    for (auto& p : probes) EXPECT_EQ(shot.At(p.at.first, p.at.second), p.want) << p.what << (nearFirst ? " (near made first)" : "");
    e.SetRenderer(nullptr);
  }
}

// Two renderers over one engine (a window and a screenshot target): each keeps its own
// table of rasters, and a texture rebuild after a device reset makes them all again.
TEST(DrawPixels, TwoRenderersShareAnEngineAndTexturesRebuild) {
  Engine engine(EngineOptions{5, {}});
  content::RegisterGame(engine, {});
  auto a = Offscreen(667, 375);
  auto b = Offscreen(400, 300);
  ASSERT_TRUE(a && b);
  engine.LoadScene("GameScene");
  engine.SetDrawing(true);
  engine.SetRenderer(a.get());
  engine.Frame(1.0 / 60);
  // spinning scenery asks for a new turned copy most frames: held still, every frame
  // draws the same pictures
  for (auto* spin : engine.FindObjectsOfType<game::ItemRote>()) spin->setEnabled(false);
  engine.SetRenderer(b.get());
  engine.Frame(1.0 / 60);
  engine.SetRenderer(a.get());
  engine.Frame(1.0 / 60);
  int before = a->textureCount();
  EXPECT_GT(before, 10);
  EXPECT_GT(b->textureCount(), 10);
  engine.RebuildTextures();
  EXPECT_EQ(a->textureCount(), 0);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(a->textureCount(), before);
  engine.SetRenderer(nullptr);
}

// Every Retry loads the game scene again: the lettering of the old scene's texts must
// go with it (its pictures, the renderer's entries and textures), or a long evening
// in a window grows without end.
TEST(DrawLeaks, ReloadingTheSceneWhileDrawingHoldsNothingMore) {
  Engine engine(EngineOptions{5, {}});
  content::RegisterGame(engine, {});
  auto renderer = Offscreen(667, 375);
  ASSERT_TRUE(renderer);
  engine.SetRenderer(renderer.get());
  engine.SetDrawing(true);
  struct Counts {
    size_t pictures, slots, objects;
    int textures;
    bool operator==(const Counts&) const = default;
  };
  auto counts = [&] {
    return Counts{engine.assets().liveCount(), renderer->slotCount(), engine.objectCount(), renderer->textureCount()};
  };
  Counts settled{};
  // settled once pictures of the first load no longer drawn (a few hundred frames) have gone
  constexpr int kLoads = 300, kSettle = 100;
  for (int load = 0; load < kLoads; ++load) {
    engine.LoadScene("GameScene");
    for (int f = 0; f < 4; ++f) engine.Frame(1.0 / 60);
    if (load == kSettle) settled = counts();
  }
  Counts end = counts();
  EXPECT_EQ(end.pictures, settled.pictures);
  EXPECT_EQ(end.slots, settled.slots);
  EXPECT_EQ(end.textures, settled.textures);
  EXPECT_EQ(end.objects, settled.objects);
  engine.SetRenderer(nullptr);
}

// The headless renderer (screenshots without a window) lets go of a released text's
// rasters as the window's does: a score that changes every frame would otherwise keep
// one texture per value until its number came back.
TEST(DrawLeaks, TheHeadlessRendererLetsGoOfReleasedText) {
  auto renderer = HeadlessRenderer::Make(320, 120, nullptr);
  ASSERT_TRUE(renderer);
  Engine engine(EngineOptions{1, {}});
  engine.SetRenderer(renderer.get());
  const Picture owned = engine.assets().NewText();
  engine.assets().SetText(owned, "SCORE 1200", TextStyle{});
  const PictureAsset& text = *engine.assets().Find(owned);
  const float aspect = renderer->MeasureText(text, 30);
  renderer->Begin(Color::Hex(0x203040), true);
  DrawQuad q;
  q.cx = 160;
  q.cy = 60;
  q.h = 30;
  q.w = 30 * aspect;
  renderer->Draw(text, q);
  renderer->Present();
  ASSERT_GT(renderer->drawing().textureCount(), 0);
  // as the engine lets go of a text component's lettering
  renderer->Forget(text);
  engine.assets().Release(owned);
  renderer->Begin(Color::Hex(0x203040), true);
  renderer->Present();
  EXPECT_EQ(renderer->drawing().textureCount(), 0);
  engine.SetRenderer(nullptr);
}

// A removed text's lettering is given to the next text made. A copy of it kept past
// that (here a sprite still holding it) draws nothing: neither the old words nor,
// ever, the words of the text that took its place.
TEST(DrawPixels, AKeptLetteringOfARemovedTextShowsNeitherItNorTheTextInItsPlace) {
  testing_support::World w;
  auto r = Offscreen(320, 180, testing_support::FlatArt);
  ASSERT_TRUE(r);
  auto& e = w.engine;
  e.SetRenderer(r.get());
  GameObject *canvas = nullptr, *score = nullptr, *keeper = nullptr;
  e.Build([&] {
    e.CreateObject("Main Camera").transform().setLocalPosition({0, 0, -10});
    canvas = &e.CreateObject("Canvas");
    canvas->AddComponent<UILayer>();
    score = &e.CreateObject("Score", canvas);
    score->transform().setLocalPosition({-400, 250, 0});
    score->AddComponent<UIText>("1200", 60);
  });
  e.SetDrawing(true);
  w.Step();
  const Picture kept = score->GetComponent<UIText>()->lettering();
  ASSERT_TRUE(kept);
  e.Build([&] {
    keeper = &e.CreateObject("Keeper");
    keeper->transform().setLocalPosition({0, -2.5f, 0});
    keeper->AddComponent<SpriteRenderer>(kept, Vec2{0, 3});  // as wide as the lettering is
  });
  // the pixels the keeper changes: a frame with it against the same frame without it
  auto keeperShows = [&] {
    std::vector<Uint32> with, without;
    keeper->SetActive(true);
    w.Step();
    EXPECT_TRUE(r->ReadPixels(with));
    keeper->SetActive(false);
    w.Step();
    EXPECT_TRUE(r->ReadPixels(without));
    EXPECT_EQ(with.size(), without.size());
    long differing = 0;
    for (size_t i = 0; i < std::min(with.size(), without.size()); ++i) differing += with[i] != without[i];
    return differing;
  };
  ASSERT_GT(keeperShows(), 100) << "while its text stands, the copy shows its words";
  e.Destroy(*score);
  w.Step();
  EXPECT_EQ(keeperShows(), 0) << "the text is gone";
  e.Build([&] {
    auto& over = e.CreateObject("Over", canvas);
    over.transform().setLocalPosition({300, 250, 0});
    over.AddComponent<UIText>("GAME OVER", 60);
  });
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(keeperShows(), 0) << "frame " << frame << ": the next text's words";
  e.SetRenderer(nullptr);
}

// A barrel swings all game long and a rolling weed turns without end: turned
// pictures are drawn from the one raster, so what the renderer holds stays the same
// however many angles pass. A large picture no longer drawn (the last time of day's
// background) is let go, and made again the same if it comes back.
TEST(DrawLeaks, TurningPicturesAndLargePicturesLeftUndrawnHoldNothingMore) {
  testing_support::FlatScene scene(320, 180, false,
                                   {{"backdrop", "336699", {0, 0, 5}, {20, 11.25f}}, {"barrel", "ff8800", {}, {3, 1}}});
  auto& w = scene.w;
  auto& r = scene.r;
  GameObject* turning = scene.objects.at("barrel");
  GameObject* backdrop = scene.objects.at("backdrop");
  w.Step();
  std::vector<Uint32> first, again;
  ASSERT_TRUE(r->ReadPixels(first));
  const int textures = r->textureCount();
  const long bytes = r->textureBytes();
  for (int f = 1; f <= 400; ++f) {
    turning->transform().setLocalEulerAngles({0, 0, f * 0.9f});
    w.Step();
    ASSERT_EQ(r->textureCount(), textures) << "frame " << f;
    ASSERT_EQ(r->textureBytes(), bytes) << "frame " << f;
  }
  backdrop->SetActive(false);
  for (int f = 1; f <= 200; ++f) {
    turning->transform().setLocalEulerAngles({0, 0, f * 1.3f});
    w.Step();
  }
  turning->transform().setLocalEulerAngles({0, 0, 0});
  EXPECT_EQ(r->textureCount(), textures - 1);
  EXPECT_LT(r->textureBytes(), bytes / 2);
  backdrop->SetActive(true);
  w.Step();
  ASSERT_TRUE(r->ReadPixels(again));
  EXPECT_EQ(again, first);
}

// A middling picture no longer drawn (the title's logo through a whole game) is let go
// too, though later than a large one; a small one stays, as re-making it would cost
// more than it holds. Either comes back the same.
TEST(DrawLeaks, AMiddlingPictureLeftUndrawnGoesLaterAndASmallOneStays) {
  // the logo is a 15th of the output, the dot a 225th
  testing_support::FlatScene scene(320, 180, false,
                                   {{"logo", "3366aa", {-4, 0, 0}, {5, 3}}, {"dot", "ff8800", {4, 0, 0}, {1, 1}}});
  auto& w = scene.w;
  auto& r = scene.r;
  GameObject* middling = scene.objects.at("logo");
  GameObject* small = scene.objects.at("dot");
  w.Step();
  std::vector<Uint32> first, again;
  ASSERT_TRUE(r->ReadPixels(first));
  const int textures = r->textureCount();
  middling->SetActive(false);
  small->SetActive(false);
  for (int f = 0; f < 200; ++f) w.Step();
  EXPECT_EQ(r->textureCount(), textures) << "a middling picture is kept a few seconds";
  for (int f = 0; f < 150; ++f) w.Step();
  EXPECT_EQ(r->textureCount(), textures - 1) << "only the middling picture goes";
  middling->SetActive(true);
  small->SetActive(true);
  w.Step();
  ASSERT_TRUE(r->ReadPixels(again));
  EXPECT_EQ(again, first);
}

// A word popping in is drawn at a new size every frame. Where its raster has an
// alpha channel it is scaled where it is redrawn, and no copy of any size is held;
// a solid picture kept in a window's own format is scaled into copies, and beside
// its raster only the sizes of this frame and the last are held, not a trail.
TEST(DrawLeaks, APictureGrowingFrameByFrameHoldsTwoSizesAtMost) {
  struct Case {
    Uint32 format;
    int fewest, most;
  };
  const Case cases[] = {{SDL_PIXELFORMAT_ARGB8888, 0, 0}, {SDL_PIXELFORMAT_RGB888, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
    testing_support::FlatScene scene(320, 180, false, {{"word", "3366aa", {}, {4, 2}}}, c.format);
    auto& w = scene.w;
    auto& r = scene.r;
    GameObject* word = scene.objects.at("word");
    w.Step();
    const int raster = r->textureCount();
    int most = 0;
    for (int f = 1; f <= 40; ++f) {
      const float grow = 1 + f * 0.02f;
      word->transform().setLocalScale({grow, grow, 1});
      w.Step();
      most = std::max(most, r->textureCount() - raster);
    }
    EXPECT_GE(most, c.fewest);
    EXPECT_LE(most, c.most);
  }
}

// A picture drawn at another size is kept as a copy scaled once. That copy is made
// with SDL's own linear stretch, straight into the copy's pixels, in place of a copy
// through SDL's software renderer into a render target: the two must agree to the
// pixel, for whole pictures and parts of them (a fill level), larger and smaller.
TEST(DrawPixels, AScaledCopyIsWhatSdlsSoftwareRendererDraws) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(picture);
  for (int y = 0; y < picture->h; ++y)
    for (int x = 0; x < picture->w; ++x) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
      const Uint32 a = (x * 7 + y * 13) % 256, c = (x * 29) % 256, d = (y * 41) % 256;
      row[x] = (a << 24) | (c << 16) | (d << 8) | ((x * y) % 256);
    }
  struct Case {
    SDL_Rect src;
    int w, h;
  };
  const Case cases[] = {{{0, 0, 37, 23}, 61, 40}, {{0, 0, 37, 23}, 20, 11}, {{0, 0, 18, 23}, 30, 52},
                        {{0, 0, 37, 23}, 37, 24}, {{0, 0, 1, 23}, 3, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.src.w) + " -> " + std::to_string(c.w) + "x" + std::to_string(c.h));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target && stretched);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 37, 23);
    ASSERT_TRUE(t);
    SDL_UpdateTexture(t, nullptr, picture->pixels, picture->pitch);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, t, &c.src, nullptr);
    SDL_RenderFlush(renderer);
    SDL_Rect whole{0, 0, c.w, c.h};
    ASSERT_EQ(SDL_SoftStretchLinear(picture, &c.src, stretched, &whole), 0) << SDL_GetError();
    int differing = 0;
    for (int y = 0; y < c.h; ++y)
      differing += std::memcmp(static_cast<Uint8*>(target->pixels) + y * target->pitch,
                               static_cast<Uint8*>(stretched->pixels) + y * stretched->pitch, c.w * 4) != 0;
    EXPECT_EQ(differing, 0) << "rows differing";
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_FreeSurface(stretched);
  }
  SDL_FreeSurface(picture);
}

// A UI piece turned half round, as a top seat's score plate is, is its upright
// picture turned round pixel for pixel: a picture (one corner of its own colour) and
// a text, each compared with its upright self within the rectangle it covers.
TEST(DrawPixels, AHalfTurnedUiPieceIsItsUprightPictureTurnedRound) {
  const auto art = [](std::string_view) {
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\">"
                       "<rect width=\"40\" height=\"20\" fill=\"#3060c0\"/><rect width=\"12\" height=\"7\" "
                       "fill=\"#f0e040\"/><circle cx=\"30\" cy=\"14\" r=\"4\" fill=\"#d05000\"/></svg>");
  };
  constexpr int kW = 1334, kH = 750;
  std::vector<Uint32> shots[2];
  for (int turned = 0; turned < 2; ++turned) {
    testing_support::World w;
    auto r = Offscreen(kW, kH, art);
    ASSERT_TRUE(r);
    auto& e = w.engine;
    e.SetRenderer(r.get());
    e.Build([&] {
      auto& canvas = e.CreateObject("Canvas");
      canvas.AddComponent<UILayer>();
      auto& plate = e.CreateObject("Plate", &canvas);
      plate.transform().setLocalPosition({-300, 0, 0});
      plate.transform().setLocalEulerAngles({0, 0, turned ? 180.0f : 0.0f});
      plate.AddComponent<UIImage>(e.assets().Svg("plate"), Vec2{200, 100});
      auto& score = e.CreateObject("Score", &canvas);
      score.transform().setLocalPosition({300, 0, 0});
      score.transform().setLocalEulerAngles({0, 0, turned ? 180.0f : 0.0f});
      auto& text = score.AddComponent<UIText>("4P 1250", 44, TextAlign::Center);
      text.style.color = Color::Hex(0xFFF6E0);
      text.style.outline = Color::Hex(0x2B2140);
      text.style.outlineRatio = 0.12f;
    });
    e.SetDrawing(true);
    w.Step();
    ASSERT_TRUE(r->ReadPixels(shots[turned]));
    e.SetRenderer(nullptr);
  }
  const Uint32 clear = shots[0][0];
  struct Box {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
  };
  // what a piece covers in its half of the output, drawn one way up
  auto covered = [&](const std::vector<Uint32>& shot, int half) {
    Box b;
    for (int y = 0; y < kH; ++y)
      for (int x = half * kW / 2; x < (half + 1) * kW / 2; ++x)
        if (shot[static_cast<size_t>(y) * kW + x] != clear) {
          b.x0 = std::min(b.x0, x);
          b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x);
          b.y1 = std::max(b.y1, y);
        }
    return b;
  };
  for (int half = 0; half < 2; ++half) {
    SCOPED_TRACE(half == 0 ? "the picture" : "the text");
    const Box up = covered(shots[0], half), round = covered(shots[1], half);
    ASSERT_GT(up.x1, up.x0);
    ASSERT_GT(up.y1, up.y0);
    // turned about the middle of the rectangle it is drawn in: what it covers is
    // mirrored there, so x lands on sx - x
    const int sx = up.x0 + round.x1, sy = up.y0 + round.y1;
    EXPECT_EQ(up.x1 + round.x0, sx);
    EXPECT_EQ(up.y1 + round.y0, sy);
    int differing = 0, same = 0, pixels = 0;
    for (int y = round.y0; y <= round.y1; ++y)
      for (int x = round.x0; x <= round.x1; ++x) {
        const Uint32 turned = shots[1][static_cast<size_t>(y) * kW + x];
        differing += turned != shots[0][static_cast<size_t>(sy - y) * kW + (sx - x)];
        same += turned == shots[0][static_cast<size_t>(y) * kW + x];
        ++pixels;
      }
    EXPECT_EQ(differing, 0) << "of " << pixels << " pixels";
    EXPECT_LT(same, pixels) << "it is not the same either way up";
  }
}

// The still layers of a frame are composed into the background they lie on once they
// have stayed put (a dimmed field under a panel); when they stir, the background is
// made again from its SVG. Every frame, before and after, must be what a full redraw
// gives.
TEST(DrawPixels, StillLayersComposedIntoTheBackgroundLookAsAFullRedraw) {
  const struct {
    const char* what;
    int w, h;
    Uint32 format;
  } outputs[] = {{"filled, with alpha", 320, 180, SDL_PIXELFORMAT_ARGB8888},
                 {"letterboxed, without alpha (a window's)", 320, 240, SDL_PIXELFORMAT_RGB888}};
  for (const auto& o : outputs) {
    SCOPED_TRACE(o.what);
    auto scene = [&](bool everything) {
      return std::make_unique<testing_support::FlatScene>(o.w, o.h, everything,
                                                          std::initializer_list<testing_support::FlatSprite>{
                                                              {"background", "336699", {0, 0, 9}, {20.5f, 11.5f}},
                                                              {"dim", "000000", {0, 0, 5}, {18, 10}, 0.5f},
                                                              {"spark", "ffcc00", {0, 0, 0}, {1, 1}}},
                                                          o.format);
    };
    auto full = scene(true), part = scene(false);
    long ready = testing_support::StepAlikeAndCompare(*full, *part, 480, 3, [](testing_support::FlatScene& s, int f) {
      s["spark"].setLocalPosition({-8 + (f % 160) * 0.1f, 2 * std::sin(f * 0.1f), 0});
      // at 400 the dim moves: the composed layers no longer serve
      if (f == 400) s["dim"].setLocalPosition({1, 0, 5});
    });
    // the dim was composed into the background for a good part of the run
    EXPECT_GT(ready, 60);
    // into the background's own picture, solid or not: beside the sprites' own pictures
    // (16 pixels a unit: 328 x 184, 288 x 160 and 16 x 16) no picture of the output's
    // size is made
    const long sprites = 4L * (328 * 184 + 288 * 160 + 16 * 16);
    EXPECT_LT(part->r->mostTextureBytes(), sprites + 4L * o.w * o.h / 4) << "pictures held at most";
  }
}

// In a letterboxed output a small still thing over the background that stirs now and
// then (a firefly at night, under the result's fireworks) leaves the background alone
// as the still layer: composing it in as soon as it settled redrew the whole output
// each time it stirred again.
TEST(DrawPixels, ALetterboxedOutputIsNotRedrawnWholeEachTimeASmallThingStirs) {
  auto scene = [](bool everything) {
    return std::make_unique<testing_support::FlatScene>(
        320, 240, everything,
        std::initializer_list<testing_support::FlatSprite>{{"background", "336699", {0, 0, 9}, {20.5f, 11.5f}},
                                                           {"firefly", "ccff66", {3, -2, 5}, {0.5f, 0.5f}},
                                                           {"spark", "ffcc00", {0, 0, 0}, {1, 1}}},
        SDL_PIXELFORMAT_RGB888);
  };
  auto full = scene(true), part = scene(false);
  long whole = 0;
  testing_support::StepAlikeAndCompare(*full, *part, 600, 2, [&](testing_support::FlatScene& s, int f) {
    s["spark"].setLocalPosition({-8 + (f % 160) * 0.1f, 2 * std::sin(f * 0.1f), 0});
    if (f % 60 == 59) s["firefly"].setLocalPosition({3 + (f / 60 % 2) * 0.5f, -2, 5});
    // (what the frame before redrew: the first frame draws all of it)
    if (&s == part.get() && f > 1) whole += s.r->lastRedrawnArea() >= 320L * 240;
  });
  EXPECT_EQ(whole, 0) << "frames redrawn whole after the first";
}

// The game's face is a Japanese one whose Latin letters sit on a fixed half-square
// pitch: set as the face sets them, "Quilbery" reads "Qu i l bery". Narrow glyphs
// are set by their ink, digits share one cell (a counting score keeps its width) and
// Japanese keeps the face's own advance.
TEST(DrawText, LatinIsSetByItsInkAndJapaneseByTheFace) {
  const std::string fontPath = FindGameFont();
  if (fontPath.empty()) GTEST_SKIP() << "no game font on this system";
  testing_support::World w;
  auto r = Offscreen(320, 180);
  ASSERT_TRUE(r);
  TextStyle plain;
  plain.outline.a = 0;
  TTF_Font* face = TTF_OpenFont(fontPath.c_str(), 60);
  ASSERT_NE(face, nullptr);
  auto wide = [&](const char* text) { return r->MeasureText(*w.engine.assets().Find(w.engine.assets().Text(text, plain)), 100); };
  auto asTheFaceSetsIt = [&](const char* text) {
    int tw = 0, th = 0;
    EXPECT_EQ(TTF_SizeUTF8(face, text, &tw, &th), 0) << text;
    return th > 0 ? static_cast<float>(tw) / th : 0.0f;
  };
  EXPECT_LT(wide("il"), 0.6f * wide("mm"));
  EXPECT_LT(wide("Quilbery"), 0.9f * asTheFaceSetsIt("Quilbery"));
  EXPECT_LT(wide("Fill it: 1.5"), 0.8f * asTheFaceSetsIt("Fill it: 1.5"));
  EXPECT_GT(wide("a b"), wide("ab")) << "a space still parts words";
  for (const char* japanese : {"あいうえお", "さかなずかん", "ゲームオーバー"})
    EXPECT_NEAR(wide(japanese), asTheFaceSetsIt(japanese), 0.03f * asTheFaceSetsIt(japanese)) << japanese;
  EXPECT_FLOAT_EQ(wide("1111"), wide("8888"));
  EXPECT_FLOAT_EQ(wide("00:19"), wide("47:08"));
  TTF_CloseFont(face);
}

// Glyph by glyph, the outline pass must go where the fill went: the fill sits inside
// its outline by the outline's thickness on every side, not shifted off to one.
TEST(DrawText, OutlinedLetteringKeepsItsFillCentredInTheOutline) {
  if (FindGameFont().empty()) GTEST_SKIP() << "no game font on this system";
  testing_support::World w;
  auto r = Offscreen(640, 360, [](std::string_view name) { return FlatArt(name); });
  ASSERT_TRUE(r);
  auto& e = w.engine;
  e.SetRenderer(r.get());
  TextStyle style;
  style.color = Color::Hex(0xFF0000);
  style.outline = Color::Hex(0x0000FF);
  style.outlineRatio = 0.12f;
  e.Build([&] {
    auto& cam = e.CreateObject("Main Camera");
    cam.transform().setLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().clearColor = Color::Hex(0x00FF00);
    auto& t = e.CreateObject("text");
    t.AddComponent<SpriteRenderer>(e.assets().Text("Hil:1", style), Vec2{0, 3});  // 96 px high
  });
  e.SetDrawing(true);
  w.Step();
  std::vector<Uint32> px;
  ASSERT_TRUE(r->ReadPixels(px));
  struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    void Add(int x, int y) { x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y); }
  } fill, ink;
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 640; ++x) {
      Uint32 c = px[static_cast<size_t>(y) * 640 + x];
      int red = (c >> 16) & 255, green = (c >> 8) & 255, blue = c & 255;
      if (green > 128) continue;  // the clear colour, or mostly
      ink.Add(x, y);
      if (red > 200 && blue < 60) fill.Add(x, y);
    }
  ASSERT_GE(fill.x1, 0) << "no fill drawn";
  const int outline = static_cast<int>(std::lround(0.8f * 96 * 0.12f));
  const struct {
    const char* side;
    int inset;
  } sides[] = {{"left", fill.x0 - ink.x0}, {"right", ink.x1 - fill.x1}, {"top", fill.y0 - ink.y0}, {"bottom", ink.y1 - fill.y1}};
  for (auto& s : sides) EXPECT_NEAR(s.inset, outline, 2) << s.side;
  e.SetRenderer(nullptr);
}

// A large picture is rasterised in bands straight into its texture. Whether it is
// solid is judged on its first band: one whose lower bands are not must still show
// what lies under it there, in an output without alpha (a window's) as in one with.
TEST(DrawPixels, ALargePictureMadeInBandsShowsWhatLiesUnderItsClearParts) {
  const std::string root = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"360\" viewBox=\"0 0 640 360\">";
  const struct {
    const char* what;
    std::string body;
    Rgb top, bottom;  // at the picture's top and bottom middle
  } cases[] = {
      {"solid all through", "<rect width=\"640\" height=\"360\" fill=\"#ff0000\"/>", {255, 0, 0}, {255, 0, 0}},
      {"solid above, clear below", "<rect width=\"640\" height=\"180\" fill=\"#ff0000\"/>", {255, 0, 0}, {0, 0, 255}},
      {"clear above, solid below", "<rect y=\"180\" width=\"640\" height=\"180\" fill=\"#00ff00\"/>", {0, 0, 255}, {0, 255, 0}},
  };
  for (Uint32 format : {Uint32{SDL_PIXELFORMAT_ARGB8888}, Uint32{SDL_PIXELFORMAT_RGB888}})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (format == SDL_PIXELFORMAT_RGB888 ? ", output without alpha" : ""));
      testing_support::World w;
      const std::string svg = root + c.body + "</svg>";
      if (!TTF_WasInit()) TTF_Init();
      auto r = SoftwareRenderer::Offscreen(800, 450, [svg](std::string_view) { return svg; }, format);
      ASSERT_TRUE(r);
      auto& e = w.engine;
      e.SetRenderer(r.get());
      GameObject* picture = nullptr;
      e.Build([&] {
        auto& cam = e.CreateObject("Main Camera");
        cam.transform().setLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>().clearColor = Color::Hex(0x0000FF);
        // 20 world units across 800 pixels: 640 x 360 pixels, centred
        picture = &e.CreateObject("picture");
        picture->AddComponent<SpriteRenderer>(e.assets().Svg("picture"), Vec2{16, 9});
        picture->SetActive(false);
      });
      e.SetDrawing(true);
      // shown after the scene's first frame (whose pictures are made ahead, whole),
      // as the result's panel is
      w.Step();
      picture->SetActive(true);
      w.Step();
      auto path = (std::filesystem::temp_directory_path() / ("quilbery_bands_" + std::to_string(::getpid()) + ".png")).string();
      ASSERT_TRUE(r->SavePng(path));
      Shot shot(path);
      std::filesystem::remove(path);
      ASSERT_TRUE(shot.s);
      EXPECT_EQ(shot.At(400, 50), c.top);
      EXPECT_EQ(shot.At(400, 400), c.bottom);
      EXPECT_EQ(shot.At(40, 225), (Rgb{0, 0, 255})) << "beside the picture";
      e.SetRenderer(nullptr);
    }
}
