// The versus scenes' spawner, in a small two-player arena.
#include <gtest/gtest.h>

#include <set>

#include "enemies/enemy_ins_vs.h"
#include "enemies_fixture.h"

using namespace enemy_test;

namespace {

struct VsSpawn {
  Arena a;
  game::EnemyInsVs* ins = nullptr;
  explicit VsSpawn(float interval, const char* scene = "GameScene2P", uint64_t seed = 3) : a(scene, seed) {
    a.gm->NowGame = false;
    a.w.engine.Build([&] {
      ins = &a.w.engine.CreateObject("EnemyInsVs").AddComponent<game::EnemyInsVs>();
      ins->Insect = {a.Fish({.name = "FishA", .speed = 4}), a.Fish({.name = "FishB", .tag = game::Define::ENEMY_BAD, .speed = 4})};
      ins->TimeInterval = interval;
    });
  }
  // the frames of play at which a wave came, and every spawn's place
  struct Spawn {
    long frame;
    double x, y;
  };
  std::vector<Spawn> Spawns() {
    std::vector<Spawn> out;
    for (auto& c : a.Events("clone")) {
      std::string n = c["name"];
      if (n != "FishA(Clone)" && n != "FishB(Clone)") continue;
      out.push_back({c["frame"].get<long>(), c["x"].get<double>(), c["y"].get<double>()});
    }
    return out;
  }
};

TEST(VersusSpawner, TheFirstWaveComesOnTheFirstFrameOfPlayWithTheStartLine) {
  VsSpawn s(2);
  EXPECT_TRUE(std::find(s.a.w.infos.begin(), s.a.w.infos.end(), "ここはゲームです今で出ている広告をけしてください") !=
              s.a.w.infos.end());
  s.a.w.Step(30);
  EXPECT_TRUE(s.Spawns().empty()) << "nothing before play";
  s.a.gm->NowGame = true;
  s.a.w.Step(1);
  auto spawns = s.Spawns();
  ASSERT_FALSE(spawns.empty());
  EXPECT_LE(spawns.size(), 2u);
  EXPECT_FLOAT_EQ(s.ins->TimeCounter, 0);
  // the clones are the spawner's children, where they were released
  auto children = s.ins->gameObject().children();
  ASSERT_EQ(children.size(), spawns.size());
  EXPECT_FLOAT_EQ(std::fabs(children[0]->transform().position().x), 10);
}

TEST(VersusSpawner, BothSidesAnyHeightInTheBandAtAPaceThatNeverChangesAndNoLifeLost) {
  VsSpawn s(1.5f);
  s.a.gm->Vs = true;
  s.a.gm->NowGame = true;
  const double dt = 0.25;  // exact in binary: the waves fall on whole frames
  s.a.w.StepSeconds(120, dt);
  auto spawns = s.Spawns();
  std::set<long> waveFrames;
  int left = 0, right = 0;
  for (auto& sp : spawns) {
    waveFrames.insert(sp.frame);
    EXPECT_GE(sp.y, -2 - 1e-3);
    EXPECT_LE(sp.y, 2 + 1e-3);
    if (sp.x > 0) ++right;
    else ++left;
  }
  EXPECT_GT(left, spawns.size() / 4) << "from the left";
  EXPECT_GT(right, spawns.size() / 4) << "and from the right";
  EXPECT_GT(spawns.size(), waveFrames.size()) << "some waves bring two";
  // a wave every 1.75 s (the counter must pass 1.5 at steps of 0.25), from the first to the last
  std::vector<long> frames(waveFrames.begin(), waveFrames.end());
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 7) << "wave " << i;
  EXPECT_GE(frames.size(), 60u);
  EXPECT_EQ(s.a.life->Num, 0) << "escapes in a versus scene cost nothing";
  EXPECT_EQ(s.a.ShownCrosses(), 0);
  EXPECT_FALSE(s.a.gm->GameFin);
}

TEST(VersusSpawner, APauseFreezesItsClock) {
  VsSpawn s(2);
  s.a.gm->NowGame = true;
  s.a.w.Step(30);
  const float held = s.ins->TimeCounter;
  const size_t before = s.Spawns().size();
  s.a.gm->NowGame = false;  // what pause does
  s.a.w.StepSeconds(10);
  EXPECT_FLOAT_EQ(s.ins->TimeCounter, held);
  EXPECT_EQ(s.Spawns().size(), before);
  s.a.gm->NowGame = true;
  s.a.w.Step(1);
  EXPECT_GT(s.ins->TimeCounter, held);
}

}  // namespace
