// The aspect-keeping camera: viewports for wide and square screens, following the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art/art.h"
#include "content/kit.h"
#include "menu_world.h"
#include "menus/ratio_camera.h"
#include "platform/sdl/software_renderer.h"

using namespace platform;
using menus_testing::MenuWorld;

TEST(AspectCamera, ViewportsForWideAndSquareScreens) {
  struct Case {
    Vec2 design;
    float w, h;
    game::Viewport v;
  } cases[] = {
      {{16, 9}, 1920, 1080, {0, 0, 1, 1}},
      {{16, 9}, 1024, 768, {0, 0.125f, 1, 0.75f}},  // 4:3: bars above and below
      {{4, 3}, 1920, 1080, {0.125f, 0, 0.75f, 1}},  // 16:9 with the default design
      {{16, 9}, 2400, 1080, {0.1f, 0, 0.8f, 1}},
  };
  for (auto& c : cases) {
    game::Viewport v = game::AspectCamera::ScreenRate(c.design, c.w, c.h);
    EXPECT_NEAR(v.x, c.v.x, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(v.y, c.v.y, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(v.width, c.v.width, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(v.height, c.v.height, 1e-5) << c.w << "x" << c.h;
  }
}

TEST(AspectCamera, FollowsTheScreenKeepsTheLastViewportAtZeroAndSharesOneBackground) {
  MenuWorld w;
  auto* cam = w.engine.Find("Main Camera")->GetComponent<Camera>();
  w.engine.system().screenWidth = 1024;
  w.engine.system().screenHeight = 768;
  w.Step();
  EXPECT_NEAR(cam->viewH, 0.75f, 1e-5);
  w.engine.system().screenWidth = 0;  // minimised
  w.Step();
  EXPECT_NEAR(cam->viewH, 0.75f, 1e-5);
  EXPECT_TRUE(w.errors.empty()) << w.errors[0];
  // a second keeper in the same scene uses the same background camera
  w.engine.Build([&] { w.engine.Find("Main Camera")->AddComponent<game::AspectCamera>(); });
  w.Step();
  int backgrounds = 0;
  for (auto* c : w.engine.FindObjectsOfType<Camera>())
    if (c->backgroundOnly) ++backgrounds;
  EXPECT_EQ(backgrounds, 1);
  EXPECT_EQ(w.engine.Find(game::AspectCamera::BACKGROUND_CAMERA)->GetComponent<Camera>()->depth,
            game::AspectCamera::BACKGROUND_DEPTH);
}

// A window of another shape than the game's shows bars round the picture: they are the
// same colour on every screen, the menus' and the game's alike (the game's were black
// while the menus' were the outline's purple).
TEST(AspectCamera, EveryScreenPaintsItsBarsInOneColour) {
  struct Size {
    int w, h;
  } sizes[] = {{648, 488}, {1600, 600}};  // bars above and below; left and right
  for (const Size& size : sizes)
    for (const char* scene : {"TitleScene", "StageSelect", "GameScene", "GameScene2P", "GameScene4P", "Picturebook"}) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
      MenuWorld w(scene);
      auto renderer = SoftwareRenderer::Offscreen(size.w, size.h, [](std::string_view n) { return content::ArtSvg(n); });
      ASSERT_TRUE(renderer);
      w.engine.SetRenderer(renderer.get());
      w.engine.SetDrawing(true);
      w.StepSeconds(4);  // the menus have flown in
      std::vector<Uint32> px;
      ASSERT_TRUE(renderer->ReadPixels(px));
      w.engine.SetRenderer(nullptr);
      // a corner, and the middle of the bottom edge (a wide window: of the right edge),
      // lie in a bar
      const bool tall = size.w * 9 < size.h * 16;
      const size_t farEdge = tall ? static_cast<size_t>(size.h - 1) * size.w + size.w / 2
                                  : static_cast<size_t>(size.h / 2) * size.w + size.w - 1;
      for (size_t at : {size_t{0}, farEdge})
        EXPECT_EQ(px[at] & 0xFFFFFFu, content::palette::kOutline) << std::hex << px[at];
    }
}
