// Versus from the command line: whole scripted games of the real binary, read from
// their traces, and the computer's seats.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/options.h"
#include "support/trace_reader.h"

namespace {

namespace fs = std::filesystem;

// The list starts with one empty part and each comma opens another, so n commas give n + 1 parts:
// "30,10" gives "30" and "10". Empty parts are kept, and an empty list gives one empty string.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out(1);
  for (char c : list) {
    if (c == ',') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

// What one run left in its trace, boiled down to what the tests ask about. A status of -1 means
// that the program did not exit normally.
struct VersusRun {
  int status = -1;
  // Reading a player who has no entry with [] adds one with 0, which is how a test can expect zero
  // shots from a seat that never fired.
  std::map<int, int> shots, score;  // by player
  bool over = false, result = false, missed = false;
  double overAt = 0;
  std::vector<nlohmann::json> ranks;
};

// Runs the game to its end first and only then reads the trace, so nothing here is live. Callers
// assert on status before they trust the other fields.
VersusRun RunVersus(const fs::path& dir, const std::string& args) {
  const fs::path trace = dir / "t.jsonl";
  std::string cmd = std::string(QUILBERY_BINARY) + " --headless " + args + " --trace " + trace.string() + " --data-dir " +
                    (dir / "records").string() + " >/dev/null 2>&1";
  VersusRun r;
  int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  for (auto& e : testing_support::TraceFileLines(trace)) {
    const std::string ev = e["event"];
    if (ev == "vs_shot") ++r.shots[e["player"].get<int>()];
    // The score in the event is assigned, not added up, so a player's last line stands as the
    // final score.
    if (ev == "vs_score") r.score[e["player"].get<int>()] = e["score"].get<int>();
    if (ev == "miss") r.missed = true;
    if (ev == "game_over") {
      r.over = true;
      r.overAt = e["t"].get<double>();
    }
    if (ev == "result") r.result = true;
    // The whole event is kept, because the test needs its order, scores and crown together.
    if (ev == "rank") r.ranks.push_back(e);
  }
  return r;
}

// The directory name carries both the process id and the test's name, so tests run side by side do
// not share traces or records. TearDown also runs after a failed ASSERT, so the directory goes
// either way.
class VersusGame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("quilbery-vs-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(VersusGame, EveryPlayerFiresTheClockEndsItAndTheResultRanksAndCrownsTheBest) {
  for (int players : {2, 4}) {
    SCOPED_TRACE(players);
    // every seat taps its own touch area about once a second, each at its own moments
    std::string lines;
    // Player 1 taps at 3.33 and then every 1.12 seconds, player 2 at 3.46 and then every 1.19. The
    // lines are grouped by player and not by time, which works because the script parser sorts
    // them. The later taps fall after the game clock has run out, so the test asks for just over
    // 20 shots and not 60.
    for (int n = 1; n <= players; ++n)
      for (int i = 0; i < 60; ++i)
        lines += std::to_string(3.2 + i * (1.05 + 0.07 * n) + 0.13 * n) + " tap ShotArea" + std::to_string(n) + "\n";
    const fs::path script = dir / "taps.txt";
    std::ofstream(script) << lines;
    VersusRun r = RunVersus(dir, "--scene GameScene" + std::to_string(players) + "P --seconds 72 --seed 5 --script " + script.string());
    ASSERT_EQ(r.status, 0);
    for (int n = 1; n <= players; ++n) EXPECT_GT(r.shots[n], 20) << "player " << n << " fired";
    EXPECT_TRUE(r.over);
    EXPECT_GE(r.overAt, 60) << "the game clock ended it";
    EXPECT_LT(r.overAt, 66);
    EXPECT_FALSE(r.missed) << "no life is lost in versus";
    EXPECT_TRUE(r.result);
    // An ASSERT, since everything below reads ranks[0].
    ASSERT_EQ(r.ranks.size(), 1u) << "one crowning";

    // best first (the order among equal scores is the sort's own), each frame with its
    // player's score; gold for one at the top, silver for a tie
    std::vector<int> scores, order;
    // The player number is the last character of the frame's name, so this works for single digits
    // only.
    for (const std::string& f : Split(r.ranks[0]["order"])) order.push_back(std::stoi(f.substr(f.size() - 1)));
    for (const std::string& s : Split(r.ranks[0]["scores"])) scores.push_back(std::stoi(s));
    ASSERT_EQ(order.size(), static_cast<size_t>(players));
    ASSERT_EQ(scores.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
      // Ties the crowning to the play: the score listed at a place must be the last vs_score of
      // the player whose frame stands there.
      EXPECT_EQ(scores[i], r.score[order[i]]) << "place " << i;
      if (i > 0) {
        EXPECT_GE(scores[i - 1], scores[i]);
      }
    }
    // A set drops duplicates, so equal sizes mean that no player is listed twice.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size());
    EXPECT_GT(scores[0], 0);
    // The scores were just checked to fall or stay level, so the first two settle it: 30, 30, 10
    // is a tie for the top and silver, 30, 10, 10 is gold.
    const bool tie = scores[0] == scores[1];
    EXPECT_EQ(r.ranks[0]["crown"], tie ? "silver" : "gold");
  }
}

TEST_F(VersusGame, TheComputerPlaysItsSeatAndNeverAnother) {
  // No script is passed, so any shot by player 1 could only come from the computer playing the
  // wrong seat.
  VersusRun r = RunVersus(dir, "--scene GameScene2P --seconds 66 --seed 3 --cpu 2 --cpu-error 40");
  ASSERT_EQ(r.status, 0);
  EXPECT_GT(r.shots[2], 10);
  EXPECT_GT(r.score[2], 0) << "the computer scores for player 2";
  EXPECT_EQ(r.shots[1], 0) << "and never fires for player 1";
  EXPECT_TRUE(r.over);
}

// Nothing taps here either, and no --cpu is given: autoplay alone has to fire for all four seats.
TEST_F(VersusGame, AutoplayInVersusPlaysEverySeat) {
  VersusRun r = RunVersus(dir, "--scene GameScene4P --seconds 66 --seed 4 --autoplay --autoplay-error 60");
  ASSERT_EQ(r.status, 0);
  for (int n = 1; n <= 4; ++n) EXPECT_GT(r.shots[n], 5) << "player " << n;
}

TEST(VersusOptions, CpuSeatsAreDigitsOneToFourWithCommas) {
  auto good = app::ParseOptions({"--cpu", "2,3,4", "--cpu-error", "150"});
  ASSERT_EQ(good.error, "");
  EXPECT_EQ(good.options.cpuSeats, (std::vector<int>{2, 3, 4}));
  EXPECT_DOUBLE_EQ(good.options.cpuErrorMs, 150);
  EXPECT_EQ(app::ParseOptions({"--cpu", "1"}).options.cpuSeats, std::vector<int>{1});
  // Between them these cover digits out of range, an empty part at either end or in the middle,
  // two digits with no comma, a wrong separator and a word.
  for (const char* bad : {"", "5", "0", "2,", ",2", "23", "2,,3", "2;3", "two"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(app::ParseOptions({"--cpu", bad}).error, "");
  }
  // 150 was accepted above, so these two probe outside the range on either side.
  EXPECT_NE(app::ParseOptions({"--cpu-error", "-1"}).error, "");
  EXPECT_NE(app::ParseOptions({"--cpu-error", "2000"}).error, "");
}

}  // namespace
