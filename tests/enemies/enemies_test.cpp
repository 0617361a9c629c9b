/*
 * Runs the spawner, the flying enemies, the life crosses and the two fading components frame by
 * frame, and checks them through their public fields and the recorded trace. Spawner tests go
 * through SpawnRun, which adds a spawner to an Arena, while flight and life tests release single
 * enemies by hand. NowGame decides whether the spawner's clocks run, so tests switch it around
 * their steps to separate play from pause. Placement checks have to read a creature in its frame
 * of release, because the next step moves it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "enemies/enemy_ins.h"
#include "enemies/limit_delete.h"
#include "enemies/stealth.h"
#include "enemies_fixture.h"

using namespace enemy_test;
using game::EnemyIns;
using game::EnemyMove;
using game::Mode;

namespace {

// ---- the spawner ----------------------------------------------------------

struct SpawnerSetup {
  Mode mode = Mode::Nomal;
  std::vector<std::string> kinds{"A", "B", "C"};
  bool mash = true;
  float speed = 60;  // fast fish leave at once, so a long run stays small
  uint64_t seed = 1;
};

// Member order matters: the arena is built first, since the spawner lives in its engine.
struct SpawnRun {
  Arena a;
  EnemyIns* ins = nullptr;

  explicit SpawnRun(const SpawnerSetup& s = {}) : a("SpawnTest", s.seed) {
    // The mode has to be set before the spawner is built, because its starting interval depends on
    // it and is already readable when this constructor returns.
    a.gm->PlayMode = s.mode;
    std::vector<Prefab> kinds;
    for (auto& k : s.kinds) kinds.push_back(a.Fish({.name = k, .speed = s.speed}));
    // Without a rescue template the spawner gets an empty Prefab, which makes the rescue clone
    // fail and be reported.
    Prefab mash = s.mash ? a.Fish({.name = "Mash", .speed = s.speed}) : Prefab();
    a.w.engine.Build([&] {
      ins = &a.w.engine.CreateObject("EnemyIns").AddComponent<EnemyIns>();
      ins->Insect = kinds;
      ins->Mash = mash;
    });
    // the UFO timers have tests of their own
    ins->Bo_InsInterval = ins->Bo_InsInterval02 = 1e9f;
  }
  // entries of Food released since the last call, seen in their frame of release
  std::vector<GameObject*> NewFood() {
    // Works by object id: an entry counts as new if its id is above the highest one returned
    // before. Calling it after several frames returns the whole batch, minus creatures that have
    // already gone.
    std::vector<GameObject*> out;
    for (auto& ref : ins->Food)
      if (GameObject* o = ref.get(); o && o->id() > lastSeen_) out.push_back(o);
    // Taking the last entry as the highest id relies on Food being kept in release order.
    if (!out.empty()) lastSeen_ = out.back()->id();
    return out;
  }
  // names of the released creatures, in release order, with the frame of release
  std::vector<std::pair<long, std::string>> Releases() const {
    // Reads the trace instead of Food, so creatures that have already left the scene are still
    // counted.
    std::vector<std::pair<long, std::string>> out;
    for (auto& c : a.Events("clone")) {
      std::string n = c["name"];
      // Miss texts and hit effects are recorded as clones too and would otherwise pass for
      // creatures.
      if (n != "MissText(Clone)" && n != "HitEffect(Clone)") out.emplace_back(c["frame"].get<long>(), n);
    }
    return out;
  }

 private:
  uint64_t lastSeen_ = 0;
};

TEST(EnemySpawner, FirstWaveComesOnTheFirstFrameOfPlayInEveryMode) {
  const std::pair<Mode, float> cases[] = {{Mode::Nomal, 4.0f}, {Mode::Hard, 2.0f}, {Mode::Special, 3.0f}};
  for (auto [mode, start] : cases) {
    SCOPED_TRACE(game::ModeName(mode));
    SpawnRun r({.mode = mode});
    EXPECT_FLOAT_EQ(r.ins->InsInterval, start);
    // Arena leaves play switched on, so it is turned off before the first step. The counter begins
    // at 10, above the longest starting interval of 4, which makes a wave due as soon as play
    // starts.
    r.a.gm->NowGame = false;
    r.a.w.Step(30);
    // idle until play begins
    EXPECT_FLOAT_EQ(r.ins->TimeCounter, 10);
    EXPECT_FLOAT_EQ(r.ins->BeforeInsPos, 0);
    EXPECT_TRUE(r.ins->Food.empty());

    r.a.gm->NowGame = true;
    r.a.w.Step(1);
    EXPECT_FLOAT_EQ(r.ins->TimeCounter, 0) << "a wave was released and the counter restarted";
    // BeforeInsPos holds the last height drawn and is 0 until then, so a change shows that an
    // attempt was made.
    EXPECT_NE(r.ins->BeforeInsPos, 0) << "at least one attempt drew a height";
    EXPECT_GE(r.ins->BeforeInsPos, -1.5f);
    EXPECT_LE(r.ins->BeforeInsPos, 3.5f);
  }
}

TEST(EnemySpawner, IntervalFallsByHalfASecondEvery30SecondsToOne) {
  struct Case {
    Mode mode;
    float start;
    double floorAfter;  // seconds of play until the interval is 1
  };
  // Each mark takes 0.5 off: Nomal needs (4 - 1) / 0.5 = 6 marks, or 180 s, Hard needs 2 marks, or
  // 60 s, and Special needs 4, or 120 s.
  const Case cases[] = {{Mode::Nomal, 4.0f, 180}, {Mode::Hard, 2.0f, 60}, {Mode::Special, 3.0f, 120}};
  const double dt = 0.25;  // exact in binary, so the 30 s marks fall on frames
  for (const Case& c : cases) {
    SCOPED_TRACE(game::ModeName(c.mode));
    SpawnRun r({.mode = c.mode});
    // One second before the last mark the interval is still one step above the floor; the two
    // seconds that follow cross that mark.
    r.a.w.StepSeconds(c.floorAfter - 1, dt);
    EXPECT_FLOAT_EQ(r.ins->InsInterval, 1.5f);
    r.a.w.StepSeconds(2, dt);
    EXPECT_FLOAT_EQ(r.ins->InsInterval, 1.0f);
    // Three more marks pass here, which without a floor would bring the interval to -0.5.
    r.a.w.StepSeconds(90, dt);
    EXPECT_FLOAT_EQ(r.ins->InsInterval, 1.0f) << "never below one second";
  }
}

TEST(EnemySpawner, AFrameCarryingPlayTimePast30LowersOnceAndKeepsTheExcess) {
  SpawnRun r({.mode = Mode::Hard});
  r.ins->GameTime = 29.9f;
  // 29.9 + 0.3 = 30.2 passes the mark, so 2.0 drops to 1.5 and 30 is subtracted, leaving 0.2.
  // Resetting to zero instead would lose the excess and make later marks drift.
  r.a.w.Step(1, 0.3);
  EXPECT_FLOAT_EQ(r.ins->InsInterval, 1.5f);
  EXPECT_NEAR(r.ins->GameTime, 0.2f, 1e-4f);
  // The carried 0.2 grows to 0.5, far from the next mark, so the interval stays put.
  r.a.w.Step(1, 0.3);
  EXPECT_FLOAT_EQ(r.ins->InsInterval, 1.5f);
  EXPECT_NEAR(r.ins->GameTime, 0.5f, 1e-4f);
}

TEST(EnemySpawner, RegularKindsAlternateAndConsecutiveHeightsStayApart) {
  SpawnRun r;
  r.ins->InsInterval = 0.05f;  // many waves in a short run
  // The run ends before the 30 s mark, where the short interval set above would be replaced.
  r.a.w.StepSeconds(25);

  auto releases = r.Releases();
  std::string previous;
  std::set<std::string> kindsSeen;
  int regular = 0, mashBetween = 0;
  bool mashSincePrevious = false;
  for (auto& [frame, name] : releases) {
    // Skipping rescue creatures leaves previous at the last regular kind, so A, Mash, A still
    // counts as a repeat and fails.
    if (name == "Mash(Clone)") {
      mashSincePrevious = true;
      continue;
    }
    ++regular;
    kindsSeen.insert(name);
    EXPECT_NE(name, previous) << "frame " << frame;
    if (mashSincePrevious && !previous.empty()) ++mashBetween;
    mashSincePrevious = false;
    previous = name;
  }
  EXPECT_GT(regular, 200);
  EXPECT_EQ(kindsSeen.size(), 3u);
  EXPECT_GT(mashBetween, 3) << "rescue creatures came between regular ones";

  // two creatures of one frame come from the two attempts of one wave
  auto clones = r.a.Events("clone");
  int pairs = 0;
  for (size_t i = 1; i < clones.size(); ++i) {
    // Neighbouring trace entries with the same frame number form a pair; entries from different
    // frames belong to different waves.
    if (clones[i]["frame"] != clones[i - 1]["frame"]) continue;
    ++pairs;
    // The heights must differ by half a unit; 0.499 leaves room for rounding.
    EXPECT_GE(std::abs(clones[i]["y"].get<double>() - clones[i - 1]["y"].get<double>()), 0.499);
  }
  EXPECT_GT(pairs, 50);
}

TEST(EnemySpawner, OnlySpecialSendsCreaturesFromTheLeftTurnedAround) {
  for (Mode mode : {Mode::Nomal, Mode::Hard, Mode::Special}) {
    SCOPED_TRACE(game::ModeName(mode));
    SpawnRun r({.mode = mode});
    r.ins->InsInterval = 0.5f;
    int left = 0, right = 0;
    for (int f = 0; f < 60 * 30; ++f) {
      r.a.w.Step(1);
      for (GameObject* o : r.NewFood()) {
        // seen in the frame of release, before its first flight step
        Vec3 p = o->transform().position();
        Vec3 rot = o->transform().localEulerAngles();
        int flag = o->GetComponent<EnemyMove>()->CharaMove;
        EXPECT_GE(p.z, 5.0f);
        EXPECT_LE(p.z, 5.5f);
        EXPECT_GE(p.y, -1.5f);
        EXPECT_LE(p.y, 3.5f);
        // Exact comparison works because the creature has not moved yet. Flag 0 flies left from x
        // = 10 and flag 1 flies right from x = -10, turned by 180 degrees.
        if (p.x == 10 && rot.y == 0 && flag == 0) ++right;
        else if (p.x == -10 && rot.y == 180 && flag == 1) ++left;
        else ADD_FAILURE() << "placed at x " << p.x << " turned " << rot.y << " flag " << flag;
      }
    }
    EXPECT_GT(right, 20);
    if (mode == Mode::Special) {
      EXPECT_GT(left, 20);
    } else {
      EXPECT_EQ(left, 0);
    }
  }
}

TEST(EnemySpawner, RescueCreatureWaitsAtLeast1_7SecondsOfPlayAndPausesDoNotCount) {
  SpawnRun r;
  r.ins->InsInterval = 0.05f;
  auto& e = r.a.w.engine;
  // Sums the frame times of play only; the paused steps further down are deliberately not added.
  double play = 0;
  std::vector<double> mashAt;
  int pauses = 0;
  // within the first 30 s, before the pace rule lifts the interval to 1 s
  while (play < 28) {
    r.a.w.Step(1);
    play += e.time().deltaTime();
    for (GameObject* o : r.NewFood()) {
      if (o->name() != "Mash(Clone)") continue;
      mashAt.push_back(play);
      // Pausing after the first four rescue creatures is enough to test the rule and leaves the
      // other gaps undisturbed.
      if (pauses++ < 4) {
        // a long pause right after a rescue creature must not shorten its block
        r.a.gm->NowGame = false;
        // If paused time counted, these 300 frames would use up the block, and the next rescue
        // creature could follow at once with a gap below 1.7 s of play.
        for (int f = 0; f < 300; ++f) {
          r.a.w.Step(1);
          EXPECT_TRUE(r.NewFood().empty()) << "nothing is released while paused";
        }
        r.a.gm->NowGame = true;
      }
    }
  }
  ASSERT_GT(mashAt.size(), 8u);
  for (size_t i = 1; i < mashAt.size(); ++i) {
    double gap = mashAt[i] - mashAt[i - 1];
    // The small tolerance covers rounding in the summed frame times.
    EXPECT_GE(gap, 1.7 - 1e-3);
    EXPECT_LE(gap, 4.0) << "with attempts this frequent the next one follows soon after the block";
  }
}

// Nobody has seen the field at the word "Go": the first wave never holds the rescue
// creature, and the waves after it hold it as often as ever.
TEST(EnemySpawner, TheFirstWaveHoldsNoRescueCreatureAndTheLaterOnesKeepTheirShare) {
  for (Mode mode : {Mode::Nomal, Mode::Hard, Mode::Special}) {
    SCOPED_TRACE(game::ModeName(mode));
    int first = 0, later = 0, laterWaves = 0;
    // Sixty seeds with five later waves each give 300 waves per mode, so the bounds below are 60
    // and 150. One attempt per wave at 25 in 100 would already give about 75.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      SpawnRun r({.mode = mode, .seed = seed});
      r.a.w.Step(1);  // the first frame of play releases the first wave
      // Adds the comparison result as 0 or 1. The call also marks the first wave as seen, so it is
      // not counted among the later ones.
      for (GameObject* o : r.NewFood()) first += o->name() == "Mash(Clone)";
      r.ins->RescueInsFlg = true;  // the block after a rescue creature has its own test
      for (int wave = 0; wave < 5; ++wave) {
        // Pushing the counter past the interval makes a wave due on the next frame without waiting
        // for it.
        r.ins->TimeCounter = r.ins->InsInterval + 1;
        // Set again for each wave, because a rescue creature in the previous one would block the
        // next.
        r.ins->RescueInsFlg = true;
        r.a.w.Step(1);
        ++laterWaves;
        for (GameObject* o : r.NewFood()) later += o->name() == "Mash(Clone)";
      }
    }
    EXPECT_EQ(first, 0);
    // an attempt is a rescue creature 25 times in 100, a wave one or two attempts
    EXPECT_GT(later, laterWaves / 5);
    EXPECT_LT(later, laterWaves / 2);
  }
}

// The poison enemy takes its target tag only once its whole picture is in view: a drop
// on its way cannot meet it in the frame it shows at the edge. Other enemies are
// targets as soon as they touch the screen area.
TEST(EnemyFlight, ThePoisonEnemyIsATargetOnlyOnceWhollyInView) {
  struct Case {
    int good;
    const char* tag;
  };
  for (const Case& c : {Case{0, game::Define::ENEMY_GOOD}, Case{EnemyMove::POISON, game::Define::ENEMY_BAD}}) {
    SCOPED_TRACE(c.good);
    Arena a;
    // the screen area of the game reaches the view's edges (the fixture's stops short)
    a.w.engine.Build([&] {
      auto& edge = a.w.engine.CreateObject("ScreenEdge");
      edge.setTag(game::Define::SCREEN);
      // Centred on the origin, this area reaches x = 10, so a creature coming from the right meets
      // it before the fixture's own area, which ends at 9.
      platform::Collider2D::Box(edge, {20, 12});
    });
    auto& m = a.Release(a.Fish({.tag = c.tag, .good = c.good, .speed = 2}), {11, 1, 5}, 0);
    auto& o = m.gameObject();
    bool sawTarget = false;
    for (int f = 0; f < 90; ++f) {
      a.w.Step(1);
      const float x = o.transform().position().x;
      // the collider's edge is 0.4 from the centre, the picture's 0.5
      const float targetFrom = c.good == EnemyMove::POISON ? 10 - 0.5f : 10 + 0.4f;
      // Positions within 0.05 of the switch are left unchecked, since the tag changes on whole
      // frames and not at an exact x.
      if (x > targetFrom + 0.05f) { EXPECT_EQ(o.tag(), game::Define::NONE) << "x " << x; }
      if (x < targetFrom - 0.05f) {
        EXPECT_EQ(o.tag(), c.tag) << "x " << x;
        sawTarget = true;
      }
    }
    EXPECT_TRUE(sawTarget);
  }
}

TEST(EnemySpawner, PausedGameSpawnsNothingButPrunesADestroyedHeadOfFood) {
  // Creatures with zero speed never fly out, so Food shrinks only through the destruction done
  // here.
  SpawnRun r({.speed = 0});
  auto& e = r.a.w.engine;
  while (r.ins->Food.size() < 4) r.a.w.Step(1);
  r.a.gm->NowGame = false;
  // Collects the clocks and the last height so that one exact comparison shows that none of them
  // moved during the pause.
  auto timers = [&] {
    auto* i = r.ins;
    return std::vector<float>{i->TimeCounter, i->GameTime, i->RescueInsTime, i->Bo_TimeCounter, i->Bo_TimeCounter02,
                              i->BeforeInsPos};
  };
  const auto before = timers();
  const size_t n = r.ins->Food.size();
  const size_t clones = r.Releases().size();
  // Two entries at the front are destroyed in the same frame to show that pruning looks at the
  // head alone: the second goes one frame after the first.
  e.Destroy(*r.ins->Food[0]);
  e.Destroy(*r.ins->Food[1]);
  r.a.w.Step(1);  // removed at the end of this frame
  EXPECT_EQ(r.ins->Food.size(), n);
  r.a.w.Step(1);
  EXPECT_EQ(r.ins->Food.size(), n - 1) << "one entry a frame";
  r.a.w.Step(1);
  EXPECT_EQ(r.ins->Food.size(), n - 2);
  r.a.w.StepSeconds(10);
  EXPECT_EQ(r.ins->Food.size(), n - 2);
  EXPECT_EQ(r.Releases().size(), clones);
  EXPECT_EQ(timers(), before);
}

TEST(EnemySpawner, OneTemplateRepeatsAndNoTemplateReleasesNoRegularEnemy) {
  {
    // With a single template the rule against repeating a kind cannot be met, so it has to give
    // way instead of stopping the release.
    SpawnRun r({.kinds = {"A"}});
    r.ins->InsInterval = 0.05f;
    r.a.w.StepSeconds(10);
    int regular = 0;
    for (auto& [f, name] : r.Releases()) {
      if (name == "Mash(Clone)") continue;
      EXPECT_EQ(name, "A(Clone)");
      ++regular;
    }
    EXPECT_GT(regular, 50);
    EXPECT_TRUE(r.a.w.errors.empty());
  }
  {
    SpawnRun r({.kinds = {}});
    r.a.w.ExpectErrors();  // counted below
    r.ins->InsInterval = 0.05f;
    r.a.w.StepSeconds(10);
    auto rel = r.Releases();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(rel.empty());
    for (auto& [f, name] : rel) EXPECT_EQ(name, "Mash(Clone)");
    int reports = 0;
    // The missing list is reported once, although many waves run into it.
    for (auto& line : r.a.w.errors) reports += line.find("Insect") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(r.a.w.errors.size(), 1u);
  }
}

TEST(EnemySpawner, MissingRescueAndUfoTemplatesAreReportedWithoutStoppingTheWaves) {
  SpawnRun r({.mash = false});
  r.a.w.ExpectErrors();  // counted below
  r.ins->InsInterval = 0.5f;
  // SpawnRun moved the UFO timers out of reach; this brings both back so that each fires within
  // the run.
  r.ins->Bo_InsInterval = 0.5f;
  r.ins->Bo_InsInterval02 = 0.5f;
  r.a.w.StepSeconds(15);
  // a UFO failure once each (their next interval is at least 20 s); a rescue
  // failure at most once per block of 1.7 s
  int ufo = 0, rescue = 0;
  for (auto& line : r.a.w.errors) {
    if (line.find("BounsChara") != std::string::npos) ++ufo;
    else if (line.find("EnemyInstate") != std::string::npos) ++rescue;
  }
  // One failure per UFO timer: the next interval of at least 20 s is longer than the 15 s run.
  EXPECT_EQ(ufo, 2);
  EXPECT_GT(rescue, 0);
  // 15 / 1.7 is about 8.8, cut to 8, plus one for a failure at the very start, so at most 9.
  EXPECT_LE(rescue, static_cast<int>(15 / 1.7) + 1);
  EXPECT_EQ(r.a.w.errors.size(), static_cast<size_t>(ufo + rescue));
  EXPECT_GE(r.ins->Bo_InsInterval, 20) << "the next interval was drawn before the failed clone";
  EXPECT_GE(r.ins->Bo_InsInterval02, 20);
  // A counter stuck above the interval would mean that a failed clone had kept the wave from
  // finishing.
  EXPECT_LE(r.ins->TimeCounter, r.ins->InsInterval);
  EXPECT_GT(r.Releases().size(), 15u) << "waves go on";
}

// ---- flight, hits, misses and lives --------------------------------------------

TEST(EnemyFlight, BecomesATargetOnlyOnTouchingTheScreen) {
  Arena a;
  // The collider is 0.8 wide, so from x = 12 its left edge starts at 11.6 and meets the screen
  // edge at 9 when the centre reaches 9.4.
  auto& m = a.Release(a.Fish({.speed = 2}), {12, 1, 5}, 0);
  auto& o = m.gameObject();
  EXPECT_EQ(o.tag(), game::Define::NONE);
  bool sawTarget = false;
  for (int f = 0; f < 120; ++f) {
    a.w.Step(1);
    // the collider's left edge against the screen's right edge at x = 9
    float leftEdge = o.transform().position().x - 0.4f;
    if (leftEdge > 9.05f) { EXPECT_EQ(o.tag(), game::Define::NONE) << "x " << o.transform().position().x; }
    if (leftEdge < 8.95f) {
      EXPECT_EQ(o.tag(), game::Define::ENEMY_GOOD);
      sawTarget = true;
    }
  }
  EXPECT_TRUE(sawTarget);
}

TEST(EnemyFlight, AShotEnemyIsNeverATargetAgainWhateverItMeets) {
  Arena a;
  // Zero speed keeps the enemy inside the screen area, so only the collider switch below can cause
  // a new contact.
  auto& m = a.Release(a.Fish({.speed = 0}), {0, 1, 5}, 0);
  a.w.Step(2);
  ASSERT_EQ(m.gameObject().tag(), game::Define::ENEMY_GOOD);
  m.Ded();  // its collider stays as it was
  auto* collider = m.gameObject().GetComponent<platform::Collider2D>();
  collider->setEnabled(false);
  // The step with the collider off gives the old contact a frame to end; otherwise switching it
  // back on might not count as a new one.
  a.w.Step();
  collider->setEnabled(true);  // on again: a new contact with the screen area
  a.w.Step(2);
  EXPECT_EQ(m.gameObject().tag(), game::Define::NONE);
}

TEST(EnemyFlight, FliesStraightWithoutAWaveAndOnAMirroredWaveWithOne) {
  struct Case {
    int charaMove;
    float up;
  };
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{0, 3}, Case{1, 3}}) {
    SCOPED_TRACE("flag " + std::to_string(c.charaMove) + " up " + std::to_string(c.up));
    Arena a("GameScene2P");
    auto& m = a.Release(a.Fish({.speed = 2, .up = c.up}), {0, 1, 5}, c.charaMove);
    auto& tf = m.transform();
    // Flag 0 flies towards negative x, any other flag towards positive x.
    const float dir = c.charaMove ? 1.0f : -1.0f;
    for (int f = 0; f < 90; ++f) {
      Vec3 p0 = tf.position();
      a.w.Step(1);
      const float dt = a.w.engine.time().deltaTime();
      Vec3 p1 = tf.position();
      EXPECT_NEAR(p1.x - p0.x, dir * 2 * dt, 1e-4f);
      const float dy = p1.y - p0.y;
      if (c.up == 0) {
        EXPECT_EQ(dy, 0);
      } else {
        // sin(Rad) over a random divisor from 1 to 3, mirrored for a left flyer
        const float wave = std::sin(m.Rad) * dt * dir;
        // Rad is read after the step, as the angle that step used. The divisor is random, so the
        // climb can only be bounded: between a third of the wave and the full wave.
        EXPECT_LE(std::abs(dy), std::abs(wave) + 1e-5f);
        EXPECT_GE(std::abs(dy), std::abs(wave) / 3 - 1e-5f);
        // Close to a zero crossing rounding can decide the sign, so the direction is checked only
        // for a clear wave.
        if (std::abs(wave) > 1e-4f) { EXPECT_EQ(dy > 0, wave > 0); }
      }
    }
  }
}

TEST(EnemyFlight, AnimatorRunsOnlyInPlayAndSpecialSwapsThePicture) {
  Arena a;
  auto sp = a.w.engine.assets().Svg("special_fish");
  auto fish = a.Fish({.animator = true});
  // Wraps the ordinary fish builder and adds the special picture while the clone is being built,
  // before the enemy chooses what to show.
  Prefab withPicture("Special", [fish, sp](GameObject& o) {
    fish.Build(o);
    o.GetComponent<EnemyMove>()->SpImage = sp;
  });
  // The mode counts at release: both enemies share one arena, and the first keeps its ordinary
  // picture after the mode changes to Special.
  a.gm->PlayMode = Mode::Nomal;
  auto& nomal = a.Release(withPicture, {0, 0, 5}, 0);
  a.gm->PlayMode = Mode::Special;
  auto& special = a.Release(withPicture, {0, 0, 5}, 0);
  EXPECT_NE(nomal.gameObject().GetComponent<platform::SpriteRenderer>()->picture, sp);
  EXPECT_EQ(special.gameObject().GetComponent<platform::SpriteRenderer>()->picture, sp);

  auto* anim = special.Anime.get();
  ASSERT_NE(anim, nullptr);
  a.w.Step(1);
  EXPECT_TRUE(anim->enabled());
  a.gm->NowGame = false;
  a.w.Step(1);
  EXPECT_FALSE(anim->enabled());
  a.gm->NowGame = true;
  a.w.Step(1);
  EXPECT_TRUE(anim->enabled());
}

// Crosses and siren are separate expectations because the versus layout sounds the siren and shows
// the text without taking a life.
struct EscapeCase {
  const char* name;
  const char* scene;
  const char* tag;
  int good;
  int charaMove;
  bool vs;
  int crosses;
  bool siren;  // siren and miss text
};

TEST(EnemyLives, AnEscapeCostsALifeOnlyInSinglePlayAndNeverForThePoisonEnemy) {
  // The tag alone does not decide the cost: a bad enemy with good 0 costs a life, the same tag
  // with good 1 costs nothing.
  const EscapeCase cases[] = {
      {"good flying left", "GameScene", game::Define::ENEMY_GOOD, 0, 0, false, 1, true},
      {"bad flying right", "GameScene", game::Define::ENEMY_BAD, 0, 1, false, 1, true},
      {"poison", "GameScene", game::Define::ENEMY_BAD, 1, 0, false, 0, false},
      {"two players", "GameScene2P", game::Define::ENEMY_GOOD, 0, 0, false, 0, false},
      {"four players", "GameScene4P", game::Define::ENEMY_BAD, 0, 1, false, 0, false},
      {"versus layout", "GameScene", game::Define::ENEMY_GOOD, 0, 0, true, 0, true},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Arena a(c.scene);
    a.gm->Vs = c.vs;
    // Starts just inside the edge at 9 and flies outwards, so it touches the screen area before it
    // escapes.
    const float startX = c.charaMove ? 8.5f : -8.5f;
    auto& m = a.Release(a.Fish({.tag = c.tag, .good = c.good, .speed = 5}), {startX, 1.25f, 5}, c.charaMove);
    // The enemy is destroyed during the steps below; the Ref then turns empty, whereas the plain
    // reference m must not be used any more.
    platform::Ref<GameObject> enemy(m.gameObject());
    a.w.Step(60);
    EXPECT_FALSE(enemy) << "removed on leaving";
    EXPECT_EQ(a.ShownCrosses(), c.crosses);
    EXPECT_EQ(a.life->Num, c.crosses);
    EXPECT_EQ(a.SoundCount("Siren"), c.siren ? 1 : 0);
    int texts = 0;
    for (auto& cl : a.Events("clone")) {
      if (cl["name"] != "MissText(Clone)") continue;
      ++texts;
      // The text appears at a fixed x on the side of the escape and takes its height from the
      // enemy.
      EXPECT_DOUBLE_EQ(cl["x"].get<double>(), c.charaMove ? 7.5 : -7.5);
      EXPECT_NEAR(cl["y"].get<double>(), 1.25, 1e-3);
    }
    EXPECT_EQ(texts, c.siren ? 1 : 0);
    EXPECT_FALSE(a.gm->GameFin);
  }
}

TEST(EnemyLives, ThirdMissShowsTheCrossEndsTheGameThenSirenAndTextAndTheCrossesSwell) {
  Arena a;
  a.w.ExpectErrors("FireEffect");  // the arena sends up no fireworks after the result
  auto fish = a.Fish({.speed = 5});
  for (int miss = 1; miss <= 3; ++miss) {
    // Each enemy starts almost at the left limit and is gone within the ten steps, so misses come
    // one at a time and the cross count can be checked after each.
    a.Release(fish, {-9.8f, 0, 5}, 0);
    a.w.Step(10);
    EXPECT_EQ(a.ShownCrosses(), miss);
  }
  EXPECT_EQ(a.SoundCount("Siren"), 3) << "the third siren plays after the end stopped the effects";
  EXPECT_FALSE(a.gm->NowGame);
  EXPECT_TRUE(a.gm->GameFin);

  auto lines = a.Lines();
  // Returns the position of the first matching trace line, or -1 if there is none.
  auto index = [&](auto pred) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (pred(lines[i])) return static_cast<long>(i);
    return -1L;
  };
  long cross = index([](json& l) { return l["event"] == "miss" && l["crosses"] == 3; });
  long end = index([](json& l) { return l["event"] == "game_over"; });
  long siren = -1, text = -1;
  // The search starts at the end of the game because the first two misses left sirens and texts of
  // their own earlier in the trace. If no end was found the loop is skipped.
  for (size_t i = end < 0 ? lines.size() : end; i < lines.size(); ++i) {
    if (siren < 0 && lines[i]["event"] == "sound" && lines[i]["name"] == "Siren") siren = i;
    if (text < 0 && lines[i]["event"] == "clone" && lines[i]["name"] == "MissText(Clone)") text = i;
  }
  ASSERT_GE(cross, 0);
  ASSERT_GE(end, 0);
  // A missing siren or text stays at -1 and so fails the order checks that follow.
  EXPECT_LT(cross, end);
  EXPECT_LT(end, siren);
  EXPECT_LT(siren, text);

  // the end swells the crosses to twice their size
  a.w.StepSeconds(3);
  for (auto* c : a.crosses) {
    EXPECT_GE(c->transform().localScale().x, 2.0f);
    // Growth happens in whole frames, so the last step may carry the size slightly past 2.
    EXPECT_LE(c->transform().localScale().x, 2.0f + 1.0f / 30);
    EXPECT_EQ(c->transform().localScale(), a.crosses[2]->transform().localScale());
  }
}

TEST(EnemyLives, ShootingThePoisonEnemyEndsTheGameWithTheVoiceAfterTheEffectsStop) {
  Arena a;
  auto& m = a.Release(a.Fish({.tag = game::Define::ENEMY_BAD, .good = 1, .speed = 1}), {0, 1, 5}, 0);
  // The enemy needs a few frames to meet the screen area and take its tag before it can be shot.
  a.w.Step(5);
  ASSERT_EQ(m.gameObject().tag(), game::Define::ENEMY_BAD);
  // Gives the end of the game a running effect to stop, which marks the moment in the trace.
  a.audio->PlaySE("Shot");
  m.Hit = true;
  m.Ded();
  EXPECT_TRUE(a.gm->GameFin);
  EXPECT_FALSE(a.gm->NowGame);
  // The game ended through the poison enemy itself and not through lost lives.
  EXPECT_EQ(a.ShownCrosses(), 0);
  auto lines = a.Lines();
  long stop = -1, voice = -1;
  // Keeps the last match of each kind; a voice that was missing or came before the stop would fail
  // the final comparison.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i]["event"] == "sound_stop" && lines[i]["name"] == "Shot") stop = i;
    if (lines[i]["event"] == "sound" && lines[i]["name"] == "se_voice") voice = i;
  }
  ASSERT_GE(stop, 0);
  EXPECT_GT(voice, stop);
}

TEST(EnemyLives, AShotEnemyFallsSpinningOnlyInPlayOrAfterTheEndAndCostsNothing) {
  Arena a;
  auto& m = a.Release(a.Fish({.speed = 1}), {0, 2, 5}, 0);
  auto& o = m.gameObject();
  platform::Ref<GameObject> enemy(o);
  a.w.Step(3);
  m.Ded();
  EXPECT_TRUE(m.IsHit);
  EXPECT_EQ(o.tag(), game::Define::NONE);
  // Fish turns gravity off, so a scale of 1 shows that the hit made the enemy fall.
  EXPECT_FLOAT_EQ(o.GetComponent<platform::Rigidbody2D>()->gravityScale(), 1);
  GameObject* effect = a.w.engine.Find("HitEffect(Clone)");
  ASSERT_NE(effect, nullptr);
  platform::Ref<GameObject> effectRef(*effect);
  // The fixture's effect prefab adds no components, so this timer was attached by the hit.
  EXPECT_TRUE(effect->GetComponent<game::LimitDelete>()->IsCount);

  a.w.Step(10);
  // The spin is one degree per frame and the size shrinks by a factor of 0.99 per frame: after ten
  // frames 10 degrees and about 0.904.
  EXPECT_FLOAT_EQ(o.transform().localEulerAngles().z, 10);
  EXPECT_NEAR(o.transform().localScale().x, std::pow(0.99f, 10), 1e-5);
  a.gm->NowGame = false;  // paused: no spin, no shrink
  a.w.Step(10);
  EXPECT_FLOAT_EQ(o.transform().localEulerAngles().z, 10);
  // NowGame is still off here, so GameFin alone lets the fall continue: ten more frames take the
  // angle from 10 to 20.
  a.gm->GameFin = true;  // over: it goes on
  a.w.Step(10);
  EXPECT_FLOAT_EQ(o.transform().localEulerAngles().z, 20);
  a.gm->GameFin = false;
  a.gm->NowGame = true;
  a.w.StepSeconds(3);
  EXPECT_FALSE(enemy) << "removed below y = -6";
  EXPECT_FALSE(effectRef) << "the hit effect goes after 2 s";
  EXPECT_EQ(a.ShownCrosses(), 0);
  EXPECT_EQ(a.SoundCount("Siren"), 0);
}

// ---- the two stealth companions --------------------------------------------------

TEST(EnemyStealth, FadesPerFrameAndHoldsForGameTime) {
  // Two frame lengths tell the rules apart: a fade takes the same number of frames in both runs, a
  // hold takes the same number of seconds.
  for (double dt : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(dt);
    Arena a("GameScene2P");
    game::EnemyStealth* st = nullptr;
    platform::SpriteRenderer* sprite = nullptr;
    a.w.engine.Build([&] {
      auto& o = a.w.engine.CreateObject("Ghost");
      sprite = &o.AddComponent<platform::SpriteRenderer>();
      sprite->color = {0.2f, 0.4f, 0.6f, 1};
      o.AddComponent<EnemyMove>().SPEED = {0, 0};
      st = &o.AddComponent<game::EnemyStealth>();
    });
    // The starting opacity is random within this range, so it is checked first and then replaced
    // by a known one.
    EXPECT_GE(st->Ach, 0);
    EXPECT_LE(st->Ach, 1.1f);
    st->Ach = 1;
    st->State = 0;
    // The limit of 2000 frames turns a condition that never comes true into a failed check instead
    // of an endless loop.
    auto framesUntil = [&](auto done) {
      int n = 0;
      while (!done() && n < 2000) {
        a.w.Step(1, dt);
        ++n;
      }
      return n;
    };
    const int fade = static_cast<int>(std::ceil(1 / st->AchValue));  // 154 with the defaults
    int down = framesUntil([&] { return st->Ach == st->AchMinValue; });
    EXPECT_NEAR(down, fade, 1) << "per frame, whatever the frame time";
    // State 0 covers the fade down and the low hold, state 1 the fade up and the high hold, so a
    // change of state marks the end of a hold.
    int holdLow = framesUntil([&] { return st->State == 1; });
    // Frames times frame length gives seconds; two frames of slack cover the start and end of the
    // hold.
    EXPECT_NEAR(holdLow * dt, st->StayMinTimer, 2 * dt);
    int up = framesUntil([&] { return st->Ach == st->AchMaxValue; });
    EXPECT_NEAR(up, fade, 1);
    int holdHigh = framesUntil([&] { return st->State == 0; });
    EXPECT_NEAR(holdHigh * dt, st->StayMaxTimer, 2 * dt);
    EXPECT_EQ(sprite->color.r, 0.2f) << "only the opacity changes";
    EXPECT_EQ(sprite->color.a, st->Ach);

    // paused: the fade goes on, the hold does not
    a.w.engine.time().setTimeScale(0);
    // Reaching the minimum with time scale 0 shows that the fade ignores the scale; the 300 frames
    // after it show that the hold does not.
    framesUntil([&] { return st->Ach == st->AchMinValue; });
    a.w.Step(300, dt);
    EXPECT_EQ(st->State, 0);
    a.w.engine.time().setTimeScale(1);

    // The opacity is at its minimum here, so full opacity after one step means that a hit skips
    // the fade.
    st->gameObject().GetComponent<EnemyMove>()->Hit = true;
    a.w.Step(1, dt);
    EXPECT_EQ(sprite->color.a, 1);
  }
}

TEST(Stealth, FadesOutAndInWhilePlayGoesOnAndShowsItselfWhenShot) {
  struct Case {
    const char* scene;
    bool nowGame;
    bool cycles;
  };
  // In the game scene the cycle depends on play being on, while the title scene cycles without it.
  // The idle case still fades out once and then stays hidden.
  for (Case c : {Case{"GameScene", true, true}, Case{"GameScene", false, false}, Case{"TitleScene", false, true}}) {
    SCOPED_TRACE(std::string(c.scene) + (c.nowGame ? " in play" : " idle"));
    Arena a(c.scene);
    a.gm->NowGame = c.nowGame;
    game::Stealth* st = nullptr;
    platform::SpriteRenderer* sprite = nullptr;
    a.w.engine.Build([&] {
      auto& o = a.w.engine.CreateObject("Shy");
      sprite = &o.AddComponent<platform::SpriteRenderer>();
      st = &o.AddComponent<game::Stealth>();
    });
    a.w.StepSeconds(1.1);
    // The fade runs slightly past its limits, so hidden means below 0 and shown means above 1.
    EXPECT_LT(sprite->color.a, 0) << "about a second to fade out";
    a.w.StepSeconds(0.8);
    EXPECT_LT(sprite->color.a, 0) << "then it waits Stealthinterval";
    // This brings the total to 3.3 s, enough for the fade out, the wait and the fade back in.
    a.w.StepSeconds(1.4);
    if (c.cycles) {
      EXPECT_GT(sprite->color.a, 1);
    } else {
      EXPECT_LT(sprite->color.a, 0);
    }
    if (!c.cycles) {
      // An idle creature is certain to be hidden at this point, so its return can only come from
      // the hit.
      st->BulletHit();
      a.w.StepSeconds(1.1);
      EXPECT_GT(sprite->color.a, 1);
    }
  }
}

}  // namespace
