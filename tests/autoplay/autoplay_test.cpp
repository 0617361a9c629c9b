// The game's own player on the shipped scene: it plays game after game through the
// same touches a player has, never shoots the poison enemy, and replays per seed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "autoplay/auto_play.h"
#include "content/bot.h"
#include "content/game_content.h"
#include "support/world.h"

using namespace platform;

namespace {

struct BotWorld : testing_support::World {
  game::AutoPlay* bot;
  BotWorld(game::Mode mode, float errorMs, uint64_t seed = 1) : World(seed) {
    content::RegisterGame(engine, {mode, true});
    bot = &content::AddAutoPlay(engine, errorMs, seed);
    engine.LoadScene("GameScene");
  }
  std::vector<nlohmann::json> Bot(const std::string& what) const {
    std::vector<nlohmann::json> out;
    for (auto& e : TraceEvents("autoplay"))
      if (e["what"] == what) out.push_back(e);
    return out;
  }
};

}  // namespace

TEST(AutoPlay, PlaysGameAfterGameInEveryModeAndNeverShootsThePoisonEnemy) {
  // long enough for a game and its retry in each mode (the soak test plays hundreds)
  const std::pair<game::Mode, double> runs[] = {{game::Mode::Nomal, 330}, {game::Mode::Hard, 200}, {game::Mode::Special, 260}};
  for (auto [mode, seconds] : runs) {
    SCOPED_TRACE(game::ModeName(mode));
    BotWorld w(mode, 0);
    w.StepSeconds(seconds);
    EXPECT_TRUE(w.errors.empty()) << (w.errors.empty() ? "" : w.errors.front());
    auto overs = w.Bot("game_over");
    ASSERT_GE(overs.size(), 1u);
    EXPECT_GE(w.Bot("retry").size(), 1u) << "a retry after the result starts the next game";
    EXPECT_GE(w.Bot("retry").size(), overs.size() - 1);
    for (auto& o : overs) EXPECT_NE(o["end"], "poison") << o.dump();
    for (auto& e : w.TraceEvents("enemy")) {
      if (e["what"] != "hit") continue;
      EXPECT_EQ(std::string(e["object"]).rfind("Mash", 0), std::string::npos) << e.dump();
    }

    // every shot is the answer to one of its taps, in the next frame: it acts as a player does
    std::map<long, int> taps;
    for (auto& t : w.Bot("tap")) taps[t["frame"].get<long>()]++;
    auto shots = w.TraceEvents("shot");
    ASSERT_GT(shots.size(), 20u);
    EXPECT_EQ(shots.size(), w.Bot("tap").size());
    for (auto& s : shots) EXPECT_EQ(taps.count(s["frame"].get<long>() - 1), 1u) << s.dump();

    // it aims: most drops meet something
    size_t hits = 0;
    for (auto& e : w.TraceEvents("enemy")) hits += e["what"] == "hit";
    EXPECT_GT(hits, shots.size() * 8 / 10);
  }
}

TEST(AutoPlay, ATimingErrorIsItsOwnAndReplaysPerSeed) {
  auto errors = [](uint64_t seed) {
    BotWorld w(game::Mode::Nomal, 75, seed);
    w.StepSeconds(120);
    std::vector<double> out;
    for (auto& t : w.Bot("tap")) out.push_back(t["error_ms"].get<double>());
    return std::make_pair(out, w.trace);
  };
  auto [a, traceA] = errors(5);
  auto [b, traceB] = errors(5);
  auto [c, traceC] = errors(6);
  ASSERT_GT(a.size(), 20u);
  EXPECT_EQ(traceA, traceB) << "the same seed plays the same games";
  EXPECT_NE(a, c);
  // a normal spread of about 75 ms
  double sum = 0, sq = 0;
  for (double e : a) sum += e, sq += e * e;
  const double mean = sum / a.size(), sd = std::sqrt(sq / a.size() - mean * mean);
  EXPECT_NEAR(mean, 0, 30);
  EXPECT_NEAR(sd, 75, 30);

}

TEST(AutoPlay, SwitchedOffItTouchesNothing) {
  BotWorld w(game::Mode::Nomal, 0);
  w.bot->setEnabled(false);
  w.StepSeconds(90);
  EXPECT_TRUE(w.TraceEvents("autoplay").empty());
  EXPECT_TRUE(w.TraceEvents("shot").empty());
  EXPECT_EQ(w.TraceEvents("result").size(), 1u) << "the game ends on its own and nobody retries";
  w.bot->setEnabled(true);
  w.StepSeconds(30);
  EXPECT_FALSE(w.Bot("retry").empty()) << "switched back on, it takes up the result where it stands";
}
