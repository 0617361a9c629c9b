// What a newcomer's first games add: the hint under the countdown, the freeze and
// POISON word of a shot puffer, and the line that says why the game ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/templates.h"
#include "core/game_end.h"
#include "core/game_manager.h"
#include "core/records.h"
#include "effects/poison_stop.h"
#include "enemies/enemy_move.h"
#include "enemies/life_control.h"
#include "flow/first_games_hint.h"
#include "flow/game_over_reason.h"
#include "support/world.h"

using namespace platform;

namespace {

TEST(FirstGamesHint, ShownInTheFirstThreeGamesOnlyAndGoneOncePlayBegins) {
  struct Case {
    int begunBefore;
    bool shown;
    int begunAfter;
  };
  for (const Case c : {Case{0, true, 1}, Case{2, true, 3}, Case{3, false, 3}, Case{40, false, 40}}) {
    SCOPED_TRACE(c.begunBefore);
    testing_support::World w;
    auto& gm = w.AddGameManager();
    if (c.begunBefore > 0) w.engine.store().SetInt(game::records::GAMES_BEGUN, c.begunBefore);
    GameObject* lines = nullptr;
    w.engine.Build([&] {
      auto& hint = w.engine.CreateObject("FirstGamesHint");
      lines = &w.engine.CreateObject("HintLines", &hint);
      w.engine.CreateObject("Line", lines).AddComponent<SpriteRenderer>();
      hint.AddComponent<game::FirstGamesHint>().Line = Ref<GameObject>(*lines);
    });
    w.Step();
    EXPECT_EQ(lines->activeSelf(), c.shown);
    EXPECT_EQ(w.engine.store().GetInt(game::records::GAMES_BEGUN, 0), c.begunAfter);
    w.StepSeconds(2);  // the countdown: still there
    EXPECT_EQ(lines->activeSelf(), c.shown);
    gm.NowGame = true;
    w.StepSeconds(1);
    EXPECT_FALSE(lines->activeSelf()) << "faded once play began";
  }
}

TEST(PoisonStop, TheFieldStandsStillForAMomentOfRealTimeThenRunsOn) {
  for (bool pausedBefore : {false, true}) {
    SCOPED_TRACE(pausedBefore);
    testing_support::World w;
    auto& clock = w.engine.time();
    if (pausedBefore) clock.setTimeScale(0);
    GameObject* word = nullptr;
    w.engine.Build([&] {
      auto& effect = w.engine.CreateObject("PoisonEffect");
      word = &w.engine.CreateObject("PoisonWord", &effect);
      word->AddComponent<SpriteRenderer>();
      auto& stop = effect.AddComponent<game::PoisonStop>();
      stop.Word = Ref<GameObject>(*word);
      stop.FreezeSeconds = 0.7f;
    });
    w.Step();
    EXPECT_EQ(clock.timeScale(), 0);
    const double gameTime = clock.time();
    w.StepSeconds(0.5);
    EXPECT_EQ(clock.time(), gameTime) << "nothing moves meanwhile";
    EXPECT_NEAR(word->transform().localScale().x, 1.0f, 1e-4) << "the word stands at its size during the freeze";
    EXPECT_TRUE(w.engine.Find("PoisonTint")) << "the field is tinted";
    w.StepSeconds(0.4);
    // the clock runs again, unless it was stopped before (a pause is not undone)
    EXPECT_EQ(clock.timeScale(), pausedBefore ? 0 : 1);
  }
}

// An end as the game-over line would make it: play stops and the game is over.
struct StubEnd : game::GameEnd {
  QB_BEHAVIOUR(StubEnd)
  int finished = 0;
  void Finish() override {
    ++finished;
    auto gm = game::GameManager::Instance(engine());
    gm->NowGame = false;
    gm->GameFin = true;
  }
};

TEST(GameOverReason, SaysWhatEndedTheGameAsTheLifeDisplayOrTheClockRecordedIt) {
  enum Way { Poison, ThirdMiss, Clock, MissThenPoison, ClockThenMiss };
  struct Case {
    Way way;
    const char* shown;
    game::End recorded;
  };
  const Case cases[] = {
      {Poison, "poison", game::End::Poison},
      {ThirdMiss, "missed", game::End::ThirdMiss},
      {Clock, "time", game::End::Clock},
      // two ends in the frame the game ends: the weightier one is the reason
      {MissThenPoison, "poison", game::End::Poison},
      {ClockThenMiss, "missed", game::End::ThirdMiss},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    testing_support::World w;
    auto& gm = w.AddGameManager();
    w.AddAudioManager({"se_voice"});  // the shot puffer's voice
    game::GameOverReason* reason = nullptr;
    game::LifeControl* life = nullptr;
    StubEnd* end = nullptr;
    w.engine.Build([&] {
      auto& over = w.engine.CreateObject("GameOverText");
      auto& cover = over.AddComponent<SpriteRenderer>();
      cover.color = Color::White(0.5f);
      end = &over.AddComponent<StubEnd>();
      auto& line = w.engine.CreateObject("Reason", &over);
      reason = &over.AddComponent<game::GameOverReason>();
      reason->Line = Ref<SpriteRenderer>(line.AddComponent<SpriteRenderer>());
      reason->Cover = Ref<SpriteRenderer>(cover);
      reason->Poison = "poison";
      reason->Missed = "missed";
      reason->TimeUp = "time";
      life = &w.engine.CreateObject("LifeControl").AddComponent<game::LifeControl>();
      life->EndText = over;
    });
    gm.GameFin = true;  // left over from a game before this scene: nothing to say yet
    gm.EndReason = game::End::Poison;
    w.Step();
    EXPECT_TRUE(reason->Shown.empty());

    // a game starts as the countdown ends it: the reason of the one before is gone
    gm.GameFin = false;
    gm.EndReason = game::End::None;
    gm.NowGame = true;
    w.Step();
    auto misses = [&] {
      for (int i = 0; i < 3; ++i) life->CrossIns();
    };
    auto clock = [&] {
      gm.RecordEnd(game::End::Clock);  // as the clock does when it runs out
      end->Finish();
    };
    switch (c.way) {
      case Poison: life->Ded_Poizun(); break;
      case ThirdMiss: misses(); break;
      case Clock: clock(); break;
      case MissThenPoison: misses(), life->Ded_Poizun(); break;
      case ClockThenMiss: clock(), misses(); break;
    }
    EXPECT_EQ(gm.EndReason, c.recorded);
    w.Step();
    EXPECT_EQ(reason->Shown, c.shown);
    const PictureAsset* line = w.engine.assets().Find(reason->Line->picture);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), c.shown);
    EXPECT_FLOAT_EQ(reason->Line->color.a, 0.5f) << "it fades in with the picture";
  }
}

TEST(PufferFlight, APufferReleasedBesideAnyFishIsClearOfItWithinASecond) {
  testing_support::World w;
  content::GameTemplates t;
  float fishFastest = 0, fishWidest = 0, pufferSlowest = 0, pufferWidth = 0;
  w.engine.Build([&] {
    t = content::MakeGameTemplates(w.engine);
    for (const Prefab& kind : t.insects) {
      auto& fish = w.engine.Instantiate(kind);
      fishFastest = std::max(fishFastest, fish.GetComponent<game::EnemyMove>()->SPEED.max);
      fishWidest = std::max(fishWidest, fish.GetComponent<Collider2D>()->size.x);
    }
    auto& puffer = w.engine.Instantiate(t.mash);
    pufferSlowest = puffer.GetComponent<game::EnemyMove>()->SPEED.min;
    pufferWidth = puffer.GetComponent<Collider2D>()->size.x;
  });
  // the gap that opens in one second is more than both bodies side by side take up
  EXPECT_GT(pufferSlowest - fishFastest, (fishWidest + pufferWidth) / 2) << pufferSlowest << " vs " << fishFastest;
}

}  // namespace
