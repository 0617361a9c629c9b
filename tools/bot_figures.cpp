// The bot's figures for the README: per mode, with no timing error and with a
// human's (75 ms), the first five games of thirty seeds, as a Markdown table on
// standard output. A measurement, not a test: scripts/bot-figures builds and runs it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "autoplay/auto_play.h"
#include "content/bot.h"
#include "content/game_content.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "platform/engine.h"

namespace {

constexpr int kSeeds = 30, kGamesPerSeed = 5;
constexpr double kMaxSeconds = 3600;  // per seed, should a bot ever play for ever

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  using platform::Engine;
  using platform::EngineOptions;
  std::printf("| mode | timing error | games | median score | median game | median first game | ended by third miss / poison / clock |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (game::Mode mode : {game::Mode::Nomal, game::Mode::Hard, game::Mode::Special}) {
    for (float error : {0.0f, 75.0f}) {
      std::vector<double> scores, lengths, firsts;
      int ends[3] = {0, 0, 0};
      for (int seed = 1; seed <= kSeeds; ++seed) {
        Engine engine(EngineOptions{static_cast<uint64_t>(seed), {}});
        content::RegisterGame(engine, {mode, true});
        game::AutoPlay& bot = content::AddAutoPlay(engine, error, static_cast<uint64_t>(seed));
        engine.LoadScene(game::Define::SCENE_GAME);
        game::AutoPlay::Stats last = bot.stats();
        for (long f = 0; f < static_cast<long>(kMaxSeconds * 60) && bot.stats().games < kGamesPerSeed; ++f) {
          engine.Frame(1.0 / 60);
          const game::AutoPlay::Stats& now = bot.stats();
          if (now.games == last.games) continue;
          scores.push_back(static_cast<double>(now.scoreSum - last.scoreSum));
          lengths.push_back(now.secondsSum - last.secondsSum);
          if (now.games == 1) firsts.push_back(lengths.back());
          ends[0] += now.thirdMiss - last.thirdMiss;
          ends[1] += now.poison - last.poison;
          ends[2] += now.clock - last.clock;
          last = now;
        }
      }
      std::printf("| %s | %.0f ms | %zu | %.0f | %.0f s | %.0f s | %d / %d / %d |\n", game::ModeName(mode), error,
                  scores.size(), Median(scores), Median(lengths), Median(firsts), ends[0], ends[1], ends[2]);
      std::fflush(stdout);
    }
  }
  return 0;
}
