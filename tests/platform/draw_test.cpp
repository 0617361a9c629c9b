#include <gtest/gtest.h>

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
  void Draw(Picture, const DrawQuad& q) override { quads.push_back(q); }
  void DrawBatch(Picture, int, std::span<const BatchQuad>) override {}
  void FillRect(const PixelRect&, Color) override {}
  float MeasureText(Picture, int) override { return 6.0f; }  // a long word: six times as wide as high
  void Present() override {}
  bool SavePng(const std::string&) override { return false; }
  void OutputResized() override {}
  void Forget(Picture) override {}
  void BeginCollect() override {}
  void EndCollect() override {}
};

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
    testing_support::World w;
    RecordingRenderer r;
    auto& e = w.engine;
    e.SetRenderer(&r);
    e.Build([&] {
      auto& cam = e.CreateObject("Main Camera");
      cam.transform().setLocalPosition({0, 0, -10});
      cam.AddComponent<Camera>().orthographicSize = 5.625f;
      auto& o = e.CreateObject("PopUp");
      o.transform().setLocalPosition({c.at.x, c.at.y, 0});
      auto& s = o.AddComponent<SpriteRenderer>(e.assets().Text("Fantastic!"), Vec2{0, 0.8f});
      s.keepInView = c.keep;
    });
    e.SetDrawing(true);
    w.Step();
    ASSERT_EQ(r.quads.size(), 1u);
    const DrawQuad& q = r.quads[0];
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

}  // namespace
