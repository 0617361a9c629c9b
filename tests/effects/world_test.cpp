// The living world: the time-of-day fade, the camels on the ridge and the slide
// at the start of a scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/background_change.h"
#include "effects/doragon_camera.h"
#include "enemies/camel_ins.h"
#include "enemies/camel_move.h"
#include "platform/animator.h"
#include "platform/tween.h"
#include "support/world.h"

namespace {

using namespace platform;
using testing_support::World;

// ---------------------------------------------------------------- time of day

struct SkyWorld : World {
  game::GameManager* gm = nullptr;
  game::BackGroundSpChange* sky = nullptr;
  // main takes the new picture at once, while cover, on a child object, keeps the old one in front
  // and loses its alpha. Both start on pictures[0], in step with Num at 0.
  SpriteRenderer* main = nullptr;
  SpriteRenderer* cover = nullptr;
  std::vector<Picture> pictures;
  SkyWorld() {
    gm = &AddGameManager();
    for (const char* n : {"morning", "noon", "sunset", "night"}) pictures.push_back(engine.assets().Svg(n));
    engine.Build([&] {
      auto& bg = engine.CreateObject("BackGround");
      main = &bg.AddComponent<SpriteRenderer>(pictures[0], Vec2{20, 11});
      auto& dummy = engine.CreateObject("DammyBg", &bg);
      cover = &dummy.AddComponent<SpriteRenderer>(pictures[0], Vec2{20, 11});
      // The component's fields are filled while Build is still running, before the Step at the end
      // of the constructor gives it a first frame.
      sky = &bg.AddComponent<game::BackGroundSpChange>();
      sky->DammyBg = cover;
      sky->bgSp = pictures;
    });
    Step();
  }
  // runs frames until the fade (and any change it left pending) has ended
  int FramesUntilIdle(int limit = 1000) {
    // Counts the frames a fade still needs, so a test can check how long it lasts as well as that
    // it ends. A fade that hangs returns the limit instead of looping forever.
    int n = 0;
    while (sky->IsChange && n < limit) {
      Step();
      ++n;
    }
    return n;
  }
};

// The alpha falls by 1/60 a frame and the first step is taken inside Change itself. After the call
// and 30 frames it is 1 - 31/60, about 0.48, and some 29 frames more empty it; the tolerances
// cover the odd frame at either end.
TEST(TimeOfDay, AChangeFadesTheOldPictureOutOverTheNewOneInAboutASecond) {
  SkyWorld w;
  EXPECT_FALSE(w.cover->enabled()) << "the cover is hidden before the first frame";
  w.sky->Change();
  EXPECT_TRUE(w.cover->enabled());
  EXPECT_EQ(w.cover->picture, w.pictures[0]) << "the player still sees the old picture";
  EXPECT_EQ(w.main->picture, w.pictures[1]);
  EXPECT_FLOAT_EQ(w.cover->color.a, 1 - 1.0f / 60) << "the first step runs at once";
  w.StepSeconds(0.5);
  EXPECT_NEAR(w.cover->color.a, 0.5f, 0.03f);
  int frames = w.FramesUntilIdle();
  EXPECT_NEAR(frames, 30, 2);
  EXPECT_FALSE(w.cover->enabled());
  EXPECT_EQ(w.sky->Num, 1);
}

// The first fade is 0.3 s old when the extra calls come, with the alpha near 1 - 19/60 = 0.68.
// However many they are, they collapse into a single pending change, so 1, 2 and 5 calls must all
// end the same way.
TEST(TimeOfDay, ChangesAskedForDuringAFadeLeaveExactlyOneMore) {
  for (int extra : {1, 2, 5}) {
    SCOPED_TRACE(std::to_string(extra) + " calls during the fade");
    SkyWorld w;
    w.sky->Change();
    w.StepSeconds(0.3);
    for (int i = 0; i < extra; ++i) w.sky->Change();
    EXPECT_EQ(w.sky->Num, 1) << "the running fade is not restarted";
    EXPECT_GT(w.cover->color.a, 0.6f);
    // 0.3 + 0.75 = 1.05 s is just past the end of a one-second fade, so the second fade is caught
    // near its start. Its cover holds pictures[1], the picture the first fade brought in.
    w.StepSeconds(0.75);
    // the first fade has ended and the pending one has started at once
    EXPECT_TRUE(w.sky->IsChange);
    EXPECT_FALSE(w.sky->WaitFlg);
    EXPECT_EQ(w.sky->Num, 2);
    EXPECT_EQ(w.cover->picture, w.pictures[1]);
    w.FramesUntilIdle();
    // Two more seconds are longer than a whole fade, so another change still queued would show in
    // Num by now.
    w.StepSeconds(2);
    EXPECT_EQ(w.sky->Num, 2) << "no third change";
    EXPECT_EQ(w.main->picture, w.pictures[2]);
  }
}

TEST(TimeOfDay, TheFourthChangeBringsBackTheFirstPicture) {
  SkyWorld w;
  // Num is the index of the picture shown and wraps after the last: with four pictures, 3 is
  // followed by 0. Each round waits for its fade to end, because a Change made during one is put
  // off.
  const int expected[] = {1, 2, 3, 0};
  for (int i = 0; i < 4; ++i) {
    w.sky->Change();
    w.FramesUntilIdle();
    EXPECT_EQ(w.sky->Num, expected[i]);
    EXPECT_EQ(w.main->picture, w.pictures[expected[i]]);
  }
}

TEST(TimeOfDay, APauseFreezesAHalfFadedPicture) {
  SkyWorld w;
  w.sky->Change();
  w.StepSeconds(0.5);
  // The alpha is read rather than taken as 0.5, since the step inside Change puts it near 0.48.
  // The resumed fade is measured from the same value: a quarter of a second takes 0.25 off it,
  // with no jump for the three seconds spent paused.
  const float half = w.cover->color.a;
  w.engine.time().setTimeScale(0);
  w.StepSeconds(3);
  EXPECT_FLOAT_EQ(w.cover->color.a, half);
  EXPECT_TRUE(w.cover->enabled());
  EXPECT_TRUE(w.sky->IsChange);
  w.engine.time().setTimeScale(1);
  w.StepSeconds(0.25);
  EXPECT_NEAR(w.cover->color.a, half - 0.25f, 0.03f);
  w.FramesUntilIdle();
  EXPECT_FALSE(w.cover->enabled());
}

TEST(TimeOfDay, ASceneWithoutPicturesReportsItAndKeepsItsBackground) {
  World w;
  w.ExpectErrors();
  w.AddGameManager();
  game::BackGroundSpChange* sky = nullptr;
  // Neither bgSp nor DammyBg is set, so Change has nothing to swap. IsChange has to stay down, as
  // it means that a fade is running and none is started here.
  w.engine.Build([&] { sky = &w.engine.CreateObject("BackGround").AddComponent<game::BackGroundSpChange>(); });
  w.Step();
  sky->Change();
  EXPECT_FALSE(sky->IsChange);
  EXPECT_TRUE(w.ErrorsHave("BackGroundSpChange"));
}

TEST(TimeOfDay, TheLayoutPicksTheSideOrTheTopPicture) {
  struct Case {
    const char* type;
    bool top;
  };
  // The VS ending swaps the Type2 pair: Type2A shows the side and Type2AVS the top, Type2B the top
  // and Type2BVS the side. Type4 shows the top with or without it, and an empty type falls back to
  // the side. Looking only at the start of the name would therefore pick the wrong picture.
  const Case cases[] = {{"", false},        {"Type1A", false}, {"Type1B", false}, {"Type2A", false},
                        {"Type2B", true},   {"Type4", true},   {"Type4VS", true}, {"Type2AVS", true},
                        {"Type2BVS", false}};
  World w;
  auto& gm = w.AddGameManager();
  Picture side = w.engine.assets().Svg("side"), top = w.engine.assets().Svg("top");
  SpriteRenderer* sprite = nullptr;
  w.engine.Build([&] {
    auto& o = w.engine.CreateObject("Back");
    sprite = &o.AddComponent<SpriteRenderer>();
    auto& pick = o.AddComponent<game::BackGroundChange>();
    pick.Side = side;
    pick.Top = top;
  });
  // One object goes through all the cases with a single frame after each new Type, so the
  // component must keep reading Type and not settle on its first value.
  for (const Case& c : cases) {
    gm.Type = c.type;
    w.Step();
    EXPECT_EQ(sprite->picture, c.top ? top : side) << "'" << c.type << "'";
  }
}

// From 4.5 to 0.5 is 4 units, half a second or 30 frames of about 0.133 each. The first position
// check comes after 16 frames, at about 4.5 - 2.13 = 2.37.
TEST(TimeOfDay, TheSlideMovesLeftAtEightUnitsASecondAndHidesItsButton) {
  World w;
  auto& gm = w.AddGameManager();
  GameObject *slider = nullptr, *button = nullptr, *counter = nullptr;
  w.engine.Build([&] {
    slider = &w.engine.CreateObject("Slider");
    slider->transform().setLocalPosition({4.5f, 0, 0});
    button = &w.engine.CreateObject("SSButton");
    counter = &w.engine.CreateObject("Counter");
    auto& cam = slider->AddComponent<game::DoragonCamera>();
    cam.SSButton = button;
    cam.Counter = counter;
  });
  w.Step();
  EXPECT_FALSE(counter->activeSelf());
  EXPECT_FALSE(button->activeSelf());
  w.StepSeconds(0.25);
  EXPECT_NEAR(slider->transform().position().x, 4.5f - 8 * 0.25f - 8.0f / 60, 0.02f);
  w.StepSeconds(1);
  const float x = slider->transform().position().x;
  // The slide ends on the first frame at or below 0.5 and keeps the value it has there, so
  // rounding alone can decide whether one more step of 0.133 is taken. The exact comparison a
  // second later shows that it has really stopped.
  EXPECT_LE(x, 0.5f);
  EXPECT_GT(x, 0.5f - 8.0f / 60 - 1e-4f) << "not clamped: at most one step past";
  w.StepSeconds(1);
  EXPECT_FLOAT_EQ(slider->transform().position().x, x) << "arrived: it stays";
  // the arrival step is asleep: the button stays hidden and no game starts
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(gm.NowGame);
}

// ---------------------------------------------------------------- camels

struct CamelWorld : World {
  game::GameManager* gm = nullptr;
  game::CamelIns* ins = nullptr;
  GameObject* top = nullptr;
  std::vector<GameObject*> camels;  // every clone, in release order
  CamelWorld() {
    gm = &AddGameManager();
    gm->NowGame = true;
    engine.Build([&] {
      top = &engine.CreateObject("TopObj");
      top->transform().setLocalPosition({1, -1, 0});
      ins = &engine.CreateObject("CamelIns").AddComponent<game::CamelIns>();
      ins->TopObj = top;
      for (int look = 0; look < 2; ++look) {
        // The callback runs for each clone, so it is also where the clone is recorded for the
        // tests to find.
        ins->CamelPrefab[look] = Prefab(look == 0 ? "CamelA" : "CamelB", [this](GameObject& o) {
          o.transform().setLocalPosition({8, -4, 1});
          // The x and y scales differ so that a test can tell which one Size comes from: 0.5 is x,
          // 0.7 is y.
          o.transform().setLocalScale({0.5f, 0.7f, 1});
          o.AddComponent<SpriteRenderer>();
          auto& anim = o.AddComponent<Animator>();
          anim.AddState("Walk", {nullptr}, 4);
          anim.AddState("DedAnime", {nullptr}, 4, false);
          o.AddComponent<game::CamelMove>();
          camels.push_back(&o);
        });
      }
    });
    Step();
  }
  // Gives null once the walk has been removed, as happens at the end of the game.
  static game::CamelMove* Walk(GameObject* camel) { return camel->GetComponent<game::CamelMove>(); }
};

TEST(Camels, TheTwoLooksTakeTurnsAndTheFiftySecondIsRefused) {
  CamelWorld w;
  for (int i = 0; i < 3; ++i) w.ins->Ins();
  // Camels asked for together leave one by one, so the two still waiting need this time before all
  // three clones exist.
  w.StepSeconds(30);
  ASSERT_EQ(w.camels.size(), 3u);
  EXPECT_EQ(w.camels[0]->name(), "CamelA(Clone)");
  EXPECT_EQ(w.camels[1]->name(), "CamelB(Clone)");
  EXPECT_EQ(w.camels[2]->name(), "CamelA(Clone)");
  // With these 57 calls there have been 60, of which 51 are accepted. Released and waiting camels
  // must add up to the same 51, so none is lost in the queue.
  for (int i = 3; i < 60; ++i) w.ins->Ins();
  EXPECT_EQ(w.ins->InsNum, 51);
  EXPECT_EQ(static_cast<int>(w.camels.size()) + w.ins->waiting(), 51) << "released or waiting their turn";
}

// Camels asked for close together (scores that pass two marks at once, or a game long
// enough for many) set off one after another and never walk on top of each other:
// two walking the same way stay the spacing apart, on every frame of several legs.
TEST(Camels, CamelsAskedForTogetherSetOffApartAndStayApart) {
  for (int asked : {2, 5}) {
    SCOPED_TRACE(asked);
    CamelWorld w;
    for (int i = 0; i < asked; ++i) w.ins->Ins();
    EXPECT_EQ(w.camels.size(), 1u) << "the others wait while the first stands at the start";
    // Far more than the 16 units between the two ends of the walk, so the first pair measured
    // replaces it.
    float closest = 100;
    // 200 s: a crossing takes twice movetime, 30 to 50 s, so the first camel has time for at least
    // four. That gives the spacing room to shrink if one camel gains on another.
    for (int f = 0; f < 60 * 200; ++f) {
      w.Step();
      for (size_t a = 0; a < w.camels.size(); ++a)
        for (size_t b = a + 1; b < w.camels.size(); ++b) {
          auto* wa = CamelWorld::Walk(w.camels[a]);
          auto* wb = CamelWorld::Walk(w.camels[b]);
          if (wa->MState != wb->MState) continue;  // walking past each other
          closest = std::min(closest, std::fabs(w.camels[a]->transform().position().x -
                                                w.camels[b]->transform().position().x));
        }
    }
    EXPECT_EQ(static_cast<int>(w.camels.size()), asked) << "every one set off";
    EXPECT_GE(closest, w.ins->Spacing * 0.9f);
  }
}

// Camels walking opposite ways keep to lanes of their own: over a long game with many
// of them, any two walking opposite ways that stand where they would overlap (closer
// than a camel is wide) are a lane apart, the one walking back nearer and drawn in front;
// and they do meet, many times.
TEST(Camels, CamelsWalkingOppositeWaysPassInTheirOwnLanes) {
  constexpr Vec2 kLane{-0.4f, -2};
  constexpr float kWidth = 1.6f;
  CamelWorld w;
  for (int i = 0; i < 5; ++i) w.ins->Ins();
  // the walking line: from each end up to the high point
  const Vec3 top = w.top->transform().position();
  // The height expected at x, rising evenly from -4 at either end to the high point. At x = 4.5
  // the end is 8 and the way is half done, (4.5 - 8) / (1 - 8) = 0.5, so the height is -4 + 3 *
  // 0.5 = -2.5.
  auto lineY = [&](float x) {
    const float end = x < top.x ? -8.0f : 8.0f;
    return -4 + (top.y + 4) * (x - end) / (top.x - end);
  };
  int passing = 0;
  for (int f = 0; f < 60 * 400; ++f) {
    w.Step();
    // Camels are still being released during the loop, so the lane is set for all of them on every
    // frame. A new camel walks left first and turns after 30 s at the earliest, so its lane is in
    // place before the way back.
    for (GameObject* c : w.camels) CamelWorld::Walk(c)->ReturnLane = kLane;
    for (size_t a = 0; a < w.camels.size(); ++a)
      for (size_t b = a + 1; b < w.camels.size(); ++b) {
        auto* wa = CamelWorld::Walk(w.camels[a]);
        auto* wb = CamelWorld::Walk(w.camels[b]);
        if (wa->MState == wb->MState) continue;
        // The two states are known to differ here, so one test settles which camel is on the way
        // back.
        const bool aBack = wa->MState == game::CamelMove::MoveState::Right;
        const Vec3 back = (aBack ? w.camels[a] : w.camels[b])->transform().position();
        const Vec3 on = (aBack ? w.camels[b] : w.camels[a])->transform().position();
        if (std::fabs(back.x - on.x) >= kWidth) continue;
        ++passing;
        ASSERT_LT(back.z, on.z) << "frame " << f << ": the camel walking back is drawn in front";
        ASSERT_NEAR(on.y, lineY(on.x), 0.01f) << "frame " << f << ": the other keeps to the walking line";
        ASSERT_NEAR(back.y, lineY(back.x) + kLane.x, 0.01f) << "frame " << f << ": a lane nearer";
      }
  }
  EXPECT_EQ(w.camels.size(), 5u);
  // passing grows by one for each pair on each frame, so 600 is ten seconds of one pair
  // overlapping. Without this floor the checks in the loop could pass by never being reached.
  EXPECT_GT(passing, 60 * 10) << "camels walking opposite ways met";
}

TEST(Camels, ACamelClimbsToTheHighPointThenWalksDownToTheEnd) {
  CamelWorld w;
  w.ins->Ins();
  auto* walk = CamelWorld::Walk(w.camels[0]);
  EXPECT_EQ(walk->MState, game::CamelMove::MoveState::Left);
  EXPECT_GE(walk->movetime, 15);
  EXPECT_LE(walk->movetime, 25);
  EXPECT_FLOAT_EQ(walk->Size, 0.5f);
  // movetime covers half a crossing, not all of it. The camel is at (4.5, -2.5) after t/2, at the
  // top (1, -1) after t, and at x = -3.5 after 1.5 t; the second half is 9 units against 7 in the
  // same time, so it walks down faster.
  const float t = walk->movetime;
  w.StepSeconds(t / 2);
  Vec3 p = w.camels[0]->transform().position();
  EXPECT_NEAR(p.x, (8 + 1) / 2.0f, 0.05f);
  EXPECT_NEAR(p.y, (-4 + -1) / 2.0f, 0.05f);
  w.StepSeconds(t / 2);
  p = w.camels[0]->transform().position();
  EXPECT_NEAR(p.x, 1, 0.05f);
  EXPECT_NEAR(p.y, -1, 0.05f);
  w.StepSeconds(t / 2);
  EXPECT_NEAR(w.camels[0]->transform().position().x, (1 - 8) / 2.0f, 0.05f);
}

TEST(Camels, AtEachEndTheCamelTurnsAroundWithItsOwnScale) {
  CamelWorld w;
  w.ins->Ins();
  GameObject* camel = w.camels[0];
  auto* walk = CamelWorld::Walk(camel);
  // Two movetimes make a full crossing and the 0.1 s carries it past the turn. The second wait
  // below reads movetime again, since the turn may have changed it.
  w.StepSeconds(2 * walk->movetime + 0.1);
  EXPECT_EQ(walk->MState, game::CamelMove::MoveState::Right);
  Vec3 s = camel->transform().localScale();
  EXPECT_FLOAT_EQ(s.x, -0.5f);
  EXPECT_FLOAT_EQ(s.y, 0.5f) << "the y scale becomes Size at the first turn";
  EXPECT_GE(walk->movetime, 15);
  EXPECT_LE(walk->movetime, 25);
  w.StepSeconds(2 * walk->movetime + 0.1);
  EXPECT_EQ(walk->MState, game::CamelMove::MoveState::Left);
  s = camel->transform().localScale();
  EXPECT_FLOAT_EQ(s.x, 0.5f);
  EXPECT_FLOAT_EQ(s.y, 0.5f);
}

TEST(Camels, AWalkCutShortNeverTurns) {
  CamelWorld w;
  w.ins->Ins();
  GameObject* camel = w.camels[0];
  auto* walk = CamelWorld::Walk(camel);
  // One and a half movetimes leave the camel on its way down. The 60 s that follow are longer than
  // the slowest crossing of 50 s, so a turn that did not depend on the walk being completed would
  // have come by then.
  w.StepSeconds(walk->movetime * 1.5f);
  w.engine.tweens().StopAll(*camel);
  w.StepSeconds(60);
  EXPECT_EQ(walk->MState, game::CamelMove::MoveState::Left);
  EXPECT_FLOAT_EQ(camel->transform().localScale().x, 0.5f);
}

TEST(Camels, AtTheEndOfTheGameEveryCamelFallsWhereItStandsForGood) {
  CamelWorld w;
  w.ins->Ins();
  w.StepSeconds(3);
  w.ins->Ins();
  w.StepSeconds(20);
  w.gm->GameFin = true;
  w.gm->NowGame = false;
  // The walk is removed and the animation switched within these two frames. Positions are recorded
  // only afterwards, so they can be compared exactly a minute later.
  w.Step(2);
  std::vector<Vec3> where;
  for (GameObject* c : w.camels) {
    EXPECT_EQ(CamelWorld::Walk(c), nullptr) << "the walk is removed";
    EXPECT_EQ(c->GetComponent<Animator>()->current()->name, "DedAnime");
    where.push_back(c->transform().position());
  }
  // a new game would reload the scene; even with GameFin cleared nothing walks again
  w.gm->GameFin = false;
  w.StepSeconds(60);
  for (size_t i = 0; i < w.camels.size(); ++i) {
    EXPECT_EQ(w.camels[i]->transform().position(), where[i]);
    EXPECT_TRUE(w.camels[i]->activeInHierarchy()) << "the camel stays on screen";
  }
}

TEST(Camels, APauseHaltsTheWalk) {
  CamelWorld w;
  w.ins->Ins();
  w.StepSeconds(2);
  const Vec3 before = w.camels[0]->transform().position();
  // Even the slowest climb, 7 units in 25 s, would cover 1.4 units in the five seconds below, so
  // an unpaused walk could not go unnoticed.
  w.engine.time().setTimeScale(0);
  w.StepSeconds(5);
  EXPECT_EQ(w.camels[0]->transform().position(), before);
}

}  // namespace
