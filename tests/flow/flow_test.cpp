// The start countdown, the clocks and the game-over sequence, on a headless world.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/number_text.h"
#include "effects/fireworks.h"
#include "enemies/life_control.h"
#include "flow/game_over_text.h"
#include "flow/start_count.h"
#include "flow/tank_time_count.h"
#include "flow/time_counter.h"
#include "flow/timer_count_down.h"
#include "support/world.h"

using namespace platform;
using game::GameManager;

namespace {

using testing_support::Events;

// Base of the worlds below: a game manager and an audio manager whose clips are silent, so sounds
// can be started, stopped and faded without loading any sound file.
struct FlowWorld : testing_support::World {
  GameManager* gm = nullptr;
  game::AudioManager* audio = nullptr;

  FlowWorld() {
    gm = &AddGameManager();
    std::vector<const AudioClip*> se;
    // One second of silence each, 48000 samples at 48000 a second; the music below lasts ten,
    // longer than the fades that are tested.
    for (const char* n : {"Shot", "se_voice", "se_fireworks", "ambience"})
      se.push_back(engine.AddClip(AudioClip{n, std::vector<float>(48000, 0.f), 48000}));
    const AudioClip* music = engine.AddClip(AudioClip{"Game_BGM", std::vector<float>(480000, 0.f), 48000});
    engine.Build([&] {
      audio = &engine.CreateObject("AudioManager").AddComponent<game::AudioManager>();
      audio->SEList = se;
      audio->BGMList = {music};
    });
  }
};

// ---------------------------------------------------------------- start countdown

struct CountdownWorld : FlowWorld {
  game::StartCount* count = nullptr;
  GameObject* texts[2] = {};
  CountdownWorld() {
    // The manager starts with the leftovers of a finished game, so the tests can see the countdown
    // put them right: PlayState and NowGame by the first step, GameFin by the time play begins.
    gm->PlayState = game::State::RESULT;
    gm->NowGame = true;
    gm->GameFin = true;
    engine.Build([&] {
      auto& start = engine.CreateObject("Text_Start");
      count = &start.AddComponent<game::StartCount>();
      count->FirstSize = 1;
      count->Speed = 2;       // the first text grows in 0.5 s
      count->ColorSpeed = 2;  // and fades in 0.5 s
      for (int i = 0; i < 2; ++i) {
        texts[i] = &engine.CreateObject(i == 0 ? "Ready" : "Go", &start);
        texts[i]->AddComponent<SpriteRenderer>();
        count->StartText[i] = texts[i];
      }
    });
  }
  float scale(int i) const { return texts[i]->transform().localScale().x; }
  float alpha(int i) const { return texts[i]->GetComponent<SpriteRenderer>()->color.a; }
  // real seconds until play begins
  double RunToStart(double limit = 20) {
    double t = 0;
    // The limit ends the loop if Fin never comes, so a stuck countdown fails a check instead of
    // hanging the run.
    while (!count->Fin && t < limit) {
      Step();
      t += 1.0 / 60;
    }
    return t;
  }
};

// The waits below follow this schedule: about 1 s of standing still, 0.5 s of growing and 0.5 s of
// fading for the first text, then a third of a second for each with the second text at speed 3.
// Play therefore begins after about 2.7 s.
TEST(FlowCountdown, TwoTextsGrowAndFadeOneAfterTheOtherThenPlayBegins) {
  CountdownWorld w;
  w.Step();
  EXPECT_FALSE(w.gm->NowGame);
  EXPECT_EQ(w.gm->PlayState, game::State::GAME);
  EXPECT_FLOAT_EQ(w.scale(0), 0);
  EXPECT_FLOAT_EQ(w.texts[0]->transform().localScale().z, 1);
  w.StepSeconds(0.9);  // the opening second
  EXPECT_FLOAT_EQ(w.scale(0), 0);
  w.StepSeconds(0.35);
  EXPECT_GT(w.scale(0), 0.3f);
  EXPECT_LT(w.scale(0), 1);
  EXPECT_FLOAT_EQ(w.alpha(0), 1);
  w.StepSeconds(0.5);  // fading where it stands
  // Growth ends in the frame that reaches 1, so the size held can lie a little above it; the later
  // check compares with this stored value and not with 1.
  float held = w.scale(0);
  EXPECT_GE(held, 1);
  EXPECT_LT(w.alpha(0), 0.9f);
  w.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(w.scale(0), held);
  w.StepSeconds(0.4);
  EXPECT_FALSE(w.texts[0]->activeSelf());
  EXPECT_GT(w.scale(1), 0);  // the second one grows half as fast again
  EXPECT_FLOAT_EQ(w.count->Speed, 3);
  EXPECT_FALSE(w.gm->NowGame);
  w.StepSeconds(0.3);
  float growing = w.scale(1);
  EXPECT_GE(growing, 1);
  w.StepSeconds(0.1);
  EXPECT_GT(w.scale(1), growing);  // and keeps growing while it fades
  EXPECT_LT(w.alpha(1), 1);
  double rest = w.RunToStart();
  EXPECT_LT(rest, 0.4);
  EXPECT_TRUE(w.count->Fin);
  EXPECT_TRUE(w.gm->NowGame);
  EXPECT_FALSE(w.gm->GameFin);
  EXPECT_FALSE(w.texts[1]->activeSelf());
  // Raised by half after each of the two texts: 2 becomes 3, and 3 becomes 4.5.
  EXPECT_FLOAT_EQ(w.count->ColorSpeed, 2 * 1.5f * 1.5f);
  EXPECT_EQ(Events(w.trace, "game_start").size(), 1u);
}

TEST(FlowCountdown, APauseHoldsTheCountdownWhereverItIs) {
  double baseline;
  {
    // An undisturbed run supplies the length of the countdown, so the cases below need no fixed
    // number for it.
    CountdownWorld w;
    baseline = w.RunToStart();
  }
  struct Case {
    const char* name;
    double at;       // seconds into the countdown
    double hold;     // real seconds held
    bool stopClock;  // pause also stops the game clock; IsPlay alone holds the texts
  };
  const Case cases[] = {
      {"in the opening second, paused", 0.5, 3, true},
      {"while the first text fades, paused", 1.7, 2, true},
      {"while the first text fades, IsPlay alone", 1.7, 1, false},
      {"while the second text grows, IsPlay alone", 2.1, 1, false},
  };
  for (const Case& c : cases) {
    CountdownWorld w;
    w.StepSeconds(c.at);
    // Whichever text is moving at the moment of the hold, its size must not change by a single
    // step while IsPlay is false.
    float scale0 = w.scale(0), scale1 = w.scale(1), alpha0 = w.alpha(0);
    w.count->IsPlay = false;
    if (c.stopClock) w.engine.time().setTimeScale(0);
    w.StepSeconds(c.hold);
    EXPECT_FALSE(w.gm->NowGame) << c.name;
    EXPECT_FLOAT_EQ(w.scale(0), scale0) << c.name;
    EXPECT_FLOAT_EQ(w.scale(1), scale1) << c.name;
    EXPECT_FLOAT_EQ(w.alpha(0), alpha0) << c.name;
    w.count->IsPlay = true;
    w.engine.time().setTimeScale(1);
    double total = c.at + c.hold + w.RunToStart();
    // Holding must add exactly its own length. Held for 2 s at 1.7 s, play has to begin at the
    // baseline plus 2. The 2.5 frames of tolerance cover the rounding of each stretch to whole
    // frames.
    EXPECT_NEAR(total, baseline + c.hold, 2.5 / 60) << c.name;
  }
}

// ---------------------------------------------------------------- clocks

struct GameOverWorld : FlowWorld {
  game::GameOverText* over = nullptr;
  GameObject* result = nullptr;
  game::FireworksEffectsManager* fireworks = nullptr;
  GameOverWorld() {
    gm->TimeOfDaySteps = 2;  // two times of day reached: there are fireworks
    engine.Build([&] {
      // Left active here; the first step is expected to hide it until the game-over sequence shows
      // it.
      result = &engine.CreateObject("Result");
      auto& fw = engine.CreateObject("Fireworks");
      fireworks = &fw.AddComponent<game::FireworksEffectsManager>();
      // An empty rocket will do, because the tests look only at mEffectFlg.
      fireworks->mFireworksEffectsPref = Prefab("Rocket", [](GameObject&) {});
      auto& text = engine.CreateObject("GameOverText");
      text.transform().setLocalPosition({0, 7, 0});
      text.AddComponent<SpriteRenderer>();
      over = &text.AddComponent<game::GameOverText>();
      over->Result = result;
      over->FireEffect = fireworks;
    });
  }
};

// Extends GameOverWorld because the clock ends the game through its Ent, and the test then follows
// the same sequence to the result.
struct ClockWorld : GameOverWorld {
  game::TimeCounter* clock = nullptr;
  UIImage* ones = nullptr;
  UIImage* tens = nullptr;
  std::vector<Picture> digits;
  explicit ClockWorld(float seconds) {
    // The order matters: the index in digits is the number the picture stands for, as the checks
    // on digits[2] and digits[9] assume.
    for (const char* n : {"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9"})
      digits.push_back(engine.assets().Svg(n));
    engine.Build([&] {
      auto& o = engine.CreateObject("TimeCounter");
      auto& first = engine.CreateObject("Ones", &o);
      // Placed off centre so that the move to x = 0, made once a single digit is left, can be
      // seen.
      first.transform().setLocalPosition({40, 0, 0});
      ones = &first.AddComponent<UIImage>();
      tens = &engine.CreateObject("Tens", &o).AddComponent<UIImage>();
      clock = &o.AddComponent<game::TimeCounter>();
      clock->Ent = over;
      // Ones come first, then tens.
      clock->CountObj = {ones, tens};
      clock->NumberSp = digits;
      clock->FirstNum = first;
      clock->Timer = seconds;
    });
  }
};

TEST(FlowClock, GameClockShowsTwoDigitsThenOneCentredAndEndsTheGameAtZero) {
  ClockWorld w(12.5f);
  // The clock's object is removed when the time is up, so it and the digit are followed through
  // Refs instead of raw pointers.
  Ref<GameObject> clockObject(w.clock->gameObject());
  Ref<GameObject> first(w.ones->gameObject());
  w.Step(30);  // the countdown: hidden, not counting
  EXPECT_FLOAT_EQ(w.ones->color.a, 0);
  EXPECT_FLOAT_EQ(w.tens->color.a, 0);
  EXPECT_FLOAT_EQ(w.clock->Timer, 12.5f);

  w.gm->NowGame = true;
  w.Step();
  EXPECT_TRUE(w.clock->IsDis);
  EXPECT_EQ(w.ones->color, Color::White(1));
  EXPECT_EQ(w.tens->color, Color::White(1));
  // With about 12.5 s left the digits are 2 and 1. The fraction is cut off and not rounded, which
  // is also why 9.98 shows a 9 further down.
  EXPECT_EQ(w.ones->picture, w.digits[2]);
  EXPECT_EQ(w.tens->picture, w.digits[1]);

  w.StepSeconds(2.49);  // 10.01 left
  EXPECT_EQ(w.ones->picture, w.digits[0]);
  EXPECT_EQ(w.tens->picture, w.digits[1]);
  EXPECT_FLOAT_EQ(first->transform().localPosition().x, 40);
  w.StepSeconds(0.03);  // 9.98 left
  EXPECT_EQ(w.ones->picture, w.digits[9]);
  EXPECT_FLOAT_EQ(w.tens->color.a, 0);
  EXPECT_EQ(first->transform().localPosition(), (Vec3{0, 0, 0}));

  long lastFrame = 0;
  int frames = 0;
  Ref<UIImage> ones(w.ones);
  Picture lastShown = nullptr;  // the digit images go with the clock's object
  while (clockObject && frames < 1000) {
    // The number of the frame that the next Step will run. When the loop ends it names the frame
    // in which the clock vanished, and the game_over event has to carry the same one.
    lastFrame = w.engine.time().frameCount() + 1;
    w.Step();
    if (ones) lastShown = ones->picture;
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, 9.98, 2.0 / 60);
  EXPECT_EQ(lastShown, w.digits[0]);  // 0 in the frame it ends
  auto over = Events(w.trace, "game_over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["frame"], lastFrame);
  EXPECT_FALSE(w.gm->NowGame);
  EXPECT_TRUE(w.gm->GameFin);
  w.StepSeconds(1.6);  // the same sequence as any other end
  EXPECT_TRUE(w.result->activeSelf());
}

TEST(FlowClock, GameClockStandsStillWhenTheGameEndsAnotherWay) {
  ClockWorld w(12.5f);
  w.gm->NowGame = true;
  w.StepSeconds(2);
  w.over->Finish();
  float left = w.clock->Timer;
  // At most 10.5 s were left on the clock, so one that went on counting would reach zero in these
  // 15 s and add a second game_over event.
  w.StepSeconds(15);
  EXPECT_FLOAT_EQ(w.clock->Timer, left);
  EXPECT_EQ(Events(w.trace, "game_over").size(), 1u);
}

TEST(FlowClock, ElapsedTimeReadsMinutesAndSecondsAndStopsAtAHundredMinutes) {
  FlowWorld w;
  game::Tank_TimeCount* clock = nullptr;
  std::array<UIText*, 4> texts{};
  w.engine.Build([&] {
    auto& o = w.engine.CreateObject("TimePlate");
    clock = &o.AddComponent<game::Tank_TimeCount>();
    // Least significant first: 75 s is 01:15 and reads 5, 1, 1, 0.
    const char* names[] = {"s1", "s10", "m1", "m10"};
    for (int i = 0; i < 4; ++i) {
      texts[i] = &w.engine.CreateObject(names[i], &o).AddComponent<UIText>("-", 40);
      clock->MyText[i] = texts[i];
    }
  });
  auto read = [&] {
    std::vector<std::string> out;
    for (auto* t : texts) out.push_back(t->text);
    return out;
  };
  w.Step(30);
  EXPECT_EQ(read(), (std::vector<std::string>{"0", "0", "0", "0"}));
  EXPECT_FLOAT_EQ(clock->TimeCount, 0);  // nothing counts before play

  w.gm->NowGame = true;
  w.StepSeconds(75.4);
  EXPECT_NEAR(clock->TimeCount, 75.4, 0.02);
  EXPECT_EQ(read(), (std::vector<std::string>{"5", "1", "1", "0"}));  // 01:15

  // Three frames (0.05 s) short of 6000 s, or a hundred minutes. Floats of this size are about
  // 0.0005 apart, so steps of 1/60 still register.
  clock->TimeCount = 5999.95f;
  Ref<game::Tank_TimeCount> alive(clock);
  float stopped = 0;
  for (int i = 0; i < 10; ++i) {
    // Keeps the last value seen before the component goes, since it cannot be read afterwards.
    if (alive) stopped = alive->TimeCount;
    w.Step();
  }
  // At 6000 s the minutes are 100, and the last text shows 100 / 10 = 10 in place of a single
  // digit.
  EXPECT_EQ(read(), (std::vector<std::string>{"0", "0", "0", "10"}));
  // The value was read before the final step, so one frame is added to reach the limit.
  EXPECT_GE(stopped + 1.0f / 60, 6000);
  EXPECT_EQ(w.engine.FindObjectOfType<game::Tank_TimeCount>(), nullptr);
}

// The edges are zero, which has to give one digit and not an empty text, and the smallest long
// long, whose positive counterpart does not fit the type, so it cannot simply be negated and
// written with a minus sign.
TEST(FlowClock, NumbersAreWrittenInPlainDecimalDigits) {
  struct Case {
    long long n;
    const char* want;
  } cases[] = {
      {0, "0"}, {7, "7"}, {10, "10"}, {-5, "-5"}, {99999999, "99999999"}, {1234567890123LL, "1234567890123"},
      {std::numeric_limits<long long>::max(), "9223372036854775807"},
      {std::numeric_limits<long long>::min(), "-9223372036854775808"},
  };
  UIText text;
  for (const Case& c : cases) {
    game::WriteNumber(text, c.n);
    EXPECT_EQ(text.text, c.want) << c.n;
  }
}

TEST(FlowClock, ThirtySecondClockCountsDownThenShowsTheFinishAndStopsPlay) {
  FlowWorld w;
  game::TimerCountDown* clock = nullptr;
  GameObject* frame = nullptr;
  UIImage* gauge = nullptr;
  UIImage* finish = nullptr;
  UIText* number = nullptr;
  w.engine.Build([&] {
    auto& o = w.engine.CreateObject("TimerCountDown");
    frame = &w.engine.CreateObject("Frame", &o);
    gauge = &frame->AddComponent<UIImage>();
    auto& timer = w.engine.CreateObject("Timer", &o);
    number = &timer.AddComponent<UIText>("-", 40);
    auto& fin = w.engine.CreateObject("Fin", &o);
    finish = &fin.AddComponent<UIImage>();
    clock = &o.AddComponent<game::TimerCountDown>();
    clock->Frame = frame;
    clock->Timer = timer;
    clock->Fin = fin;
  });
  Ref<game::TimerCountDown> alive(clock);
  w.Step();
  EXPECT_EQ(number->text, "30");
  EXPECT_FLOAT_EQ(finish->color.a, 0);

  w.gm->NowGame = true;
  // the numbers run 30 down to 1, one second each, with the gauge draining
  std::vector<std::pair<std::string, int>> runs;
  float lowest = 1;
  int frames = 0;
  // Forty seconds is the ceiling for a clock of thirty, so a clock that never finishes still
  // leaves the loop.
  while (frame->activeSelf() && frames < 40 * 60) {
    w.Step();
    ++frames;
    // A new entry begins when the text changes, otherwise the last entry's frame count grows: "30"
    // shown for 60 frames gives {"30", 60}.
    if (runs.empty() || runs.back().first != number->text) runs.push_back({number->text, 0});
    ++runs.back().second;
    lowest = std::min(lowest, gauge->fillAmount);
  }
  ASSERT_EQ(runs.size(), 30u);
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].first, std::to_string(30 - static_cast<int>(i)));
    // The last run, "1", is not timed, because it ends with the frame being hidden and not with a
    // new number.
    if (i + 1 < runs.size()) {
      EXPECT_NEAR(runs[i].second / 60.0, 1.0, 2.5 / 60) << runs[i].first;
    }
  }
  EXPECT_LE(lowest, 0);
  EXPECT_TRUE(w.gm->NowGame);

  // the finish picture fades in over about a second, and play stops a second later
  w.StepSeconds(0.5);
  EXPECT_GT(finish->color.a, 0.4f);
  EXPECT_LT(finish->color.a, 0.6f);
  EXPECT_TRUE(w.gm->NowGame);
  int more = 0;
  while (w.gm->NowGame && more < 5 * 60) {
    w.Step();
    ++more;
  }
  // A second of fading in and a second of waiting make 2 s, of which 0.5 s has already passed
  // above.
  EXPECT_NEAR(more / 60.0, 1.5, 3.0 / 60);
  EXPECT_FLOAT_EQ(finish->color.a, 0);
  EXPECT_FALSE(alive);
  // The text stays at 1: the clock goes on to the finish picture without ever writing a 0.
  EXPECT_EQ(number->text, "1");
  EXPECT_TRUE(Events(w.trace, "game_over").empty());  // no game-over sequence
}

// ---------------------------------------------------------------- game over

TEST(FlowGameOver, FinishStopsPlayDropsTheTextAndShowsTheResultLater) {
  GameOverWorld w;
  w.audio->PlayBGM("Game_BGM");
  w.Step();
  Ref<GameObject> text(w.over->gameObject());
  EXPECT_FALSE(w.result->activeSelf());
  EXPECT_FLOAT_EQ(text->transform().localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(w.over->MainSprite->color.a, 0);

  w.gm->NowGame = true;
  // Gives Finish an effect to silence while the music is playing.
  w.audio->PlaySE("Shot");
  w.over->Finish();
  EXPECT_FALSE(w.gm->NowGame);
  EXPECT_TRUE(w.gm->GameFin);
  EXPECT_EQ(Events(w.trace, "sound_stop").size(), 1u);  // every effect stops at once

  // The lowest point of the whole drop is kept, because the height at the end would not reveal a
  // dip below the line on the way.
  float lowest = 7;
  for (int i = 0; i < 30; ++i) {  // the 0.5 s drop
    w.Step();
    lowest = std::min(lowest, text->transform().position().y);
  }
  EXPECT_FLOAT_EQ(text->transform().position().y, 0);
  EXPECT_GE(lowest, 0);  // it bounces on the line, never through it
  EXPECT_LT(w.audio->bgmSource->volume(), 0.6f);  // the music fades
  EXPECT_FALSE(w.result->activeSelf());

  // This brings the time since Finish to 1.05 s, just past the second that both the text's fade-in
  // and the music's fade-out are allowed.
  w.StepSeconds(0.55);
  EXPECT_GT(w.over->Alphe, 1);  // opaque after about a second
  EXPECT_EQ(w.audio->bgmSource->clip, nullptr);
  // the sea has come up as the music went: the result is not silent
  EXPECT_TRUE(w.audio->ambienceSource->isPlaying());
  EXPECT_GT(w.audio->ambienceSource->volume(), 0.95f);

  while (!w.result->activeSelf() && w.engine.time().time() < 5) w.Step();
  auto over = Events(w.trace, "game_over");
  auto result = Events(w.trace, "result");
  ASSERT_EQ(over.size(), 1u);
  ASSERT_EQ(result.size(), 1u);
  // Measured between the two trace events, so the steps taken by the loop do not matter; the
  // tolerance is one and a half frames.
  EXPECT_NEAR(result[0]["t"].get<double>() - over[0]["t"].get<double>(), 1.5, 1.5 / 60);
  EXPECT_TRUE(w.fireworks->mEffectFlg);
  EXPECT_FALSE(text);
}

TEST(FlowGameOver, ASecondFinishWhileTheTextStandsKeepsTheFirstResultTime) {
  GameOverWorld w;
  w.Step();
  Ref<GameObject> text(w.over->gameObject());
  w.over->Finish();
  w.StepSeconds(0.7);
  w.over->Finish();
  w.StepSeconds(3);
  auto over = Events(w.trace, "game_over");
  auto result = Events(w.trace, "result");
  ASSERT_EQ(over.size(), 2u);
  ASSERT_EQ(result.size(), 1u);
  // The second Finish at 0.7 s is logged, hence two game_over events, but it must not restart the
  // wait: the result is due at 1.5 s, not at 0.7 + 1.5 = 2.2 s.
  EXPECT_NEAR(result[0]["t"].get<double>() - over[0]["t"].get<double>(), 1.5, 1.5 / 60);
  EXPECT_FALSE(text);
  EXPECT_TRUE(w.result->activeSelf());
  EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

TEST(FlowGameOver, ALateFinishAfterTheTextHasGoneChangesNothing) {
  GameOverWorld w;
  game::LifeControl* life = nullptr;
  w.engine.Build([&] {
    life = &w.engine.CreateObject("LifeControl").AddComponent<game::LifeControl>();
    // LifeControl reaches the game-over sequence through this object, so once the text is
    // destroyed the reference leads nowhere.
    life->EndText = w.over->gameObject();
  });
  Ref<game::GameOverText> over(w.over);
  w.Step();
  life->Ded_Poizun();  // the poison enemy shot: the game ends
  // Longer than the 1.5 s to the result, so the text has already been removed.
  w.StepSeconds(2);
  ASSERT_FALSE(over);
  ASSERT_TRUE(w.result->activeSelf());

  // a bullet still in flight shoots another poison enemy
  w.gm->PlayState = game::State::RESULT;
  life->Ded_Poizun();
  // Using the emptied Ref throws, which proves the text is gone, whereas the Ded_Poizun call just
  // before has to return normally and leave the state as it is.
  EXPECT_THROW(over->Finish(), EmptyReference);
  w.StepSeconds(2);
  EXPECT_EQ(Events(w.trace, "game_over").size(), 1u);
  EXPECT_EQ(Events(w.trace, "result").size(), 1u);
  EXPECT_TRUE(w.result->activeSelf());
  EXPECT_TRUE(w.gm->GameFin);
  EXPECT_FALSE(w.gm->NowGame);
  EXPECT_EQ(w.gm->PlayState, game::State::RESULT);
}

TEST(FlowGameOver, FireworksThatFailToStartStillTakeTheTextAwayAndTheResultShowsOnce) {
  for (bool noManager : {true, false}) {
    SCOPED_TRACE(noManager ? "no fireworks" : "fireworks gone before the result");
    GameOverWorld w;
    w.ExpectErrors("FireEffect");
    // Two ways for the reference to fail: never filled in, or pointing at an object destroyed
    // before the result is due.
    if (noManager) w.over->FireEffect.Reset();
    else w.engine.Destroy(w.fireworks->gameObject());
    game::LifeControl* life = nullptr;
    w.engine.Build([&] {
      life = &w.engine.CreateObject("LifeControl").AddComponent<game::LifeControl>();
      life->EndText = w.over->gameObject();
    });
    Ref<GameObject> text(w.over->gameObject());
    w.Step();
    life->Ded_Poizun();
    w.StepSeconds(2);
    // The result and the removal of the text both have to survive the failed start of the
    // fireworks. If the text stayed behind, the late Ded_Poizun below could begin the end a second
    // time, which the event counts would show.
    EXPECT_TRUE(w.result->activeSelf());
    EXPECT_FALSE(text) << "the game-over text goes with the result";
    EXPECT_FALSE(w.errors.empty()) << "the failure is logged";
    life->Ded_Poizun();  // a late drop meets another poison enemy
    w.StepSeconds(2);
    EXPECT_EQ(Events(w.trace, "result").size(), 1u);
    EXPECT_EQ(Events(w.trace, "game_over").size(), 1u);
  }
}

TEST(FlowGameOver, LivesWithoutAGameOverTextSayWhatIsMissingAndCountOn) {
  FlowWorld w;
  w.ExpectErrors("EndText");
  game::LifeControl* life = nullptr;
  std::array<GameObject*, 3> crosses{};
  w.engine.Build([&] {
    life = &w.engine.CreateObject("LifeControl").AddComponent<game::LifeControl>();
    for (int i = 0; i < 3; ++i) {
      crosses[i] = &w.engine.CreateObject("Cross");
      life->Cross[i] = crosses[i];
    }
  });
  // The lack is reported as soon as the world is built, before any step or lost life.
  EXPECT_TRUE(w.ErrorsHave("EndText")) << (w.errors.empty() ? "" : w.errors.front());
  EXPECT_FALSE(crosses[0]->activeSelf()) << "the crosses are hidden all the same";
  // Emptied so that the last check can be met only by an error raised during the three misses.
  w.errors.clear();
  // The third miss is the one that would end the game, so the count reaching 3 shows that the
  // missing text does not stop it.
  for (int i = 0; i < 3; ++i) life->CrossIns();
  for (auto* c : crosses) EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(life->Num, 3);
  EXPECT_TRUE(w.ErrorsHave("EndText"));
}

TEST(FlowGameOver, FlashPanelFlashesInAndOutOnceThenGoes) {
  FlowWorld w;
  SpriteRenderer* sprite = nullptr;
  w.engine.Build([&] {
    auto& o = w.engine.CreateObject("Flash");
    sprite = &o.AddComponent<SpriteRenderer>();
    sprite->color = Color{0.2f, 0.4f, 0.6f, 1};
    o.AddComponent<game::FlashPanel>().FlashSpeed = 9;  // its own pace wins
  });
  Ref<GameObject> flash(sprite->gameObject());
  w.Step();
  EXPECT_EQ(flash->GetComponent<game::FlashPanel>()->FlashSpeed, 2);
  float peak = 0;
  // Starts at 1 for the step already taken above.
  int frames = 1;
  while (flash && frames < 200) {
    // Read before the step, because the sprite goes with its object and the pointer is of no use
    // after that.
    peak = std::max(peak, sprite->color.a);
    w.Step();
    ++frames;
  }
  EXPECT_FALSE(flash);
  EXPECT_GE(peak, 1);
  // At speed 2 the opacity takes half a second up to 1 and half a second back, so 1 s in all.
  EXPECT_NEAR(frames / 60.0, 1.0, 3.0 / 60);
}

}  // namespace
