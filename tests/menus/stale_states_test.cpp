// States that outlive what made them: a help panel still shrinking after the player
// resumed, a finished game's flags carried into the next game, a demo cut short.
#include <gtest/gtest.h>

#include "enemies/firefly_act.h"
#include "flow/game_over_text.h"
#include "flow/start_count.h"
#include "menu_world.h"

using namespace platform;
using menus_testing::MenuWorld;

TEST(StaleStates, AHelpShrinkEndingAfterResumeLeavesPlayAndTheEndAlone) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  w.Key("back");
  w.Tap("Button_PoseHelp");
  w.StepSeconds(1.4);
  w.Key("back");  // help shrinks for a second of real time
  w.StepSeconds(0.2);
  w.Key("back");  // resumed while it shrinks
  ASSERT_TRUE(w.gm().NowGame);
  w.StepSeconds(1.5);
  EXPECT_EQ(w.gm().PlayState, game::State::GAME) << "the shrink's end is no pause";
  auto banners = w.TraceEvents("banner");
  ASSERT_FALSE(banners.empty());
  EXPECT_FALSE(banners.back()["shown"].get<bool>()) << "no pause banner over play";

  w.engine.FindObjectOfType<game::GameOverText>()->Finish();
  w.StepSeconds(0.3);
  w.Key("back");  // during the game-over sequence: nothing
  w.StepSeconds(0.5);
  EXPECT_FALSE(w.gm().NowGame);
  EXPECT_TRUE(w.gm().GameFin);
  EXPECT_EQ(w.Count("resume"), 1u);
}

TEST(StaleStates, EveryCountdownPausesAfterAGameLeftFromTheResult) {
  struct Case {
    const char* leave;  // a button's name, or "back" for the key
    bool byFocusLoss;
  };
  for (const Case& c : {Case{"MenuButton", false}, Case{"back", false}, Case{"MenuButton", true}, Case{"back", true}}) {
    SCOPED_TRACE(std::string(c.leave) + (c.byFocusLoss ? " / focus loss" : " / back key"));
    MenuWorld w("GameScene");
    w.StartPlaying();
    w.engine.FindObjectOfType<game::GameOverText>()->Finish();
    w.StepSeconds(6);
    ASSERT_EQ(w.gm().PlayState, game::State::RESULT);
    if (std::string(c.leave) == "back") w.Key("back");
    else w.Tap(c.leave);
    w.StepSeconds(1.2);
    ASSERT_EQ(w.engine.sceneName(), "TitleScene");
    w.Tap("Button_GAME");
    w.StepSeconds(1.5);  // the fade, and into the countdown
    ASSERT_EQ(w.engine.sceneName(), "GameScene");
    ASSERT_FALSE(w.engine.Find("Text_Start")->GetComponent<game::StartCount>()->Fin);
    if (c.byFocusLoss) {
      w.engine.input().Queue({InputEvent::Kind::Suspend, 0, {}, {}});
      w.Step(2);
    } else {
      w.Key("back");
    }
    EXPECT_EQ(w.gm().PlayState, game::State::PAUSE);
    EXPECT_EQ(w.engine.time().timeScale(), 0);
    EXPECT_EQ(w.Count("pause"), 1u);
  }
}

TEST(StaleStates, ADemoAfterAFinishedGamePlaysAWholeGameAndACutOneStopsPlay) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  w.engine.FindObjectOfType<game::GameOverText>()->Finish();
  w.StepSeconds(6);
  w.Tap("MenuButton");
  w.StepSeconds(1.2);
  ASSERT_EQ(w.engine.sceneName(), "TitleScene");
  w.StepSeconds(21);
  ASSERT_EQ(w.engine.sceneName(), "GameScene");
  w.StepSeconds(8);
  EXPECT_EQ(w.engine.sceneName(), "GameScene") << "the demo plays on";
  auto events = w.TraceEvents("attract");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(w.gm().NowGame);

  // a touch cuts it short: play stops with it, on the title and in the book
  w.engine.input().Queue({InputEvent::Kind::Down, 3, {10, 10}, {}});
  w.Step();
  w.engine.input().Queue({InputEvent::Kind::Up, 3, {}, {}});
  w.StepSeconds(1.5);
  ASSERT_EQ(w.engine.sceneName(), "TitleScene");
  EXPECT_FALSE(w.gm().NowGame);
  EXPECT_EQ(w.TraceEvents("attract").back()["why"], "player");
}

TEST(StaleStates, AGameAfterANightGameStartsInTheMorning) {
  MenuWorld w;
  w.gm().TimeZone = 3;  // as a game that ended at night leaves it
  w.Tap("Button_GAME");
  w.StepSeconds(1.2);
  ASSERT_EQ(w.engine.sceneName(), "GameScene");
  EXPECT_EQ(w.gm().TimeZone, 0);
  w.StepSeconds(3);
  for (auto* f : w.engine.FindObjectsOfType<game::FireflyAct>()) EXPECT_FALSE(f->IsShining) << "no fireflies by day";
}
