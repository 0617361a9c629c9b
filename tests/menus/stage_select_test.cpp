// The player-count screen, by key.
#include <gtest/gtest.h>

#include "autoplay/auto_play.h"
#include "core/versus_seats.h"
#include "menu_world.h"

using namespace platform;
using menus_testing::MenuWorld;

TEST(SelectKeys, ThePlayerCountTakesArrowsReturnAndTheBackKey) {
  struct Case {
    std::vector<const char*> keys;
    const char* to;
    size_t touches;
  } cases[] = {
      {{"return"}, "GameScene", 1},
      // a versus count opens the seat screen, where the focus starts on START
      {{"right", "return"}, "StageSelect", 1},
      {{"right", "return", "return"}, "GameScene2P", 2},
      {{"right", "right", "right", "return", "return"}, "GameScene4P", 2},
      {{"right", "left", "return"}, "GameScene", 1},
      {{"back"}, "TitleScene", 1},
      // the back key closes the seat screen only; once more, it leaves
      {{"right", "return", "back"}, "StageSelect", 2},
      {{"right", "return", "back", "back"}, "TitleScene", 3},
  };
  for (auto& c : cases) {
    MenuWorld w("StageSelect");
    for (const char* k : c.keys) w.Key(k);
    w.StepSeconds(1.2);
    EXPECT_EQ(w.engine.sceneName(), c.to) << c.keys.size() << " keys";
    EXPECT_EQ(w.Touches(), c.touches) << c.keys.size() << " keys";
  }
}

namespace {
std::string Who(MenuWorld& w, int seat) {
  auto* button = w.engine.Find("Seat" + std::to_string(seat));
  auto* who = button ? button->FindChild("Who") : nullptr;
  auto* text = who ? who->GetComponent<UIText>() : nullptr;
  if (!text) ADD_FAILURE() << "no seat " << seat << " on the screen";
  return text ? text->text : "";
}
// the computer playing seat n of the versus scene, or none
game::AutoPlay* Cpu(MenuWorld& w, int n) {
  auto* o = w.engine.Find("Cpu" + std::to_string(n));
  return o ? o->GetComponent<game::AutoPlay>() : nullptr;
}
}  // namespace

// Each seat's button goes round a person and the computer's three strengths; START
// takes the seats into the versus game, each computer at its own strength, and they
// are kept in the records.
TEST(SelectSeats, EachSeatIsAPersonOrTheComputerAndTheChoiceReachesTheGame) {
  MenuWorld w("StageSelect");
  w.Tap("StageSelect4P");
  w.StepSeconds(1.2);
  ASSERT_EQ(w.engine.sceneName(), "StageSelect") << "the seat screen comes first";
  ASSERT_NE(w.engine.Find("SeatChoice"), nullptr) << "open";
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Who(w, n), "PLAYER") << n;
  const struct {
    int seat, taps;
    const char* shown;
    float ms;
  } seats[] = {{2, 1, "CPU EASY", 150}, {3, 2, "CPU NORMAL", 90}, {4, 3, "CPU HARD", 40}};
  for (auto& s : seats)
    for (int i = 0; i < s.taps; ++i) w.Tap("Seat" + std::to_string(s.seat));
  for (auto& s : seats) {
    EXPECT_EQ(Who(w, s.seat), s.shown) << s.seat;
    EXPECT_EQ(w.engine.store().GetInt("VsSeat" + std::to_string(s.seat)), s.taps) << s.seat;
  }
  w.Tap("Button_SeatStart");
  w.StepSeconds(1.2);
  ASSERT_EQ(w.engine.sceneName(), "GameScene4P");
  EXPECT_EQ(Cpu(w, 1), nullptr) << "seat 1 is a person's";
  for (auto& s : seats) {
    auto* bot = Cpu(w, s.seat);
    ASSERT_NE(bot, nullptr) << s.seat;
    EXPECT_EQ(bot->Seat, "ShotArea" + std::to_string(s.seat));
    EXPECT_FLOAT_EQ(bot->ErrorMs, s.ms) << s.seat;
  }
  // kept for the next game of the run: back on the seat screen they stand as they were
  w.engine.LoadScene("StageSelect");
  w.Step();
  w.Tap("StageSelect4P");
  for (auto& s : seats) EXPECT_EQ(Who(w, s.seat), s.shown) << s.seat;
}

// One seat always stays a person's: the last person's seat goes round to a person
// again, and seats kept from a four-player game that leave a two-player one without a
// person give seat 1 back to a person.
TEST(SelectSeats, OneSeatAlwaysStaysAPersons) {
  MenuWorld w("StageSelect");
  w.Tap("StageSelect2P");
  w.Tap("Seat2");
  EXPECT_EQ(Who(w, 2), "CPU EASY");
  w.Tap("Seat1");
  EXPECT_EQ(Who(w, 1), "PLAYER") << "the only person left";
  for (int i = 0; i < 3; ++i) w.Tap("Seat2");
  EXPECT_EQ(Who(w, 2), "PLAYER") << "round again";
  w.Tap("Seat1");
  EXPECT_EQ(Who(w, 1), "CPU EASY") << "with seat 2 a person's, seat 1 may be the computer's";
  EXPECT_EQ(w.engine.Find("Seat3"), nullptr) << "a two-player game has two seats";
  w.Tap("Button_SeatClose");
  EXPECT_EQ(w.engine.Find("SeatChoice"), nullptr) << "closed";

  // four players: seats 1 and 2 the computer's, 3 a person's; then two players
  w.Tap("StageSelect4P");
  w.Tap("Seat2");
  EXPECT_EQ(Who(w, 1), "CPU EASY");
  EXPECT_EQ(Who(w, 2), "CPU EASY");
  EXPECT_EQ(Who(w, 3), "PLAYER");
  w.Tap("Button_SeatClose");
  w.Tap("StageSelect2P");
  EXPECT_EQ(Who(w, 1), "PLAYER");
  EXPECT_EQ(Who(w, 2), "CPU EASY");
  w.Tap("Button_SeatStart");
  w.StepSeconds(1.2);
  ASSERT_EQ(w.engine.sceneName(), "GameScene2P");
  EXPECT_EQ(Cpu(w, 1), nullptr);
  EXPECT_NE(Cpu(w, 2), nullptr);
}

// By keys and by a controller: the arrows go round the seats as they stand round the
// table (Up from START reaches the bottom row, seats 1 and 2; Up again the top row),
// Return or the south button presses.
TEST(SelectSeats, TheArrowsGoRoundTheSeatsAndReturnOrTheSouthButtonPresses) {
  MenuWorld w("StageSelect");
  for (const char* k : {"right", "right", "right", "return"}) w.Key(k);
  ASSERT_NE(w.engine.Find("SeatChoice"), nullptr) << "open";
  w.Step();  // the key that opened it is not its own
  EXPECT_EQ(w.Marked("SeatChoice"), 4) << "START";
  w.Key("up");
  w.Key("left");
  EXPECT_EQ(w.Marked("SeatChoice"), 0) << "seat 1, bottom left";
  w.Key("up");
  EXPECT_EQ(w.Marked("SeatChoice"), 3) << "seat 4, above it";
  w.Key("return");
  EXPECT_EQ(Who(w, 4), "CPU EASY");
  w.Key("right");
  EXPECT_EQ(w.Marked("SeatChoice"), 2) << "seat 3, top right";
  w.South();
  w.South();
  EXPECT_EQ(Who(w, 3), "CPU NORMAL");
  w.Key("down");
  w.Key("down");
  EXPECT_EQ(w.Marked("SeatChoice"), 4);
  w.Key("return");
  w.StepSeconds(1.2);
  ASSERT_EQ(w.engine.sceneName(), "GameScene4P");
  EXPECT_NE(Cpu(w, 3), nullptr);
  EXPECT_NE(Cpu(w, 4), nullptr);
  EXPECT_EQ(Cpu(w, 2), nullptr);
}

// Two players stand one above the other: Up from START reaches seat 1, Up again seat 2.
// A computer's seat takes no key and no controller and shows no key; the first
// controller plugged in goes to the first person's seat.
TEST(SelectSeats, TwoSeatsByKeysAndAComputersSeatTakesNoKeys) {
  MenuWorld w("StageSelect");
  for (const char* k : {"right", "return"}) w.Key(k);
  w.Step();
  w.Key("up");
  EXPECT_EQ(w.Marked("SeatChoice"), 0) << "seat 1, at the bottom";
  w.Key("up");
  EXPECT_EQ(w.Marked("SeatChoice"), 1) << "seat 2, above it";
  w.Key("down");
  w.Key("return");
  EXPECT_EQ(Who(w, 1), "CPU EASY");
  EXPECT_EQ(Who(w, 2), "PLAYER");
  w.Key("down");
  w.Key("return");
  w.StepSeconds(1.2);
  ASSERT_EQ(w.engine.sceneName(), "GameScene2P");
  EXPECT_EQ(w.engine.Find("FireKeyLabel1"), nullptr) << "no key shown for the computer's seat";
  EXPECT_NE(w.engine.Find("FireKeyLabel2"), nullptr);
  w.StartPlaying();
  w.StepSeconds(1.2);  // the computer's turret may have fired: loaded again
  auto shotsOf = [&](int player, size_t from) {
    int n = 0;
    for (auto& e : w.TraceEvents("vs_shot")) n += e["player"].get<int>() == player && e["frame"].get<long>() >= static_cast<long>(from);
    return n;
  };
  const long frame = w.engine.time().frameCount();
  w.Key("z");
  EXPECT_EQ(shotsOf(1, frame), 0) << "Z is the computer's seat's key: it fires nothing";
  w.South();
  EXPECT_EQ(shotsOf(2, frame), 1) << "the first controller fires the person's seat, seat 2";
}

// The records keep the seats for the next run; values that are not a level read as
// a person. Seats given on the command line stand over the records.
TEST(SelectSeats, TheRecordsKeepTheSeatsForTheNextRun) {
  struct Case {
    const char* what;
    int kept;           // VsSeat2 in the records
    bool commandLine;   // seat 2 given to the computer (hard) on the command line
    const char* shown;  // seat 2 on the seat screen
  } cases[] = {
      {"kept", 3, false, "CPU HARD"},
      {"not a level", 7, false, "PLAYER"},
      {"below the levels", -2, false, "PLAYER"},
      {"the command line's", 1, true, "CPU HARD"},
  };
  for (auto& c : cases) {
    MenuWorld w("TitleScene");
    w.engine.store().SetInt("VsSeat2", c.kept);
    if (c.commandLine) {
      auto& seats = w.engine.ClassState<game::VersusSeats>();
      seats.cpuErrorMs[1] = game::VersusSeats::HARD_MS;
      seats.settled = true;
    }
    w.engine.LoadScene("StageSelect");
    w.Step();
    w.Tap("StageSelect4P");
    EXPECT_EQ(Who(w, 2), c.shown) << c.what;
    EXPECT_EQ(Who(w, 1), "PLAYER") << c.what;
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
