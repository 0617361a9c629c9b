#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/renderer.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "support/world.h"

using namespace platform;

namespace {

// Records what the engine asks to draw, at a 16:9 output of 1334 x 750 pixels.
class RecordingRenderer : public Renderer {
 public:
  std::vector<DrawQuad> quads;
  int width() const override { return 1334; }
  int height() const override { return 750; }
  void Begin(Color, bool) override { quads.clear(); }
  void Draw(const PictureAsset&, const DrawQuad& q) override { quads.push_back(q); }
  void DrawBatch(const PictureAsset&, int, std::span<const BatchQuad>) override {}
  void FillRect(const PixelRect&, Color) override {}
  float MeasureText(const PictureAsset&, int) override { return 6.0f; }  // a long word: six times as wide as high
  void Present() override {}
  bool SavePng(const std::string&) override { return false; }
  void OutputResized() override {}
  void Forget(const PictureAsset&) override {}
  void BeginCollect() override {}
  void EndCollect() override {}
};

// What one frame of the scene `build` makes asks the renderer to draw.
std::vector<DrawQuad> DrawnOnce(const std::function<void(Engine&)>& build) {
  testing_support::World w;
  RecordingRenderer r;
  auto& e = w.engine;
  e.SetRenderer(&r);
  e.Build([&] { build(e); });
  e.SetDrawing(true);
  w.Step();
  e.SetRenderer(nullptr);
  return r.quads;
}

TEST(Draw, APictureKeptInViewIsPulledInFromEveryEdgeAndOthersAreCut) {
  struct Case {
    Vec2 at;
    bool keep;
    bool inside;
  };
  const Case cases[] = {
      {{9.5f, 0}, true, true},    // a pop-up at the right edge
      {{-9.8f, 0}, true, true},   // at the left edge
      {{0, 5.4f}, true, true},    // at the top
      {{0, 0}, true, true},       // well inside: untouched
      {{9.5f, 0}, false, false},  // an ordinary sprite is drawn where it is, cut by the edge
  };
  for (const Case& c : cases) {
    const std::vector<DrawQuad> quads = DrawnOnce([&](Engine& e) {
      auto& cam = e.CreateObject("Main Camera");
      cam.transform().setLocalPosition({0, 0, -10});
      cam.AddComponent<Camera>().orthographicSize = 5.625f;
      auto& o = e.CreateObject("PopUp");
      o.transform().setLocalPosition({c.at.x, c.at.y, 0});
      auto& s = o.AddComponent<SpriteRenderer>(e.assets().Text("Fantastic!"), Vec2{0, 0.8f});
      s.keepInView = c.keep;
    });
    ASSERT_EQ(quads.size(), 1u);
    const DrawQuad& q = quads[0];
    const bool inside = q.cx - q.w / 2 >= -0.01f && q.cx + q.w / 2 <= 1334.01f && q.cy - q.h / 2 >= -0.01f &&
                        q.cy + q.h / 2 <= 750.01f;
    EXPECT_EQ(inside, c.inside) << c.at.x << "," << c.at.y;
    if (c.at.x == 0 && c.at.y == 0) {
      EXPECT_NEAR(q.cx, 667, 0.5f);
      EXPECT_NEAR(q.cy, 375, 0.5f);
    }
  }
}

TEST(Draw, EffectsOverTheUiBurstBetweenTheLayersUnderThemAndAPanelOverThem) {
  testing_support::World w;
  RecordingRenderer r;
  auto& e = w.engine;
  e.SetRenderer(&r);
  e.Build([&] {
    e.CreateObject("Main Camera").AddComponent<Camera>();
    // told apart by their colours' red
    auto layer = [&](const char* name, float red, bool overEffects) {
      auto& canvas = e.CreateObject(name);
      auto& l = canvas.AddComponent<UILayer>();
      l.sortOrder = 10;
      l.overEffects = overEffects;
      auto& img = e.CreateObject("Image", &canvas).AddComponent<UIImage>(e.assets().Svg("any"), Vec2{100, 100});
      img.color = Color{red, 0, 0, 1};
    };
    layer("Panel", 0.3f, true);  // made first, sorted alike: only the flag can put it last
    layer("Dim", 0.1f, false);
    auto& burst = e.CreateObject("Burst").AddComponent<SpriteRenderer>(e.assets().Svg("any"), Vec2{1, 1});
    burst.overUi = true;
    burst.color = Color{0.2f, 0, 0, 1};
  });
  e.SetDrawing(true);
  w.Step();
  std::vector<float> order;
  for (const DrawQuad& q : r.quads) order.push_back(q.color.r);
  EXPECT_EQ(order, (std::vector<float>{0.1f, 0.2f, 0.3f})) << "dim, burst, panel";
}

// A UI piece turned about z: a half-turn (however written) is a mirror on both axes,
// not a turned copy; its children go round its position, a left-aligned text runs from
// its position along the turned line, and a gauge still fills from the piece's own
// left. Other turns are drawn turned.
TEST(Draw, AUiPieceTurnedHalfRoundIsMirroredAndItsChildrenGoRoundIt) {
  struct Case {
    float turn;
    bool mirrored;
    float angle;
    Vec2 plate, label, gauge;  // the drawn centres, in pixels
  } cases[] = {
      // the plate at (300, 200) on the reference screen is pixel (967, 175); the label
      // at (-80, 10) from it, 20 high and 120 wide; the gauge at (0, -40), 100 wide,
      // a quarter full
      {0, false, 0, {967, 175}, {887 + 60, 165}, {967, 215}},
      {180, true, 0, {967, 175}, {1047 - 60, 185}, {967 + 75, 135}},
      {-180, true, 0, {967, 175}, {1047 - 60, 185}, {967 + 75, 135}},
      {540, true, 0, {967, 175}, {1047 - 60, 185}, {967 + 75, 135}},
      {90, false, -90, {967, 175}, {957, 255 - 60}, {1007, 175}},
  };
  for (const Case& c : cases) {
    const std::vector<DrawQuad> quads = DrawnOnce([&](Engine& e) {
      auto& canvas = e.CreateObject("Canvas");
      canvas.AddComponent<UILayer>();
      auto& plate = e.CreateObject("Plate", &canvas);
      plate.transform().setLocalPosition({300, 200, 0});
      plate.transform().setLocalEulerAngles({0, 0, c.turn});
      plate.AddComponent<UIImage>(e.assets().Svg("plate"), Vec2{200, 50});
      auto& label = e.CreateObject("Label", &plate);
      label.transform().setLocalPosition({-80, 10, 0});
      label.AddComponent<UIText>("4P", 20, TextAlign::Left);
      auto& gauge = e.CreateObject("Gauge", &plate);
      gauge.transform().setLocalPosition({0, -40, 0});
      gauge.AddComponent<UIImage>(e.assets().Svg("gauge"), Vec2{100, 10}).fillAmount = 0.25f;
    });
    ASSERT_EQ(quads.size(), 3u) << c.turn;
    const Vec2 want[] = {c.plate, c.label, c.gauge};
    for (size_t i = 0; i < 3; ++i) {
      const DrawQuad& q = quads[i];
      EXPECT_EQ(q.flipX, c.mirrored) << c.turn << " piece " << i;
      EXPECT_EQ(q.flipY, c.mirrored) << c.turn << " piece " << i;
      EXPECT_NEAR(q.angle, c.angle, 0.01f) << c.turn << " piece " << i;
      EXPECT_NEAR(q.cx, want[i].x, 0.5f) << c.turn << " piece " << i;
      EXPECT_NEAR(q.cy, want[i].y, 0.5f) << c.turn << " piece " << i;
    }
  }
}

}  // namespace
