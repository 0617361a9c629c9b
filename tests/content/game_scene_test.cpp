// The single-player scene as shipped, played headless in each mode.
#include <gtest/gtest.h>

#include "content/game_content.h"
#include "core/game_manager.h"
#include "shooting/point.h"
#include "support/world.h"

using namespace platform;

namespace {

// The content is registered before the scene is loaded by name, and each instance has a world of
// its own, so one mode's trace never mixes with another's.
struct SceneWorld : testing_support::World {
  explicit SceneWorld(game::Mode mode) {
    content::RegisterGame(engine, {mode, true});
    engine.LoadScene("GameScene");
  }
};

}  // namespace

TEST(GameScene, EveryModePlaysWithoutAnErrorAndKeepsItsOwnRules) {
  // The expected rules per mode: whether an enemy is ever cloned at a negative x, whether the
  // turret's base shifts, and whether Marker1 exists.
  struct Case {
    game::Mode mode;
    bool fromTheLeft, baseMoves, markersShown;
  } cases[] = {{game::Mode::Nomal, false, false, false},
               {game::Mode::Hard, false, false, false},
               {game::Mode::Special, true, true, true}};
  for (auto& c : cases) {
    SceneWorld w(c.mode);
    w.Step();
    // Read after one step as the reference for the exact comparison below: any shift at all by the
    // end of the run counts as moving.
    float baseX = w.engine.Find("Battery")->transform().position().x;
    w.StepSeconds(25);
    EXPECT_TRUE(w.errors.empty()) << game::ModeName(c.mode) << ": " << (w.errors.empty() ? "" : w.errors[0]);
    bool left = false;
    int fish = 0;
    for (auto& e : w.TraceEvents("clone")) {
      std::string name = e["name"];
      // rfind with position 0 is a prefix test, so "Fish" also matches a name with anything after
      // it; clones of other things are not counted.
      if (name.rfind("Fish", 0) == 0 || name.rfind("Spiky", 0) == 0 || name.rfind("Armor", 0) == 0 ||
          name.rfind("Mash", 0) == 0) {
        ++fish;
        if (e["x"].get<double>() < 0) left = true;
      }
    }
    EXPECT_GT(fish, 3) << game::ModeName(c.mode);
    EXPECT_EQ(left, c.fromTheLeft) << game::ModeName(c.mode);
    float movedX = w.engine.Find("Battery")->transform().position().x;
    EXPECT_EQ(movedX != baseX, c.baseMoves) << game::ModeName(c.mode);
    EXPECT_EQ(w.engine.Find("Marker1") != nullptr, c.markersShown) << game::ModeName(c.mode);
  }
}

TEST(GameScene, TheFireKeysActAsATouchOnTheTurret) {
  SceneWorld w(game::Mode::Nomal);
  w.StepSeconds(1);
  w.engine.input().Queue({InputEvent::Kind::Key, 0, {}, "return"});
  w.Step();
  EXPECT_TRUE(w.TraceEvents("shot").empty()) << "no shot before the countdown ends";
  w.StepSeconds(3);
  w.engine.input().Queue({InputEvent::Kind::Key, 0, {}, "z"});
  w.Step();
  EXPECT_EQ(w.TraceEvents("shot").size(), 1u);
  // Pressed one frame after the shot that z fired, so the count staying at 1 shows the reload at
  // work and not the countdown.
  w.engine.input().Queue({InputEvent::Kind::Key, 0, {}, "return"});
  w.Step();
  EXPECT_EQ(w.TraceEvents("shot").size(), 1u) << "the reload swallows it";
}

TEST(GameScene, SpaceAndTheFirstControllersSouthButtonFireToo) {
  SceneWorld w(game::Mode::Nomal);
  auto& in = w.engine.input();
  // AddController takes the device's id and returns the player's index; the button events below
  // carry the id (40 or 41), not the index.
  ASSERT_EQ(in.AddController(40), 0) << "the first controller is player 1's";
  ASSERT_EQ(in.AddController(41), 1);
  w.StepSeconds(4);
  in.Queue({InputEvent::Kind::Key, 0, {}, "space"});
  w.Step();
  EXPECT_EQ(w.TraceEvents("shot").size(), 1u);
  // Outlasts the reload, so the two presses that follow are refused for their controller or
  // button; the last press, two frames later, does fire.
  w.StepSeconds(1.5);
  in.Queue({InputEvent::Kind::Button, 41, {}, {}, ControllerButton::South});
  w.Step();
  EXPECT_EQ(w.TraceEvents("shot").size(), 1u) << "player 2's controller does not fire player 1's turret";
  in.Queue({InputEvent::Kind::Button, 40, {}, {}, ControllerButton::North});
  w.Step();
  EXPECT_EQ(w.TraceEvents("shot").size(), 1u) << "only the south button fires";  // (east is the back key: it pauses)
  in.Queue({InputEvent::Kind::Button, 40, {}, {}, ControllerButton::South});
  w.Step();
  EXPECT_EQ(w.TraceEvents("shot").size(), 2u);
}

TEST(GameScene, ANewBestIsHeardFromTheThirdMissToTheResult) {
  SceneWorld w(game::Mode::Nomal);
  w.StepSeconds(4);  // past the countdown
  auto* point = w.engine.FindObjectOfType<game::Point>();
  ASSERT_NE(point, nullptr);
  point->ScoreUp(1000);  // a game worth a best; then nobody shoots and three fish escape
  // Stops at the first result, or after 5400 steps, so a game that never ends fails the next check
  // instead of hanging.
  for (int i = 0; i < 60 * 90 && w.TraceEvents("result").empty(); ++i) w.Step();
  ASSERT_EQ(w.TraceEvents("result").size(), 1u);
  ASSERT_EQ(w.TraceEvents("miss").back()["crosses"], 3);
  const long resultFrame = w.TraceEvents("result").front()["frame"];

  // Without this flag the loop would pass on a trace that holds no fanfare at all.
  bool played = false;
  for (auto& s : w.TraceEvents("sound"))
    if (s["name"] == "newrecord") {
      EXPECT_EQ(s["frame"].get<long>(), resultFrame) << "the fanfare opens the panel";
      played = true;
    }
  EXPECT_TRUE(played);
  w.StepSeconds(0.5);
  for (auto& s : w.TraceEvents("sound_stop")) EXPECT_NE(s["name"], "newrecord") << s.dump();
  // The default of 0 differs from the score, so a best that was never stored fails here.
  EXPECT_EQ(w.engine.store().GetInt("NomalBest", 0), 1000);
}
