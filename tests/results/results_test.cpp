// The result panel's numbers and the fireworks, on a headless world.
#include <gtest/gtest.h>

#include "core/records.h"
#include "effects/fireworks.h"
#include "flow/tank_time_count.h"
#include "platform/particles.h"
#include "results/score_result.h"
#include "shooting/point.h"
#include "support/world.h"

using namespace platform;

namespace {

// A result panel over a finished game: a score keeper, a clock and the three texts.
struct ResultWorld : testing_support::World {
  // These pointers refer to objects that live in the world's engine; the fixture does not own
  // them.
  game::GameManager* gm = nullptr;
  game::Point* point = nullptr;
  game::Tank_TimeCount* clock = nullptr;
  GameObject* panel = nullptr;
  GameObject* mark = nullptr;
  game::ScoreText* score = nullptr;
  game::BestScore* best = nullptr;  // removes itself when its count ends
  // Kept apart from best so the text can still be read once that component is gone.
  GameObject* bestObj = nullptr;
  game::DisTime* time = nullptr;
  std::array<UIText*, 4> digits{};

  explicit ResultWorld(game::Mode mode = game::Mode::Nomal) {
    gm = &AddGameManager();
    gm->PlayMode = mode;
    AddAudioManager({"newrecord"});
    engine.Build([&] {
      auto& turret = engine.CreateObject("Syringe");
      point = &turret.AddComponent<game::Point>();
      clock = &engine.CreateObject("Clock").AddComponent<game::Tank_TimeCount>();
      for (auto& digit : clock->MyText) digit = Ref<UIText>(engine.CreateObject("ClockDigit").AddComponent<UIText>());
      panel = &engine.CreateObject("Result");
      // The panel is off while its parts are wired up. Show fills in the score and time before
      // turning it on, so the parts start from final numbers.
      panel->SetActive(false);
      mark = &engine.CreateObject("NewRecord", panel);
      auto& s = engine.CreateObject("Score", panel);
      s.AddComponent<UIText>();
      score = &s.AddComponent<game::ScoreText>();
      score->PointSc = Ref<game::Point>(point);
      score->NewRecord = Ref<GameObject>(mark);
      auto& b = engine.CreateObject("Best", panel);
      b.AddComponent<UIText>();
      best = &b.AddComponent<game::BestScore>();
      bestObj = &b;
      auto& t = engine.CreateObject("Time", panel);
      time = &t.AddComponent<game::DisTime>();
      time->TmSc = Ref<game::Tank_TimeCount>(clock);
      for (int i = 0; i < 4; ++i) {
        // Index 0 is the rightmost digit, the units of the seconds, and index 3 the tens of the
        // minutes.
        digits[i] = &engine.CreateObject("d", &t).AddComponent<UIText>();
        time->Tx[i] = Ref<UIText>(digits[i]);
      }
    });
  }
  void Show(int finalScore, float seconds = 0) {
    point->Score = finalScore;
    clock->TimeCount = seconds;
    panel->SetActive(true);
  }
  std::string ScoreShown() { return score->gameObject().GetComponent<UIText>()->text; }
  std::string BestShown() { return bestObj->GetComponent<UIText>()->text; }
};

}  // namespace

// The step is 1000 / 15 = 66 with the fraction dropped. Sixteen steps reach 1056, past the target,
// and that number is shown before the count settles on 1000.
TEST(ScoreResult, CountsUpInFifteenthsAndLandsExactly) {
  ResultWorld w;
  w.Show(1000);
  std::vector<int> shown;
  for (int i = 0; i < 120 && !w.score->Finish; ++i) {
    w.Step();
    int v = std::stoi(w.ScoreShown());
    // A number stays up for several frames, so only changes are noted.
    if (shown.empty() || shown.back() != v) shown.push_back(v);
  }
  std::vector<int> want{0};
  for (int v = 66; v <= 1056; v += 66) want.push_back(v);
  want.push_back(1000);
  EXPECT_EQ(shown, want);
  EXPECT_TRUE(w.score->Finish);
}

TEST(ScoreResult, CountUpsOfEveryTargetLandOnIt) {
  // the largest best there can be once overflowed the sum; below 30 the step was 0
  const int targets[] = {29, 1, 2147483647, 2147483600};
  for (int target : targets) {
    int shown = 0, steps = 0;
    // CountUpStep keeps its elapsed time here between calls. Each call passes 0.04 s, more than a
    // thirtieth, so no call is spent waiting for the next step.
    float counter = 0;
    // The limit of 100 ends the loop if the count stops moving, as with a step of 0; the checks
    // below then fail instead of the test hanging.
    while (!game::CountUpStep(shown, target, counter, 0.04f) && steps < 100) {
      // A sum that ran past the largest int would typically show up as a negative number.
      EXPECT_GE(shown, 0) << target;
      ++steps;
    }
    EXPECT_EQ(shown, target) << target;
    EXPECT_LE(steps, 31) << target << " counts up within a second";
  }
  // the best counts up to the same number, and arms the result
  ResultWorld w;
  w.engine.store().SetInt("NomalBest", 29);
  // A score of 0 leaves the stored 29 as the best to count to.
  w.Show(0);
  w.StepSeconds(2);  // 29 steps of one, each after more than a thirtieth of a second
  EXPECT_EQ(w.BestShown(), "29");
  EXPECT_EQ(w.gm->PlayState, game::State::RESULT);
}

TEST(ScoreResult, SavesOnlyAStrictlyGreaterBestUnderTheModesKey) {
  struct Case {
    // A stored value of -1 means the key is left unset, which differs from a stored 0.
    const char* name;
    game::Mode mode;
    int stored, score;
    bool record;
  } cases[] = {
      {"first game", game::Mode::Nomal, -1, 200, true},
      {"higher", game::Mode::Hard, 1200, 1500, true},
      {"equal", game::Mode::Nomal, 1500, 1500, false},
      {"lower", game::Mode::Special, 3000, 250, false},
      {"zero with none stored", game::Mode::Nomal, -1, 0, false},
  };
  for (auto& c : cases) {
    ResultWorld w(c.mode);
    std::string key = game::records::BestKey(c.mode);
    if (c.stored >= 0) w.engine.store().SetInt(key, c.stored);
    // Drops whatever setting up the world traced, so the sound and record checks see only this
    // result.
    w.trace.clear();
    w.Show(c.score);
    w.StepSeconds(1.5);
    // A missing key reads as 0, so a score of 0 with nothing stored is not strictly greater and
    // makes no record.
    int before = c.stored < 0 ? 0 : c.stored;
    EXPECT_EQ(w.engine.store().GetInt(key), c.record ? c.score : before) << c.name;
    // The mark's own switch is asked, not whether its parent panel is on.
    EXPECT_EQ(w.mark->activeSelf(), c.record) << c.name;
    EXPECT_EQ(w.TraceHas(R"("name":"newrecord")"), c.record) << c.name;
    EXPECT_EQ(w.TraceEvents("record").size(), c.record ? 1u : 0u) << c.name;
    // the other modes' bests are never touched
    for (auto other : {game::Mode::Nomal, game::Mode::Hard, game::Mode::Special}) {
      if (other == c.mode) continue;
      // The key must not exist at all: even a 0 written under another mode would fail.
      EXPECT_FALSE(w.engine.store().HasKey(game::records::BestKey(other))) << c.name;
    }
    // The best shown already includes the score just made: 1500 over a stored 1200 counts up to
    // 1500, while 250 under 3000 leaves 3000.
    EXPECT_EQ(w.BestShown(), std::to_string(std::max(before, c.score))) << c.name;
    EXPECT_EQ(w.gm->PlayState, game::State::RESULT) << c.name;
  }
}

TEST(ScoreResult, ANewBestWithoutItsMarkIsStillSavedAndHeard) {
  ResultWorld w;
  w.ExpectErrors("NewRecord");
  // Done before Show, so the mark is already missing when the count ends and the record is
  // handled.
  w.score->NewRecord.Reset();  // a scene that forgot the mark
  w.Show(700);
  w.StepSeconds(1.5);
  EXPECT_EQ(w.engine.store().GetInt("NomalBest"), 700);
  EXPECT_TRUE(w.TraceHas(R"("name":"newrecord")"));
  // The missing mark must not stop the count either: it still lands on the score.
  EXPECT_EQ(w.ScoreShown(), "700");
  EXPECT_TRUE(w.ErrorsHave("NewRecord")) << "the slip is named once";
}

// With a best of 0 the count is over at its first step. One frame is 1/60 s, too short for a step;
// three frames make 0.05 s, more than 1/30, so the state changes between the two checks.
TEST(ScoreResult, BestScoreArmsTheResultStateAfterItsCountAndGoes) {
  ResultWorld w;
  w.Show(0);
  w.Step();
  EXPECT_EQ(w.gm->PlayState, game::State::GAME);
  w.Step(2);  // past one thirtieth of a second
  EXPECT_EQ(w.gm->PlayState, game::State::RESULT);
  // Asked through bestObj, because w.best no longer points to a live component here.
  EXPECT_EQ(w.bestObj->GetComponent<game::BestScore>(), nullptr) << "removed itself";
  EXPECT_EQ(w.BestShown(), "0");
}

TEST(ScoreResult, TimePlayedShowsMinutesAndSeconds) {
  // The digits are listed from the right: 754.9 s drops its fraction to 754, which is 12 minutes
  // 34 seconds, so 4, 3, 2, 1. The last row, 5999 s, is 99:59, the most that four digits can show.
  const std::pair<float, std::array<const char*, 4>> cases[] = {
      {754.9f, {"4", "3", "2", "1"}}, {75.4f, {"5", "1", "1", "0"}}, {0, {"0", "0", "0", "0"}}, {5999, {"9", "5", "9", "9"}}};
  for (auto& [seconds, want] : cases) {
    ResultWorld w;
    w.Show(0, seconds);
    // No frame is stepped after Show: turning the panel on must be enough to fill the digits.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.digits[i]->text, want[i]) << seconds << " digit " << i;
  }
}

namespace {

// The fireworks manager on its own, with a rocket template whose numbers a case sets.
struct FireworksWorld : testing_support::World {
  game::GameManager* gm = nullptr;  // its TimeOfDaySteps set the pace
  game::FireworksEffectsManager* manager = nullptr;
  // A case may change these after the world is built, as long as it does so before the launch that
  // should use them.
  float speed = 15, destroyTime = 2, waitTime = 0.5f;

  FireworksWorld() {
    gm = &AddGameManager();
    AddAudioManager({"se_fireworks"});
    engine.Build([&] {
      auto& m = engine.CreateObject("Fireworks");
      manager = &m.AddComponent<game::FireworksEffectsManager>();
      manager->mCreateRange = {10, 4};
      // The builder captures this and reads the three numbers when it runs for a rocket, not when
      // the world is made. The world must therefore stay at the same address while rockets can
      // launch.
      manager->mFireworksEffectsPref = Prefab("Rocket", [this](GameObject& o) {
        auto& r = o.AddComponent<game::FireworksEffects>();
        r.mMoveSpeed = speed;
        r.mDestroyTime = destroyTime;
        r.mWaitTime = waitTime;
        auto& burst = engine.CreateObject("Burst", &o).AddComponent<ParticleSystem>();
        burst.bursts = {{0, 20}};
        burst.rateOverTime = 0;
        r.mEffect = &burst;
        auto& trail = engine.CreateObject("Trail", &o).AddComponent<ParticleSystem>();
        trail.looping = true;
        trail.playOnAwake = true;
        r.mAfterEffect = &trail;
      });
    });
  }
  // launch times in seconds over a stretch of the display
  std::vector<double> Launches(double seconds) {
    std::vector<double> at;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      // The trace only grows, so the events from this index on are those of the coming frame.
      size_t before = TraceEvents("clone").size();
      Step();
      for (size_t k = before; k < TraceEvents("clone").size(); ++k)
        if (TraceEvents("clone")[k]["name"] == "Rocket(Clone)") at.push_back(engine.time().time());
    }
    return at;
  }
};

}  // namespace

TEST(Fireworks, PaceFollowsTheTimesOfDayReached) {
  struct Case {
    // Three steps and seven share one pace: the gaps stop shrinking from the third on.
    int steps;
    double minGap, maxGap;
  } cases[] = {{1, 3, 4}, {2, 0.7, 1}, {3, 0.2, 0.5}, {7, 0.2, 0.5}};
  for (auto& c : cases) {
    FireworksWorld w;
    w.gm->TimeOfDaySteps = c.steps;
    w.StepSeconds(1);  // the launch clock runs down before the display starts
    w.manager->EffectStart();
    // Twelve seconds are enough for three launches even at the slowest pace: with gaps of 4 s they
    // come at about 0, 4 and 8 s.
    auto at = w.Launches(12);
    ASSERT_GE(at.size(), 3u) << c.steps;
    EXPECT_LE(at[0] - 1, 1.5 / 60) << "the first rocket goes up on the next frame";
    for (size_t i = 1; i < at.size(); ++i) {
      // Launches happen only on frames, so a gap may be off by up to one frame either way.
      EXPECT_GE(at[i] - at[i - 1], c.minGap - 1.0 / 60) << c.steps;
      EXPECT_LE(at[i] - at[i - 1], c.maxGap + 1.0 / 60) << c.steps;
    }
  }
}

TEST(Fireworks, RocketsStartAnywhereInTheLaunchAreaAndTheTraceSaysWhere) {
  FireworksWorld w;
  w.manager->transform().setPosition({3, -2, 0});  // the area is 10 x 4 around the manager
  w.gm->TimeOfDaySteps = 3;
  w.manager->EffectStart();
  std::vector<Vec2> traced, real;
  // 600 frames are ten seconds. At this pace no gap is longer than about half a second, so the ten
  // rockets asked for below are reached with plenty to spare.
  for (int i = 0; i < 600; ++i) {
    size_t before = w.TraceEvents("clone").size();
    w.Step();
    auto clones = w.TraceEvents("clone");
    for (size_t k = before; k < clones.size(); ++k) {
      traced.push_back({clones[k]["x"].get<float>(), clones[k]["y"].get<float>()});
      // The newest rocket is the manager's last child. This pairs with the traced one because gaps
      // of at least 0.2 s keep two launches out of the same frame.
      real.push_back(w.manager->gameObject().children().back()->transform().position().xy());
    }
  }
  ASSERT_GE(traced.size(), 10u);
  float minX = 99, maxX = -99, minY = 99, maxY = -99;
  for (size_t i = 0; i < traced.size(); ++i) {
    // The position is read after the frame, when the rocket may already have moved: 15 units a
    // second is 0.25 in one frame, within the 0.3 allowed.
    EXPECT_NEAR(traced[i].x, real[i].x, 0.3f) << "the trace shows where the rocket starts";
    EXPECT_NEAR(traced[i].y, real[i].y, 0.3f);
    minX = std::min(minX, traced[i].x), maxX = std::max(maxX, traced[i].x);
    minY = std::min(minY, traced[i].y), maxY = std::max(maxY, traced[i].y);
  }
  // The range gives full width and height, so half of each lies on either side of the manager: x
  // from -2 to 8 and y from -4 to 0.
  EXPECT_GE(minX, 3 - 5.0f);
  EXPECT_LE(maxX, 3 + 5.0f);
  EXPECT_GE(minY, -2 - 2.0f);
  EXPECT_LE(maxY, -2 + 2.0f);
  EXPECT_GT(maxX - minX, 5) << "spread over the area's width";
  EXPECT_GT(maxY - minY, 2) << "and its height";
}

TEST(Fireworks, NoDisplayBelowTheFirstStep) {
  FireworksWorld w;
  w.gm->TimeOfDaySteps = 0;
  w.manager->EffectStart();
  w.StepSeconds(5);
  EXPECT_TRUE(w.TraceEvents("clone").empty());
  // From here on w.manager points to a component that is gone and must not be used.
  EXPECT_EQ(w.engine.FindObjectOfType<game::FireworksEffectsManager>(), nullptr) << "the manager removed itself";
}

TEST(Fireworks, ARocketRisesSlowsBurstsOnceAndSoundsAQuarterSecondLater) {
  FireworksWorld w;
  // At one step the next launch is at least three seconds away, so the first two seconds hold a
  // single rocket and its burst and sound can be counted.
  w.gm->TimeOfDaySteps = 1;
  w.manager->EffectStart();
  w.Step(2);
  auto* rocket = w.engine.FindObjectOfType<game::FireworksEffects>();
  ASSERT_NE(rocket, nullptr);
  float y0 = rocket->transform().position().y;
  w.StepSeconds(2);
  EXPECT_GT(rocket->transform().position().y, y0 + 1);
  ASSERT_EQ(w.TraceEvents("firework").size(), 1u);
  auto sounds = w.TraceEvents("sound");
  ASSERT_EQ(sounds.size(), 1u);
  // The sound is timed from the burst, not from the launch; the margin is a frame and a half.
  EXPECT_NEAR(sounds[0]["t"].get<double>() - w.TraceEvents("firework")[0]["t"].get<double>(), 0.25, 1.5 / 60);
  w.StepSeconds(2);
  EXPECT_EQ(w.TraceEvents("firework").size(), 1u) << "one burst per rocket";
}

TEST(Fireworks, SlowRocketsBurstInPlaceAndShortLivedOnesNever) {
  {
    FireworksWorld w;
    w.speed = 4;  // below the rise threshold from the start
    w.gm->TimeOfDaySteps = 1;
    w.manager->EffectStart();
    w.Step(2);
    auto* rocket = w.engine.FindObjectOfType<game::FireworksEffects>();
    ASSERT_NE(rocket, nullptr);
    Vec3 at = rocket->transform().position();
    // The wait before the burst is 0.5 s. Two frames and 0.45 s come to about 0.48 s, just short
    // of it; another 0.1 s brings 0.58 s, just past it.
    w.StepSeconds(0.45);
    EXPECT_TRUE(w.TraceEvents("firework").empty());
    w.StepSeconds(0.1);
    ASSERT_EQ(w.TraceEvents("firework").size(), 1u);
    // The burst is at the height noted just after launch, so a rocket this slow does not climb
    // while it waits.
    EXPECT_NEAR(w.TraceEvents("firework")[0]["y"].get<double>(), at.y, 1e-3);
  }
  {
    FireworksWorld w;
    w.speed = 4;
    w.destroyTime = 0.2f;  // shorter than the wait before the burst
    w.gm->TimeOfDaySteps = 1;
    w.manager->EffectStart();
    // Two seconds are well past both the lifetime and the wait, yet short of the next launch, so
    // finding no rocket below means the first one is gone.
    w.StepSeconds(2);
    EXPECT_TRUE(w.TraceEvents("firework").empty());
    EXPECT_TRUE(w.TraceEvents("sound").empty());
    EXPECT_EQ(w.engine.FindObjectOfType<game::FireworksEffects>(), nullptr);
  }
}

TEST(Fireworks, ALightColourDrawnIsShownAtFullStrengthWithItsHue) {
  struct Case {
    platform::Color light, shown;
  };
  // The expected values fit taking 0.5 from each channel and dividing by what is left of the
  // largest. For 0.6, 0.7, 0.9 that leaves 0.1, 0.2, 0.4, and over 0.4 gives 0.25, 0.5, 1. Grey at
  // 0.5 leaves nothing to divide by, and white is expected instead.
  const Case cases[] = {
      {{1, 0.5f, 0.5f, 1}, {1, 0, 0, 1}},          // a pale red burns red
      {{0.75f, 1, 0.5f, 1}, {0.5f, 1, 0, 1}},      // pale lime: lime
      {{0.6f, 0.7f, 0.9f, 1}, {0.25f, 0.5f, 1, 1}},  // a pale blue: blue, its hue kept
      {{0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}},       // no hue at all: white
  };
  for (const Case& c : cases) {
    const platform::Color v = game::FireworksEffects::Vivid(c.light);
    EXPECT_NEAR(v.r, c.shown.r, 1e-5f);
    EXPECT_NEAR(v.g, c.shown.g, 1e-5f);
    EXPECT_NEAR(v.b, c.shown.b, 1e-5f);
    // Alpha is passed through unchanged, so it is compared exactly while the colours get a
    // rounding margin.
    EXPECT_EQ(v.a, c.light.a);
  }
}
