// The result's keys: a fire key still held through the end skips nothing, and menu or retry.
#include <gtest/gtest.h>

#include "content/menus.h"
#include "flow/game_over_text.h"
#include "menu_world.h"

using namespace platform;
using menus_testing::MenuWorld;

namespace {
// a game ended by its third miss, stepped until the result stands (its count-up over)
void UntilTheResultStands(MenuWorld& w, int pressEvery = 0) {
  w.StartPlaying();
  w.engine.FindObjectOfType<game::GameOverText>()->Finish();
  for (int f = 1; w.gm().PlayState != game::State::RESULT && f < 60 * 10; ++f) {
    if (pressEvery && f % pressEvery == 0) w.engine.input().Queue({InputEvent::Kind::Key, 0, {}, "return"});
    w.Step();
  }
  ASSERT_EQ(w.gm().PlayState, game::State::RESULT);
}
}  // namespace

TEST(ResultKeys, AFireKeyStillHammeredAsTheGameEndsSkipsNothing) {
  // Return every half second, as a player (or the benchmark) still firing: through the
  // end of the game, the count-up, and well past the moment the result stands
  MenuWorld w("GameScene");
  UntilTheResultStands(w, 30);
  for (int f = 1; f <= 60 * 3; ++f) {
    if (f % 30 == 0) w.engine.input().Queue({InputEvent::Kind::Key, 0, {}, "return"});
    w.Step();
  }
  EXPECT_EQ(w.Count("transition"), 0u);
  EXPECT_EQ(w.Marked("Result"), 1) << "RETRY is shown while the hammering goes on";
  w.StepSeconds(0.4);
  w.Key("return");
  EXPECT_EQ(w.Count("transition"), 0u) << "half a second's rest is not enough";
  w.StepSeconds(0.8);
  w.Key("return");
  ASSERT_EQ(w.Count("transition"), 1u) << "a press after a rest retries";
  EXPECT_EQ(w.TraceEvents("transition")[0]["scene"], "GameScene");
  EXPECT_FALSE(w.gm().GameFin);

  // one press soon after the result stands is too soon, however rested the key
  MenuWorld once("GameScene");
  UntilTheResultStands(once);
  EXPECT_EQ(once.Marked("Result"), -1) << "no focus shown before the keys count";
  once.StepSeconds(0.5);
  once.Key("return");
  EXPECT_EQ(once.Count("transition"), 0u);
  once.StepSeconds(content::kResultKeysQuiet + 0.05);
  EXPECT_EQ(once.Marked("Result"), 1);
  once.Key("return");
  EXPECT_EQ(once.Count("transition"), 1u);
}

TEST(ResultKeys, OnAResultThatStandsTheKeysPickMenuOrRetry) {
  struct Case {
    std::vector<const char*> keys;
    const char* scene;
  } cases[] = {{{"return"}, "GameScene"},
               {{"left", "return"}, "TitleScene"},
               {{"left", "right", "right", "return"}, "GameScene"},
               {{"south"}, "GameScene"}};
  for (auto& c : cases) {
    MenuWorld w("GameScene");
    UntilTheResultStands(w);
    w.StepSeconds(content::kResultKeysDelay + 0.1);
    EXPECT_EQ(w.Marked("Result"), 1) << "RETRY first";
    for (const char* key : c.keys) std::string(key) == "south" ? w.South() : w.Key(key);
    w.StepSeconds(1.2);
    EXPECT_EQ(w.engine.sceneName(), c.scene) << c.keys.size();
    EXPECT_EQ(w.Touches(), 1u);
  }
}
