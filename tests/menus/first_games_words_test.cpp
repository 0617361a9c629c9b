// A newcomer's first games in the shipped game scene: the hint under the countdown in
// the words of the way the player points, and the lives named at the first miss.
#include <gtest/gtest.h>

#include <string>

#include "core/records.h"
#include "enemies/life_control.h"
#include "flow/first_games_hint.h"
#include "menu_world.h"

using namespace platform;
using menus_testing::MenuWorld;

namespace {
// the words of the hint's first line as shown, empty when none is
std::string FirstLineShown(Engine& e) {
  std::string shown;
  for (const char* name : {"HintLine1", "HintLine1Pointer"})
    if (GameObject* o = e.Find(name); o && o->activeInHierarchy()) shown += o->GetComponent<SpriteRenderer>()->picture->text();
  return shown;
}
}  // namespace

TEST(FirstGamesWords, TheHintSaysTapOnATouchScreenAndClickOrSpaceWithAMouse) {
  struct Case {
    bool touch;
    const char* language;
    const char* says;
    const char* never;
  } cases[] = {
      {false, "English", "Click the turret or press Space", "Tap"},
      {true, "English", "Tap the turret", "Click"},
      {false, "Japanese", "クリックか スペースキーで", "タップ"},
      {true, "Japanese", "タップ", "クリック"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.touch ? " touch" : " mouse"));
    MenuWorld w("TitleScene", c.language);
    w.engine.system().touchScreen = c.touch;
    w.engine.LoadScene("GameScene");
    w.Step(2);
    const std::string shown = FirstLineShown(w.engine);
    EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.never), std::string::npos) << shown;
  }
}

TEST(FirstGamesWords, TheLivesAreNamedAtTheFirstMissOfTheFirstGamesOnly) {
  for (int begun : {0, 2, 3}) {
    SCOPED_TRACE(begun);
    MenuWorld w("TitleScene");
    w.engine.store().SetInt(game::records::GAMES_BEGUN, begun);
    w.engine.LoadScene("GameScene");
    w.Step();
    w.StartPlaying();
    GameObject* label = w.engine.FindObjectOfType<game::FirstGamesHint>()->LivesLabel.get();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->activeSelf()) << "not before a miss";
    w.StepSeconds(5);
    EXPECT_FALSE(label->activeSelf()) << "nor after the hint has gone";
    auto* lives = w.engine.FindObjectOfType<game::LifeControl>();
    lives->CrossIns();
    w.Step();
    EXPECT_EQ(label->activeSelf(), begun < 3) << "at the first miss";
    w.StepSeconds(4.2);
    EXPECT_FALSE(label->activeSelf()) << "for a few seconds";
    lives->CrossIns();
    w.Step();
    EXPECT_FALSE(label->activeSelf()) << "the second miss says nothing more";
  }
}
