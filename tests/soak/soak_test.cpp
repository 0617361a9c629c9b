// Hours of play that lose nothing: the game's own player plays game after game in
// each mode, drawing into a small off-screen picture every few frames, and what the
// process holds (objects, physics bodies, pictures, the renderer's entries and
// textures, resident memory) is looked at as each new game begins. After the first
// games nothing may grow.
//
// CI runs a simulated hour per mode. QUILBERY_SOAK_HOURS (a decimal) sets another
// length: scripts/soak runs ten hours per mode and prints the figures.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/auto_play.h"
#include "content/art/art.h"
#include "content/bot.h"
#include "content/game_content.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/software_renderer.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer keeps freed memory in quarantine, which shows as resident memory
// that grows for a long while: keep it small so that a real growth stands out.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
#endif

using namespace platform;

namespace {

constexpr int kWarmUpGames = 3;    // pictures and pools settle during these
constexpr int kDrawEvery = 12;     // frames between two drawn frames
constexpr int kPictureW = 320, kPictureH = 180;
constexpr float kErrorMs = 75;     // a human's timing: games end often, in every way
constexpr long kRssSlackKb = 8 * 1024;
// first showings of rare art in the later games (a new time of day brings five pictures at once);
// a leak adds with every game, dozens of them in the later half
constexpr size_t kCacheSlack = 8;

double Hours() {
  const char* h = std::getenv("QUILBERY_SOAK_HOURS");
  double v = h ? std::atof(h) : 1.0;
  return v > 0 ? v : 1.0;
}

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;  // 4 KiB pages on the machines this runs on
}

struct Sample {
  size_t objects, bodies, pictures, slots;
  int textures;
  long rssKb;
};

std::string Describe(const Sample& s) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "objects %zu, bodies %zu, pictures %zu, renderer entries %zu, textures %d, RSS %ld KiB",
                s.objects, s.bodies, s.pictures, s.slots, s.textures, s.rssKb);
  return buf;
}

class Soak : public ::testing::TestWithParam<game::Mode> {};

TEST_P(Soak, AnHourOfAutoplayHoldsNothingMoreAfterTheFirstGames) {
  const game::Mode mode = GetParam();
  const double seconds = Hours() * 3600;
  if (!TTF_WasInit()) TTF_Init();

  Engine engine(EngineOptions{7, {}});
  content::RegisterGame(engine, {mode, true});
  game::AutoPlay& bot = content::AddAutoPlay(engine, kErrorMs, 7);
  auto renderer = SoftwareRenderer::Offscreen(kPictureW, kPictureH, [](std::string_view n) { return content::ArtSvg(n); });
  ASSERT_TRUE(renderer);
  engine.SetRenderer(renderer.get());
  std::vector<std::string> errors;
  engine.log().AddListener([&](LogLevel l, std::string_view t) {
    if (l == LogLevel::Error && errors.size() < 5) errors.emplace_back(t);
  });
  engine.LoadScene("GameScene");

  std::vector<Sample> samples;  // one as each game's scene has just been built
  Ref<GameObject> sceneMarker;
  const long frames = static_cast<long>(seconds * 60);
  for (long f = 0; f < frames; ++f) {
    const bool sampleNow = !sceneMarker;  // the last frame built a new scene (or it is the first)
    engine.SetDrawing(sampleNow || f % kDrawEvery == 0);
    engine.Frame(1.0 / 60);
    if (sampleNow) {
      samples.push_back({engine.objectCount(), engine.physics().bodyCount(), engine.assets().liveCount(),
                         renderer->slotCount(), renderer->textureCount(), ResidentKb()});
      sceneMarker = engine.Find("Text_Start");
      ASSERT_TRUE(sceneMarker) << "the game scene starts with its countdown";
    }
  }
  engine.SetRenderer(nullptr);

  const game::AutoPlay::Stats& st = bot.stats();
  const int games = st.games;
  std::printf("[ soak ] %s: %.1f h simulated, %d games (third miss %d, poison %d, clock %d), %d taps, "
              "mean score %.0f, mean game %.1f s\n",
              game::ModeName(mode), Hours(), games, st.thirdMiss, st.poison, st.clock, bot.taps(),
              games ? static_cast<double>(st.scoreSum) / games : 0.0, games ? st.secondsSum / games : 0.0);
  ASSERT_GT(games, kWarmUpGames + 3) << "the bot keeps playing game after game";
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Caches fill as new art first shows (a UFO, a time of day, a barrel angle's turned
  // copy), so "settled" is the most held by the middle game; the later half of the
  // games may add no more than a few such firsts, while a leak adds with every game.
  auto most = [&](size_t from, size_t to) {
    Sample m = samples[from];
    for (size_t i = from; i < to; ++i) {
      const Sample& s = samples[i];
      m = {std::max(m.objects, s.objects), std::max(m.bodies, s.bodies), std::max(m.pictures, s.pictures),
           std::max(m.slots, s.slots), std::max(m.textures, s.textures), std::max(m.rssKb, s.rssKb)};
    }
    return m;
  };
  const size_t half = std::max<size_t>(kWarmUpGames, samples.size() / 2);
  const Sample settled = most(kWarmUpGames, half + 1);
  const Sample later = most(half, samples.size());
  if (std::getenv("QUILBERY_SOAK_VERBOSE"))
    for (auto& smp : samples) std::printf("[ soak ]   %s\n", Describe(smp).c_str());
  std::printf("[ soak ] first game:   %s\n", Describe(samples.front()).c_str());
  std::printf("[ soak ] middle game:  %s (the most so far)\n", Describe(settled).c_str());
  std::printf("[ soak ] later games:  %s (the most)\n", Describe(later).c_str());
  std::printf("[ soak ] last game:    %s\n", Describe(samples.back()).c_str());
  // each new game starts from the same scene: the same objects and bodies
  EXPECT_EQ(later.objects, settled.objects);
  EXPECT_EQ(later.bodies, settled.bodies);
  EXPECT_LE(later.pictures, settled.pictures + kCacheSlack);
  EXPECT_LE(later.slots, settled.slots + kCacheSlack);
  // small pictures keep a turned copy per angle step: a cache bounded by the art that
  // fills slowly as the barrel and the spinning fish pass new steps
  EXPECT_LE(later.textures, settled.textures + std::max(2 * static_cast<int>(kCacheSlack), settled.textures / 10));
  EXPECT_LE(later.rssKb, settled.rssKb + kRssSlackKb) << "resident memory grew after the first games";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Soak, ::testing::Values(game::Mode::Nomal, game::Mode::Hard, game::Mode::Special),
                         [](const auto& mode) { return std::string(game::ModeName(mode.param)); });

}  // namespace
