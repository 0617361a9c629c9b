// The pause menu: the stopped clock, resume, retry, the title, the back key, its buttons
// by key and the sound toggle.
#include <gtest/gtest.h>

#include "core/records.h"
#include "flow/game_over_text.h"
#include "flow/start_count.h"
#include "menus/help_panel.h"
#include "menu_world.h"

using namespace platform;
using menus_testing::MenuWorld;

// Drives the pause menu of a real GameScene by taps, keys and window events, then checks the play
// state, the clock scale, the recorded trace and the stored volumes. Each case builds its own
// MenuWorld, so the trace counts are totals for that world, its opening scene load included. Tests
// that need running play call StartPlaying first; the first test leaves that out so that it pauses
// inside the countdown. Order matters throughout: fades, help and the game-over sequence need time
// stepped before their end state can be read.
TEST(Pause, PausingStopsTheClockAndTheCountdownAndResumeGoesOn) {
  MenuWorld w("GameScene");
  w.StepSeconds(0.5);
  w.Tap("Button_Pause");
  auto& count = *w.engine.Find("Text_Start")->GetComponent<game::StartCount>();
  EXPECT_FALSE(count.IsPlay);
  EXPECT_EQ(w.engine.time().timeScale(), 0);
  EXPECT_EQ(w.gm().PlayState, game::State::PAUSE);
  EXPECT_TRUE(w.gm().ScreenOn);
  ASSERT_NE(w.engine.Find("Pose"), nullptr);
  // Longer than the 3.5 seconds that finish the countdown after resuming, so a count that ran on
  // through the pause would have ended here.
  w.StepSeconds(5);
  EXPECT_FALSE(count.Fin);
  w.Tap("Button_Resume");
  EXPECT_EQ(w.engine.Find("Pose"), nullptr);
  EXPECT_FALSE(w.gm().NowGame) << "the countdown starts play itself";
  w.StepSeconds(3.5);
  EXPECT_TRUE(count.Fin);
  EXPECT_TRUE(w.gm().NowGame);
  EXPECT_EQ(w.Count("pause"), 1u);
  EXPECT_EQ(w.Count("resume"), 1u);
}

TEST(Pause, ResumePlaysTheUfoSoundsAgain) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  w.Tap("Button_Pause");
  // The flag is raised by hand once the menu is up, and the trace is cleared after it, so the list
  // below holds just what the resume tap plays: the UFO sound first, then the button's touch.
  w.gm().UFOSEFlag = true;
  w.trace.clear();
  w.Tap("Button_Resume");
  std::vector<std::string> names;
  for (auto& e : w.TraceEvents("sound")) names.push_back(e["name"]);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "UFO");
  EXPECT_EQ(names[1], "touch");
}

TEST(Pause, RetryFromPauseReloadsAtOnceAndFromTheResultFades) {
  {
    MenuWorld w("GameScene");
    w.StartPlaying();
    w.Tap("Button_Pause");
    w.Tap("Button_Retry");
    w.Step();
    EXPECT_EQ(w.Count("transition"), 0u);
    // One load for the scene the world opened with and one for the retry, which is done by the
    // next step with no fade in between.
    EXPECT_EQ(w.Count("scene"), 2u);
    EXPECT_EQ(w.engine.time().timeScale(), 1);
    EXPECT_FALSE(w.gm().ScreenOn);
  }
  {
    MenuWorld w("GameScene");
    w.StartPlaying();
    w.engine.FindObjectOfType<game::GameOverText>()->Finish();
    w.StepSeconds(6);
    ASSERT_EQ(w.gm().PlayState, game::State::RESULT);
    w.Tap("RetryButton");
    w.Tap("MenuButton");  // refused: a fade runs
    // The finished flag is already down while the fade still runs, so it is the press that clears
    // it and not the reload.
    EXPECT_FALSE(w.gm().GameFin);
    auto fades = w.TraceEvents("transition");
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0]["scene"], "GameScene");
    // Two taps but one touch: a refused button makes no sound either.
    EXPECT_EQ(w.Touches(), 1u);
    w.StepSeconds(1);
    EXPECT_EQ(w.Count("scene"), 2u);
  }
}

TEST(Pause, TheBackKeyActsByPlayState) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  w.Key("back");
  EXPECT_EQ(w.gm().PlayState, game::State::PAUSE);
  w.Key("back");
  EXPECT_EQ(w.gm().PlayState, game::State::GAME);
  EXPECT_TRUE(w.gm().NowGame);
  w.Tap("Button_Pause");
  w.Tap("Button_PoseHelp");
  EXPECT_EQ(w.gm().PlayState, game::State::HELP);
  w.Tap("Button_Resume");  // help is over the menu: refused
  EXPECT_EQ(w.gm().PlayState, game::State::HELP);
  // Lets the panel finish growing, since it takes no key before that. It moves in real time, so
  // the paused clock does not hold it.
  w.StepSeconds(1.2);
  w.Key("back");
  EXPECT_EQ(w.gm().PlayState, game::State::PAUSE);
  // The state went back to PAUSE at the key press, but IsDisplay falls only when the shrink has
  // ended.
  w.StepSeconds(1.2);
  EXPECT_FALSE(w.engine.FindObjectOfType<game::HelpPanel>()->IsDisplay);
  w.Key("back");
  EXPECT_EQ(w.gm().PlayState, game::State::GAME);

  // the game-over sequence: the key does nothing until the result stands
  w.engine.FindObjectOfType<game::GameOverText>()->Finish();
  w.Step();
  size_t sounds = w.Touches();
  w.Key("back");
  // The two are the first back key and the tap on Button_Pause. Coming back from help to PAUSE
  // records no pause of its own.
  EXPECT_EQ(w.Count("pause"), 2u) << "no pause after the end";
  EXPECT_EQ(w.Touches(), sounds);
  w.StepSeconds(6);
  ASSERT_EQ(w.gm().PlayState, game::State::RESULT);
  // Set by hand to show that leaving from the result clears it.
  w.gm().UFOSEFlag = true;
  w.Key("back");
  EXPECT_FALSE(w.gm().UFOSEFlag);
  w.StepSeconds(0.6);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
}

TEST(PauseKeys, EachButtonOfThePauseMenuIsReachedAndPressedByKeys) {
  struct Case {
    std::vector<const char*> keys;
    // Help and sound share the bottom row, and the ends do not wrap. With four downs, the third
    // reaches help, the fourth stays in that row and right crosses to sound. In the last case
    // three ups climb from the bottom row to resume, the fourth stays there, and left changes
    // nothing.
    const char* what;
  } cases[] = {{{}, "resume"},
               {{"down"}, "retry"},
               {{"down", "down"}, "title"},
               {{"down", "down", "down"}, "help"},
               {{"down", "down", "down", "down", "right"}, "sound"},
               {{"down", "down", "down", "right", "up", "down", "right", "left"}, "help"},
               {{"down", "down", "down", "right", "up", "up", "up", "up", "left"}, "resume"}};
  for (auto& c : cases) {
    MenuWorld w("GameScene");
    w.StartPlaying();
    w.Key("back");
    ASSERT_EQ(w.gm().PlayState, game::State::PAUSE);
    w.Step();  // the mark shows from the menu's first frame
    EXPECT_EQ(w.Marked("Pose"), 0) << "RESUME first";
    for (const char* k : c.keys) w.Key(k);
    // Taken just before Return, because opening the menu and moving through it may have added to
    // these totals.
    size_t shots = w.Count("shot"), scenes = w.Count("scene"), touches = w.Touches();
    w.Key("return");
    // A std::string, so that the comparisons below test the text; == on two const char* would
    // compare addresses.
    std::string what = c.what;
    EXPECT_EQ(w.Touches(), touches + 1) << what;
    EXPECT_EQ(w.Count("shot"), shots) << what << ": Return is a fire key, but not for the press that leaves the menu";
    w.Step();
    if (what == "resume") {
      EXPECT_EQ(w.gm().PlayState, game::State::GAME);
      EXPECT_TRUE(w.gm().NowGame);
    } else if (what == "retry") {
      EXPECT_EQ(w.Count("scene"), scenes + 1);
      EXPECT_EQ(w.Count("transition"), 0u);
    } else if (what == "title") {
      ASSERT_EQ(w.Count("transition"), 1u);
      EXPECT_EQ(w.TraceEvents("transition")[0]["scene"], "TitleScene");
    } else if (what == "help") {
      EXPECT_EQ(w.gm().PlayState, game::State::HELP);
    } else {
      // The fallback of -1 tells a key that was never written from a stored 0.
      EXPECT_EQ(w.engine.store().GetFloat(game::records::BGM_VOLUME_KEY, -1), 0);
      w.StepSeconds(0.3);
      EXPECT_EQ(w.engine.Find("Button_Sound")->GetComponent<UIImage>()->picture, w.engine.assets().Svg("sound_off_button"))
          << "the press is let go onto the new face";
    }
  }
}

TEST(PauseKeys, HelpTakesReturnForItsPagesOnceOpenAndTheMenuGetsItBackAfter) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  w.Key("back");
  // RESUME is 0, so three downs put the focus on 3, the help button.
  for (int i = 0; i < 3; ++i) w.Key("down");
  w.Key("return");
  auto* help = w.engine.FindObjectOfType<game::HelpPanel>();
  auto* counter = w.engine.Find("PageNum")->GetComponent<UIText>();
  ASSERT_TRUE(help->IsDisplay);
  w.Step();
  EXPECT_EQ(w.Marked("Pose"), -1) << "the menu's mark goes while help is up";
  w.Key("return");
  EXPECT_EQ(counter->text, "1/2") << "still growing: the key waits";
  w.StepSeconds(1.2);
  EXPECT_EQ(w.Marked("HelpPanel"), 0);
  w.Key("return");
  EXPECT_EQ(counter->text, "2/2");
  size_t touches = w.Touches();
  w.Key("return");
  EXPECT_EQ(w.Touches(), touches + 2) << "the last page closes, as its button does";
  // The menu's focus is still on help, so if it took this key the state would turn to HELP again.
  w.Key("return");
  EXPECT_EQ(w.gm().PlayState, game::State::PAUSE) << "shrinking: the menu waits too";
  w.StepSeconds(1.2);
  EXPECT_FALSE(help->IsDisplay);
  EXPECT_EQ(w.Marked("Pose"), 3) << "the focus stayed on the help button";
  w.Key("up");
  w.Key("up");
  w.Key("up");
  w.Key("return");
  EXPECT_EQ(w.gm().PlayState, game::State::GAME);
  w.Key("back");
  w.Step();
  EXPECT_EQ(w.Marked("Pose"), 0) << "a new pause starts on RESUME";
}

TEST(Pause, TheTitleButtonFadesWithTheClockRunning) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  w.Tap("Button_Pause");
  w.Tap("Button_Title");
  // Read straight after the tap: the button itself sets the clock going, without waiting for the
  // title to load.
  EXPECT_EQ(w.engine.time().timeScale(), 1);
  w.StepSeconds(0.6);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
}

TEST(SoundToggle, StoredValuesAndTheFirstPressWithTheKeyAtZero) {
  {
    MenuWorld w("GameScene");
    // no stored value: sound on, written to both keys as the toggle starts
    EXPECT_EQ(w.engine.store().GetFloat(game::records::BGM_VOLUME_KEY, -1), 1);
    EXPECT_EQ(w.engine.store().GetFloat(game::records::SE_VOLUME_KEY, -1), 1);
  }
  // Starts on the title so that the zero is stored before GameScene's toggle starts and reads it.
  MenuWorld w("TitleScene");
  w.engine.store().SetFloat(game::records::BGM_VOLUME_KEY, 0);
  w.engine.LoadScene("GameScene");
  w.Step();
  w.Step();
  w.Tap("Button_Pause");
  auto* toggle = w.engine.Find("Button_Sound");
  ASSERT_NE(toggle, nullptr);
  // Only the BGM key was set to 0, and that alone gives the off picture. The presses below write
  // both keys together, first to 1 and then to 0.
  EXPECT_EQ(toggle->GetComponent<UIImage>()->picture, w.engine.assets().Svg("sound_off_button"));
  size_t before = w.Touches();
  w.Tap("Button_Sound");
  EXPECT_EQ(w.engine.store().GetFloat(game::records::BGM_VOLUME_KEY, -1), 1);
  EXPECT_EQ(w.engine.store().GetFloat(game::records::SE_VOLUME_KEY, -1), 1);
  EXPECT_EQ(toggle->GetComponent<UIImage>()->picture, w.engine.assets().Svg("sound_on_button"));
  EXPECT_EQ(w.Touches(), before + 1);
  w.Tap("Button_Sound");
  EXPECT_EQ(w.engine.store().GetFloat(game::records::BGM_VOLUME_KEY, -1), 0);
  EXPECT_EQ(w.engine.store().GetFloat(game::records::SE_VOLUME_KEY, -1), 0);
}

TEST(Pause, LosingTheWindowPausesAsTheButtonDoesAndSpaceStaysAFireKey) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  w.Key("space");
  w.StepSeconds(0.3);
  EXPECT_EQ(w.Count("transition"), 0u) << "in a game the space key fires";
  w.engine.input().Queue({InputEvent::Kind::Suspend, 0, {}, {}});
  w.Step();
  w.Step();
  EXPECT_EQ(w.gm().PlayState, game::State::PAUSE);
  EXPECT_EQ(w.engine.time().timeScale(), 0);
  // The back key would resume from here, but losing the window again is not a toggle and records
  // no second pause.
  w.engine.input().Queue({InputEvent::Kind::Suspend, 0, {}, {}});
  w.Step();
  w.Step();
  EXPECT_EQ(w.Count("pause"), 1u) << "a menu already up";
}
