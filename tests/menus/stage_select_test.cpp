// The player-count screen, by key.
#include <gtest/gtest.h>

#include "autoplay/auto_play.h"
#include "core/versus_seats.h"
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

// The computer's button under the cards: off, easy, normal, hard and round again, for
// every seat after the first; a versus game started then has a computer at each.
TEST(SelectCpu, TheButtonSetsTheComputersStrengthForTheSeatsAfterTheFirst) {
  MenuWorld w("StageSelect");
  auto& seats = w.engine.ClassState<game::VersusSeats>();
  const float levels[] = {game::VersusSeats::EASY_MS, game::VersusSeats::NORMAL_MS, game::VersusSeats::HARD_MS,
                          game::VersusSeats::PERSON};
  const char* shown[] = {"VS CPU: EASY", "VS CPU: NORMAL", "VS CPU: HARD", "VS CPU: OFF"};
  auto* label = w.engine.Find("Button_Cpu")->FindChild("Label")->GetComponent<UIText>();
  EXPECT_EQ(label->text, "VS CPU: OFF");
  for (int i = 0; i < 4; ++i) {
    w.Tap("Button_Cpu");
    EXPECT_EQ(label->text, shown[i]);
    EXPECT_FALSE(seats.IsComputer(0)) << "the first seat stays a person's";
    for (int seat = 1; seat < 4; ++seat) EXPECT_FLOAT_EQ(seats.cpuErrorMs[static_cast<size_t>(seat)], levels[i]);
  }
  w.Tap("Button_Cpu");  // easy
  w.Tap("StageSelect4P");
  w.StepSeconds(1.2);
  ASSERT_EQ(w.engine.sceneName(), "GameScene4P");
  EXPECT_EQ(w.engine.Find("Cpu1"), nullptr);
  for (int n = 2; n <= 4; ++n) {
    auto* cpu = w.engine.Find("Cpu" + std::to_string(n));
    ASSERT_NE(cpu, nullptr) << n;
    auto* bot = cpu->GetComponent<game::AutoPlay>();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->Seat, "ShotArea" + std::to_string(n));
    EXPECT_FLOAT_EQ(bot->ErrorMs, game::VersusSeats::EASY_MS);
  }
}

// Each game scene writes its own layout name; a versus game's Vs does not outlive it,
// or single play after it would lose no life to an escape.
TEST(SelectCpu, AVersusGameLeavesSinglePlayItsLives) {
  MenuWorld w("GameScene4P");
  EXPECT_EQ(w.gm().Type, "Type4VS");
  EXPECT_TRUE(w.gm().Vs);
  EXPECT_TRUE(w.gm().VsMode) << "even when started straight from the command line";
  w.engine.LoadScene("GameScene2P");
  w.Step();
  EXPECT_EQ(w.gm().Type, "Type2BVS");
  w.engine.LoadScene("GameScene");
  w.Step();
  EXPECT_EQ(w.gm().Type, "Type1A");
  EXPECT_FALSE(w.gm().Vs);
  EXPECT_FALSE(w.gm().VsMode) << "and the time of day moves on again";
}
