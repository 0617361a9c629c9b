// The player-count screen, by key.
#include <gtest/gtest.h>

#include "menu_world.h"

using namespace platform;
using menus_testing::MenuWorld;

TEST(SelectKeys, ThePlayerCountTakesArrowsReturnAndTheBackKey) {
  struct Case {
    const char* from;
    std::vector<const char*> keys;
    const char* to;
  } cases[] = {
      {"StageSelect", {"return"}, "GameScene"},
      {"StageSelect", {"right", "return"}, "GameScene2P"},
      {"StageSelect", {"right", "right", "right", "return"}, "GameScene4P"},
      {"StageSelect", {"right", "left", "return"}, "GameScene"},
      {"StageSelect", {"back"}, "TitleScene"},
  };
  for (auto& c : cases) {
    MenuWorld w(c.from);
    for (const char* k : c.keys) w.Key(k);
    w.StepSeconds(1.2);
    EXPECT_EQ(w.engine.sceneName(), c.to) << c.from << " " << c.keys.size();
    EXPECT_EQ(w.Touches(), 1u) << c.from << " " << c.keys.size();
  }
}
