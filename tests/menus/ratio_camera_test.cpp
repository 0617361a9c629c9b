// The aspect-keeping camera: viewports for wide and square screens, following the screen.
#include <gtest/gtest.h>

#include "menu_world.h"
#include "menus/ratio_camera.h"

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
