// The screens around play: transitions, the title's choices, pause, retry, the back
// key, the sound toggle and the aspect-keeping camera, on the shipped scenes.
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "content/game_content.h"
#include "content/menus.h"
#include "core/game_manager.h"
#include "core/records.h"
#include "enemies/enemy_move.h"
#include "flow/game_over_text.h"
#include "flow/start_count.h"
#include "menus/attract_mode.h"
#include "menus/fade_manager.h"
#include "menus/help_panel.h"
#include "menus/localization.h"
#include "menus/menu_animations.h"
#include "menus/menu_focus.h"
#include "menus/pause.h"
#include "menus/ratio_camera.h"
#include "menus/sprite_syutter.h"
#include "menus/title_buttons.h"
#include "picturebook/col_panel.h"
#include "support/world.h"

using namespace platform;

namespace {

// The shipped scenes, driven by touches on named objects and by keys.
struct MenuWorld : testing_support::World {
  // The language name goes in before the scene is loaded because the labels must already be in
  // that language on the first frame. The single Step runs the scene's first frame, so a test
  // begins with its objects in place.
  explicit MenuWorld(const char* scene = "TitleScene", const char* language = "English") {
    engine.system().languageName = language;
    content::RegisterGame(engine, {});
    engine.LoadScene(scene);
    Step();
  }
  // Queues one press and runs the frame that handles it, so a check right after the call sees the
  // result. Two calls in a row are two presses in separate frames, never one held key.
  void Key(const char* name) {
    engine.input().Queue({InputEvent::Kind::Key, 0, {}, name});
    Step();
  }
  // a press of the south button on a controller plugged in for it
  void South(int controller = 9) {
    auto& in = engine.input();
    // The controller is plugged in only if player 0 does not hold it yet, so pressing South
    // several times in one test does not add it again.
    if (in.ControllerOfPlayer(0) != controller) in.AddController(controller);
    in.Queue({InputEvent::Kind::Button, controller, {}, {}, ControllerButton::South});
    Step();
  }
  // the trace from `from` on, without frame numbers and times: what happened, in order
  std::vector<std::string> EventsSince(size_t from) const {
    std::vector<std::string> out;
    for (auto& line : testing_support::TraceLines(trace.substr(from))) {
      // Two worlds reach the same event at different moments, so the frame number and the time are
      // dropped before traces are compared. What is left of each line is its content, and the
      // order of the vector is the order of events.
      line.erase("frame");
      line.erase("t");
      out.push_back(line.dump());
    }
    return out;
  }
  // which item of the named menu's focus is marked
  int Marked(const char* menu) {
    auto* focus = engine.Find(menu)->GetComponent<game::MenuFocus>();
    // The result is -1 when no item shows its mark, which is what tests expect while a panel
    // covers the menu. The index counts from 0 in the order of the focus's Items.
    int marked = -1, shown = 0;
    for (size_t i = 0; i < focus->Items.size(); ++i)
      if (auto* m = focus->Items[i]->FindChild(game::MenuFocus::FOCUS_MARK); m && m->activeSelf()) {
        marked = static_cast<int>(i);
        ++shown;
      }
    EXPECT_LE(shown, 1) << "one mark at most";
    return marked;
  }
  game::GameManager& gm() { return *game::GameManager::Instance(engine); }
  game::FadeManager& fade() { return *game::FadeManager::Instance(engine); }
  // Counts over the whole trace, including what the constructor's scene load wrote. Tests that
  // care about one action take the count before it and compare the difference, or clear the trace
  // first.
  size_t Count(const std::string& event) const { return TraceEvents(event).size(); }
  size_t Touches() const {
    size_t n = 0;
    // Other sounds, such as shots or the UFO, are left out, so this number stands for accepted
    // presses and panel sounds alone.
    for (auto& e : TraceEvents("sound"))
      if (e["name"] == "touch") ++n;
    return n;
  }
  // into play: the countdown over
  void StartPlaying() {
    // Three and a half seconds outlast the countdown. A failed ASSERT here returns from this
    // helper only; the calling test carries on.
    StepSeconds(3.5);
    ASSERT_TRUE(gm().NowGame);
  }
};

}  // namespace

TEST(Transitions, AFadeAskedForDuringAFadeChangesNothing) {
  MenuWorld w;
  w.fade().LoadLevel("StageSelect", 0.5f);
  w.StepSeconds(0.2);
  w.fade().LoadLevel("GameScene", 0.5f);
  // Together with the 0.2 seconds before, this is 1.4 seconds, longer than the two halves of 0.5
  // that darken and brighten. A request that had merely been postponed would have had time to show
  // itself as a second transition.
  w.StepSeconds(1.2);
  EXPECT_EQ(w.engine.sceneName(), "StageSelect");
  EXPECT_EQ(w.Count("transition"), 1u);
  EXPECT_FALSE(w.fade().NowFade);
  EXPECT_FALSE(w.fade().isFading);
  // the same front served both scenes: the copy of the new scene removed itself
  EXPECT_EQ(w.engine.FindObjectsOfType<game::FadeManager>().size(), 1u);
}

TEST(Transitions, TheFadeDarkensLoadsAndBrightensOnTheGameClock) {
  MenuWorld w;
  // With the clock stopped before the fade begins, the cover has to stay where the first frame
  // left it. That is why a screen that fades from a paused game must set the time scale back to 1
  // first.
  w.engine.time().setTimeScale(0);
  w.fade().LoadLevel("StageSelect", 0.5f);
  w.Step();
  float held = w.fade().fadeAlpha;
  w.StepSeconds(2);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene") << "a stopped clock holds the fade";
  EXPECT_FLOAT_EQ(w.fade().fadeAlpha, held);
  w.engine.time().setTimeScale(1);
  float last = held;
  int frames = 0;
  // The limit of 60 frames ends the loop if the load never comes, so the scene check below fails
  // instead of the test hanging. The variable last keeps the alpha from before the step that
  // loaded, which is the darkest value seen in the old scene.
  while (w.engine.sceneName() == "TitleScene" && frames++ < 60) {
    EXPECT_GE(w.fade().fadeAlpha, last) << "darkening";
    last = w.fade().fadeAlpha;
    w.Step();
  }
  EXPECT_EQ(w.engine.sceneName(), "StageSelect");
  EXPECT_GT(last, 0.95f) << "the load comes under an almost full cover";
  EXPECT_GT(w.fade().fadeAlpha, 0.95f) << "the new scene opens under the cover";
  w.StepSeconds(0.6);
  EXPECT_FALSE(w.fade().NowFade);
}

TEST(Transitions, TheShutterMakesOneOverlayAndOpensOnTheNewScene) {
  MenuWorld w;
  auto shutter = game::SpriteSyutter::Instance(w.engine);
  shutter->LoadLevel("StageSelect");
  w.Step();
  // during the first tenth of a second neither Slide nor Open is set
  shutter->LoadLevel("GameScene");
  // On the title the space key asks the shutter for the player count too, so this is a third
  // request on top of the two calls. All of them have to end in one overlay and one transition.
  w.Key("space");
  w.Step();
  int overlays = 0;
  for (auto* l : w.engine.FindObjectsOfType<UILayer>())
    if (l->gameObject().name() == "CanvasII") ++overlays;
  EXPECT_EQ(overlays, 1);
  EXPECT_FALSE(shutter->IsSyatter);
  // After this second the new scene is loaded but the shutter is still opening; the further 1.3
  // seconds let it finish. Only then are the overlay gone and the flag back to true.
  w.StepSeconds(1);
  EXPECT_EQ(w.engine.sceneName(), "StageSelect");
  w.StepSeconds(1.3);
  // The flag reads true when the shutter is at rest and open, and false while it moves. Code that
  // wants to know whether a transition is running must test for false.
  EXPECT_TRUE(shutter->IsSyatter);
  EXPECT_EQ(w.engine.Find("CanvasII"), nullptr);
  EXPECT_EQ(w.Count("transition"), 1u);
}

TEST(Transitions, AnUnknownSceneIsLoggedAndTheShutterOpensOnTheSameScene) {
  MenuWorld w;
  // asked twice while the shutter moves: one transition, to a scene nobody made
  game::SpriteSyutter::Instance(w.engine)->LoadLevel("NoSuchScene");
  game::SpriteSyutter::Instance(w.engine)->LoadLevel("NoSuchScene");
  // Time for the shutter to close, fail to load and open again. If the failed load left it shut,
  // the title would stay covered and the flag would stay false.
  w.StepSeconds(2.5);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
  EXPECT_EQ(w.Count("transition"), 1u);
  EXPECT_TRUE(w.ErrorsHave("no scene named NoSuchScene"));
  EXPECT_TRUE(game::SpriteSyutter::Instance(w.engine)->IsSyatter);
}

// The first press starts the fade and the second is refused a fade of its own, yet it still writes
// its mode. Both modes play in GameScene, so the scene is right either way and the last mode
// written is the one played.
TEST(Title, TwoModePressesDuringTheFadeStartTheLastMode) {
  MenuWorld w;
  // Set to true beforehand so that the false expected below shows that a mode press clears it.
  w.gm().VsMode = true;
  w.Tap("Button_GAME");
  w.Tap("Button_GAMESPECIAL");
  w.StepSeconds(1);
  EXPECT_EQ(w.engine.sceneName(), "GameScene");
  EXPECT_EQ(w.gm().PlayMode, game::Mode::Special);
  EXPECT_FALSE(w.gm().VsMode);
  EXPECT_EQ(w.Count("transition"), 1u);
  EXPECT_EQ(w.Touches(), 2u) << "both presses still sound";
}

TEST(TitleKeys, ArrowsPickAModeAndReturnOrTheSouthButtonStartsIt) {
  struct Case {
    std::vector<const char*> keys;  // "south": the controller's button
    game::Mode mode;
  } cases[] = {
      {{"return"}, game::Mode::Nomal},
      {{"down", "return"}, game::Mode::Hard},
      {{"down", "down", "return"}, game::Mode::Special},
      {{"up", "left", "right", "return"}, game::Mode::Nomal},  // nothing that way: it stays
      {{"down", "down", "up", "return"}, game::Mode::Hard},
      {{"down", "down", "down", "up", "return"}, game::Mode::Special},  // to the round buttons and back
      {{"down", "south"}, game::Mode::Hard},
  };
  for (auto& c : cases) {
    MenuWorld w;
    // Mode and versus flag start at values a normal game would not want, so a press that failed to
    // set them shows up in the Nomal and Hard cases and in the flag.
    w.gm().PlayMode = game::Mode::Special;
    w.gm().VsMode = true;
    for (const char* k : c.keys) std::string(k) == "south" ? w.South() : w.Key(k);
    w.StepSeconds(1);
    ASSERT_EQ(w.engine.sceneName(), "GameScene") << c.keys.size();
    EXPECT_EQ(w.gm().PlayMode, c.mode) << c.keys.size();
    EXPECT_FALSE(w.gm().VsMode);
    EXPECT_EQ(w.Touches(), 1u);
  }
}

// Plays the same choice in two worlds, one by touch and one by key, and requires the same events
// in the same order. A change to what a button does must therefore reach both ways of pressing it.
TEST(TitleKeys, ReturnDoesWhatATapDoesAndSpaceStillOpensThePlayerCount) {
  const char* buttons[] = {"Button_GAME", "Button_GAMEHARD", "Button_GAMESPECIAL"};
  for (int i = 0; i < 3; ++i) {
    MenuWorld tapped, keyed;
    // The trace length is noted after setup and used as the start of the comparison. In the other
    // world it is noted after the down presses, so moving the focus is not part of what is
    // compared.
    size_t a = tapped.trace.size();
    tapped.Tap(buttons[i]);
    tapped.StepSeconds(1);
    for (int k = 0; k < i; ++k) keyed.Key("down");
    EXPECT_EQ(keyed.Marked("Menu"), i);
    size_t b = keyed.trace.size();
    keyed.Key("return");
    keyed.Step();  // the tap's click comes a frame after its touch began
    keyed.StepSeconds(1);
    auto keyedEvents = keyed.EventsSince(b);
    EXPECT_GT(keyedEvents.size(), 3u) << "the fade, the sound and the new scene";
    EXPECT_EQ(keyedEvents, tapped.EventsSince(a)) << buttons[i];
  }
  MenuWorld w;
  w.Key("space");
  w.StepSeconds(2.5);
  EXPECT_EQ(w.engine.sceneName(), "StageSelect");
  EXPECT_EQ(w.TraceEvents("transition").at(0)["kind"], "shutter");
}

TEST(TitleKeys, KeysKeepTheTitleFromItsDemoAndWaitForTheHelpPanel) {
  MenuWorld w;
  // Four rounds of 15 seconds make a minute, while an untouched title goes to its demo after about
  // 20 seconds. Each key has to restart that wait. The keys alternate down, up, down, up, so the
  // focus ends on item 0 again.
  for (int i = 0; i < 4; ++i) {
    w.StepSeconds(15);
    w.Key(i % 2 ? "up" : "down");
  }
  EXPECT_EQ(w.engine.sceneName(), "TitleScene") << "a minute of keys is no idle title";
  EXPECT_TRUE(w.TraceEvents("attract").empty());
  EXPECT_EQ(w.Marked("Menu"), 0);

  w.Tap("Button_Help");
  EXPECT_EQ(w.Marked("Menu"), -1) << "no focus shown under the help panel";
  w.Key("down");
  w.Key("return");
  w.StepSeconds(1);
  EXPECT_EQ(w.Count("transition"), 0u) << "keys meant for help start no game";
  w.Key("back");
  // The panel needs about a second to shrink, and the menu takes its keys back only after that.
  w.StepSeconds(1.2);
  EXPECT_EQ(w.Marked("Menu"), 0) << "the focus stayed where it was";
  w.Key("return");
  w.StepSeconds(1);
  EXPECT_EQ(w.engine.sceneName(), "GameScene");
  EXPECT_EQ(w.gm().PlayMode, game::Mode::Nomal);
}

// The number on the card alone decides the scene and the versus flag. A count without a scene,
// here 3, must do nothing at all: no fade, no sound, no flag.
TEST(Title, PlayerCountsPickTheirSceneAndOthersAreInert) {
  struct Case {
    int players;
    const char* scene;
    bool versus;
  } cases[] = {{1, "GameScene", false}, {2, "GameScene2P", true}, {4, "GameScene4P", true}, {3, "StageSelect", false}};
  for (auto& c : cases) {
    MenuWorld w("StageSelect");
    auto cards = w.engine.FindObjectsOfType<game::StageSelect>();
    ASSERT_EQ(cards.size(), 3u);
    // One card is given each count in turn, so the table can also try 3, whatever numbers the
    // shipped cards carry.
    cards[0]->PlayerNum = c.players;
    w.Tap(cards[0]->gameObject().name());
    w.StepSeconds(1);
    EXPECT_EQ(w.engine.sceneName(), c.scene) << c.players;
    EXPECT_EQ(w.gm().VsMode, c.versus) << c.players;
    EXPECT_EQ(w.Touches(), c.players == 3 ? 0u : 1u) << c.players;
  }
}

TEST(Title, TheBackKeyClosesHelpAndOtherwiseOnlySounds) {
  MenuWorld w;
  w.Key("back");
  EXPECT_EQ(w.Touches(), 1u);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
  w.Tap("Button_Help");
  auto* help = w.engine.FindObjectOfType<game::HelpPanel>();
  EXPECT_TRUE(help->IsDisplay);
  w.Tap("Button_Help");  // already shown: not even the sound
  EXPECT_EQ(w.Touches(), 2u);
  w.StepSeconds(1.2);
  w.Key("back");
  // Count so far: one for the first back key, one for opening help, none for the second tap.
  // Closing by key adds two, which makes 4.
  EXPECT_EQ(w.Touches(), 4u) << "the key's own touch and the panel's";
  w.StepSeconds(1.2);
  EXPECT_FALSE(help->IsDisplay);
}

TEST(SelectKeys, ThePlayerCountAndTheVersusNotesTakeArrowsReturnAndTheBackKey) {
  struct Case {
    const char* from;
    std::vector<const char*> keys;
    const char* to;
  } cases[] = {
      {"StageSelect", {"return"}, "GameScene"},
      {"StageSelect", {"right", "return"}, "GameScene2P"},
      {"StageSelect", {"right", "right", "right", "return"}, "GameScene4P"},
      {"StageSelect", {"right", "left", "return"}, "GameScene"},
      {"StageSelect", {"back"}, "TitleScene"},
      {"GameScene2P", {"return"}, "TitleScene"},
      {"GameScene4P", {"back"}, "TitleScene"},
  };
  for (auto& c : cases) {
    MenuWorld w(c.from);
    for (const char* k : c.keys) w.Key(k);
    w.StepSeconds(1.2);
    EXPECT_EQ(w.engine.sceneName(), c.to) << c.from << " " << c.keys.size();
    // Only the press that leaves the screen sounds. The case with three arrows before Return still
    // gives one touch, so moving the focus is silent, even where there is nothing further to move
    // to.
    EXPECT_EQ(w.Touches(), 1u) << c.from << " " << c.keys.size();
  }
}

// The third down leaves the modes for the row of round buttons. Pushing four times to one side
// reaches the end of the row from wherever the focus landed, and the cases count from there: help
// is the left end, the book two to its right, and the player count one in from the right end.
TEST(TitleKeys, BelowTheModesTheRoundButtonsAreReachedAndPressed) {
  struct Case {
    std::vector<const char*> keys;
    const char* what;
  } cases[] = {
      {{"down", "down", "down", "left", "left", "left", "left", "return"}, "help"},
      {{"down", "down", "down", "right", "right", "right", "right", "left", "return"}, "players"},
      {{"down", "down", "down", "left", "left", "left", "left", "right", "right", "return"}, "book"},
  };
  for (auto& c : cases) {
    MenuWorld w;
    w.StepSeconds(2.5);  // the row has risen into place
    for (const char* k : c.keys) w.Key(k);
    std::string what = c.what;
    if (what == "help") {
      EXPECT_TRUE(w.engine.FindObjectOfType<game::HelpPanel>()->IsDisplay);
      // Help opens over the title, so this case has no transition to check.
      continue;
    }
    w.StepSeconds(2.5);
    EXPECT_EQ(w.engine.sceneName(), what == "players" ? "StageSelect" : "Picturebook") << what;
    EXPECT_EQ(w.TraceEvents("transition").at(0)["kind"], "shutter") << what;
  }
}

// The keys go to whatever lies on top: the help first, then the card, and only with both away does
// the back key leave the book. One press must put away one layer and not fall through to the next.
TEST(BookKeys, ReturnPutsTheFirstHelpAwayEscapeTheCardAndThenTheBook) {
  MenuWorld w("Picturebook");
  // TR is true while the help is up. For the card, Display turns false on the press itself, while
  // Ok is waited for until the card has finished leaving.
  auto& help = *w.engine.FindObjectOfType<game::StartPanel>();
  auto& card = *w.engine.FindObjectOfType<game::ColPanel>();
  ASSERT_TRUE(help.TR) << "the first visit's help is up";
  w.StepSeconds(1.5);
  w.Key("return");
  EXPECT_FALSE(help.TR);
  EXPECT_TRUE(w.engine.Find("FishIns")) << "the fish come";
  EXPECT_TRUE(card.Display) << "the same press leaves the card out";
  w.StepSeconds(0.5);
  w.Key("back");
  EXPECT_FALSE(card.Display);
  EXPECT_EQ(w.Count("transition"), 0u) << "the back key put the card away, not the book";
  // The card takes its time to go. The next keys are sent only once Ok is set, when the book
  // itself is listening again.
  w.StepSeconds(2.5);
  ASSERT_TRUE(card.Ok);
  // the help again through "?": Escape puts the help away, then the card
  w.Key("right");
  w.Key("return");
  EXPECT_TRUE(card.Display);
  w.StepSeconds(1.5);
  w.Key("back");
  EXPECT_FALSE(help.TR);
  EXPECT_TRUE(card.Display);
  w.StepSeconds(0.5);
  w.Key("back");
  w.StepSeconds(2.5);
  EXPECT_TRUE(card.Ok);
  w.Key("back");
  w.StepSeconds(1.2);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
}

// Names that are empty or unknown fall back to index 0. The VS ending matters for Type2, where it
// moves the index from 1 to 2, but not for Type4, which gives 3 both ways.
TEST(Title, LayoutNamesPickTheirIndex) {
  const std::pair<const char*, int> cases[] = {{"", 0},         {"Type1A", 0}, {"Type2A", 1}, {"Type2BVS", 2},
                                               {"Type4", 3},    {"Type4VS", 3}, {"Type1B", 0}, {"whatever", 0}};
  for (auto& [type, index] : cases) EXPECT_EQ(game::TypeChange::LayoutIndex(type), index) << type;
}

// Pausing during the countdown is the special case: play has not begun, so resuming must hand
// control back to the countdown and not set NowGame itself. Otherwise the game would start before
// the count is over.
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
  // Five seconds would be more than enough to finish the countdown if it were still running, so
  // Fin staying false shows that it is held.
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
  // The flag is set by hand, so no UFO has to appear in the game. Resume reads it to decide
  // whether to start the UFO sound again.
  w.gm().UFOSEFlag = true;
  // Cleared so that the list below holds only the sounds of the resume press. Their order is
  // checked as well: the UFO first, then the touch.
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
    // The two are the scene's first load and the reload. No transition is logged because this
    // retry does not go through the fade.
    EXPECT_EQ(w.Count("scene"), 2u);
    // Time scale and ScreenOn were changed by the pause and outlive the scene. If the retry did
    // not put them back, the new game would open with its clock stopped.
    EXPECT_EQ(w.engine.time().timeScale(), 1);
    EXPECT_FALSE(w.gm().ScreenOn);
  }
  {
    MenuWorld w("GameScene");
    w.StartPlaying();
    w.engine.FindObjectOfType<game::GameOverText>()->Finish();
    // Six seconds cover the whole ending: the game-over text, the count-up and the result. Its
    // buttons are pressed only after that.
    w.StepSeconds(6);
    ASSERT_EQ(w.gm().PlayState, game::State::RESULT);
    w.Tap("RetryButton");
    w.Tap("MenuButton");  // refused: a fade runs
    // The flag is cleared by the press itself, before the fade has loaded anything, so the new
    // game does not start out as a finished one.
    EXPECT_FALSE(w.gm().GameFin);
    auto fades = w.TraceEvents("transition");
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0]["scene"], "GameScene");
    EXPECT_EQ(w.Touches(), 1u);
    w.StepSeconds(1);
    EXPECT_EQ(w.Count("scene"), 2u);
  }
}

// One key walks through the states: GAME to PAUSE, PAUSE to GAME, HELP to PAUSE, and RESULT to the
// title. Between the end of the game and the result it does nothing and makes no sound.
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
  w.StepSeconds(1.2);
  w.Key("back");
  EXPECT_EQ(w.gm().PlayState, game::State::PAUSE);
  // The state goes back to PAUSE on the press, but the panel is still shrinking. IsDisplay turns
  // false only when that is done, so it is checked after a wait.
  w.StepSeconds(1.2);
  EXPECT_FALSE(w.engine.FindObjectOfType<game::HelpPanel>()->IsDisplay);
  w.Key("back");
  EXPECT_EQ(w.gm().PlayState, game::State::GAME);

  // the game-over sequence: the key does nothing until the result stands
  w.engine.FindObjectOfType<game::GameOverText>()->Finish();
  w.Step();
  size_t sounds = w.Touches();
  w.Key("back");
  // The two pauses are the first back key and the tap on the pause button. Coming back from help
  // returns to PAUSE without logging another.
  EXPECT_EQ(w.Count("pause"), 2u) << "no pause after the end";
  EXPECT_EQ(w.Touches(), sounds);
  w.StepSeconds(6);
  ASSERT_EQ(w.gm().PlayState, game::State::RESULT);
  // Raised by hand to show that leaving the result by the back key lowers it. Left up, it could
  // carry the UFO sound into a later game.
  w.gm().UFOSEFlag = true;
  w.Key("back");
  EXPECT_FALSE(w.gm().UFOSEFlag);
  w.StepSeconds(0.6);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
}

// The menu is a column of four, RESUME, RETRY, title and help, with the sound button to the right
// of help. The longer paths push against the edges: a fourth down adds nothing, and going up the
// far side and then left ends on RESUME.
TEST(PauseKeys, EachButtonOfThePauseMenuIsReachedAndPressedByKeys) {
  struct Case {
    std::vector<const char*> keys;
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
    // Taken after the arrows and before Return, so the checks below measure that one press and
    // nothing from the play before the pause.
    size_t shots = w.Count("shot"), scenes = w.Count("scene"), touches = w.Touches();
    w.Key("return");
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
      // The fallback of -1 tells a key that was never written from a stored 0, which here means
      // sound off.
      EXPECT_EQ(w.engine.store().GetFloat(game::records::BGM_VOLUME_KEY, -1), 0);
      // The pressed face shows for a moment first. After this wait the button must have settled on
      // the off picture and not on the one it had before the press.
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
  // Three steps down from RESUME at index 0 land on help at index 3, the same index the mark must
  // show again once help has closed.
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
  // One touch is the button's own and one comes from the panel as it closes.
  EXPECT_EQ(w.Touches(), touches + 2) << "the last page closes, as its button does";
  // The focus still rests on the help button. If the menu took this press while the panel shrinks,
  // help would open again and the state would be HELP.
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

namespace {
// a game ended by its third miss, stepped until the result stands (its count-up over)
void UntilTheResultStands(MenuWorld& w, int pressEvery = 0) {
  // Finish is called directly, so no misses have to be played. A pressEvery of 0 leaves the keys
  // alone; otherwise it is the number of frames between two presses of Return.
  w.StartPlaying();
  w.engine.FindObjectOfType<game::GameOverText>()->Finish();
  // Six hundred frames are ten seconds, a limit that turns an ending that never arrives into a
  // failed assertion instead of an endless loop.
  for (int f = 1; w.gm().PlayState != game::State::RESULT && f < 60 * 10; ++f) {
    // Queued and not sent through Key, which would run a frame of its own and upset the frame
    // count.
    if (pressEvery && f % pressEvery == 0) w.engine.input().Queue({InputEvent::Kind::Key, 0, {}, "return"});
    w.Step();
  }
  ASSERT_EQ(w.gm().PlayState, game::State::RESULT);
}
}  // namespace

// Return both fires and presses the focused button, so someone still shooting could leave the
// result without seeing it. The keys count only after they have been quiet for a while, and each
// early press starts that quiet time again.
TEST(ResultKeys, AFireKeyStillHammeredAsTheGameEndsSkipsNothing) {
  // Return every half second, as a player (or the benchmark) still firing: through the
  // end of the game, the count-up, and well past the moment the result stands
  MenuWorld w("GameScene");
  UntilTheResultStands(w, 30);
  // Three seconds with a press on every thirtieth frame. The last press falls on frame 180, the
  // last of the loop, so the rest measured below starts right here.
  for (int f = 1; f <= 60 * 3; ++f) {
    if (f % 30 == 0) w.engine.input().Queue({InputEvent::Kind::Key, 0, {}, "return"});
    w.Step();
  }
  EXPECT_EQ(w.Count("transition"), 0u);
  EXPECT_EQ(w.Marked("Result"), 1) << "RETRY is shown while the hammering goes on";
  w.StepSeconds(0.4);
  // This press comes after 0.4 seconds and is too early, and it also restarts the wait. The 0.8
  // seconds that follow are therefore counted from here.
  w.Key("return");
  EXPECT_EQ(w.Count("transition"), 0u) << "half a second's rest is not enough";
  w.StepSeconds(0.8);
  w.Key("return");
  ASSERT_EQ(w.Count("transition"), 1u) << "a press after a rest retries";
  EXPECT_EQ(w.TraceEvents("transition")[0]["scene"], "GameScene");
  EXPECT_FALSE(w.gm().GameFin);

  // one press soon after the result stands is too soon, however rested the key
  MenuWorld once("GameScene");
  UntilTheResultStands(once);
  EXPECT_EQ(once.Marked("Result"), -1) << "no focus shown before the keys count";
  once.StepSeconds(0.5);
  once.Key("return");
  EXPECT_EQ(once.Count("transition"), 0u);
  // The early press above began the quiet time anew, so the wait is the full constant plus a
  // margin of three frames.
  once.StepSeconds(content::kResultKeysQuiet + 0.05);
  EXPECT_EQ(once.Marked("Result"), 1);
  once.Key("return");
  EXPECT_EQ(once.Count("transition"), 1u);
}

// MENU is item 0 and RETRY item 1, with the focus starting on RETRY. Left goes to MENU, and a
// right too many stays on RETRY.
TEST(ResultKeys, OnAResultThatStandsTheKeysPickMenuOrRetry) {
  struct Case {
    std::vector<const char*> keys;
    const char* scene;
  } cases[] = {{{"return"}, "GameScene"},
               {{"left", "return"}, "TitleScene"},
               {{"left", "right", "right", "return"}, "GameScene"},
               {{"south"}, "GameScene"}};
  for (auto& c : cases) {
    MenuWorld w("GameScene");
    UntilTheResultStands(w);
    // No key was pressed during the ending, so only the delay after the result appears has to
    // pass, with a small margin.
    w.StepSeconds(content::kResultKeysDelay + 0.1);
    EXPECT_EQ(w.Marked("Result"), 1) << "RETRY first";
    for (const char* key : c.keys) std::string(key) == "south" ? w.South() : w.Key(key);
    w.StepSeconds(1.2);
    EXPECT_EQ(w.engine.sceneName(), c.scene) << c.keys.size();
    EXPECT_EQ(w.Touches(), 1u);
  }
}

TEST(Pause, TheTitleButtonFadesWithTheClockRunning) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  w.Tap("Button_Pause");
  w.Tap("Button_Title");
  // The fade runs on the game clock, so the press has to start the clock again at once. With the
  // pause's 0 left in place the screen would never darken.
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
  MenuWorld w("TitleScene");
  // The value is stored before GameScene loads, because the toggle reads it as it starts. Only the
  // BGM key is written here, so one key at zero is enough to show the off face.
  w.engine.store().SetFloat(game::records::BGM_VOLUME_KEY, 0);
  w.engine.LoadScene("GameScene");
  w.Step();
  w.Step();
  w.Tap("Button_Pause");
  auto* toggle = w.engine.Find("Button_Sound");
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->GetComponent<UIImage>()->picture, w.engine.assets().Svg("sound_off_button"));
  size_t before = w.Touches();
  w.Tap("Button_Sound");
  // The first press turns the sound on and writes both keys, so the two volumes agree from then
  // on, even where one of them was missing before.
  EXPECT_EQ(w.engine.store().GetFloat(game::records::BGM_VOLUME_KEY, -1), 1);
  EXPECT_EQ(w.engine.store().GetFloat(game::records::SE_VOLUME_KEY, -1), 1);
  EXPECT_EQ(toggle->GetComponent<UIImage>()->picture, w.engine.assets().Svg("sound_on_button"));
  EXPECT_EQ(w.Touches(), before + 1);
  w.Tap("Button_Sound");
  EXPECT_EQ(w.engine.store().GetFloat(game::records::BGM_VOLUME_KEY, -1), 0);
  EXPECT_EQ(w.engine.store().GetFloat(game::records::SE_VOLUME_KEY, -1), 0);
}

// The viewport is the largest centred part of the screen with the design's shape. For 16:9 on 1024
// by 768 the height is (4/3)/(16/9) = 0.75, and the 0.25 left over is split into 0.125 above and
// below. For 2400 by 1080 the width is 1.778/2.222 = 0.8, with 0.1 at each side.
TEST(AspectCamera, ViewportsForWideAndSquareScreens) {
  struct Case {
    Vec2 design;
    float w, h;
    game::Viewport v;
  } cases[] = {
      {{16, 9}, 1920, 1080, {0, 0, 1, 1}},
      {{16, 9}, 1024, 768, {0, 0.125f, 1, 0.75f}},  // 4:3: bars above and below
      {{4, 3}, 1920, 1080, {0.125f, 0, 0.75f, 1}},  // 16:9 with the default design
      {{16, 9}, 2400, 1080, {0.1f, 0, 0.8f, 1}},
  };
  for (auto& c : cases) {
    game::Viewport v = game::AspectCamera::ScreenRate(c.design, c.w, c.h);
    EXPECT_NEAR(v.x, c.v.x, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(v.y, c.v.y, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(v.width, c.v.width, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(v.height, c.v.height, 1e-5) << c.w << "x" << c.h;
  }
}

TEST(AspectCamera, FollowsTheScreenKeepsTheLastViewportAtZeroAndSharesOneBackground) {
  MenuWorld w;
  auto* cam = w.engine.Find("Main Camera")->GetComponent<Camera>();
  w.engine.system().screenWidth = 1024;
  w.engine.system().screenHeight = 768;
  w.Step();
  EXPECT_NEAR(cam->viewH, 0.75f, 1e-5);
  // A width of zero gives no usable ratio, so the viewport of the last real size must stay, and no
  // error may be logged.
  w.engine.system().screenWidth = 0;  // minimised
  w.Step();
  EXPECT_NEAR(cam->viewH, 0.75f, 1e-5);
  // The message after the check is evaluated only when the check fails, so errors[0] is not read
  // from an empty list.
  EXPECT_TRUE(w.errors.empty()) << w.errors[0];
  // a second keeper in the same scene uses the same background camera
  w.engine.Build([&] { w.engine.Find("Main Camera")->AddComponent<game::AspectCamera>(); });
  w.Step();
  int backgrounds = 0;
  // The camera behind the bars is told from the others by its flag. Two keepers that each made
  // their own would give 2 here.
  for (auto* c : w.engine.FindObjectsOfType<Camera>())
    if (c->backgroundOnly) ++backgrounds;
  EXPECT_EQ(backgrounds, 1);
  EXPECT_EQ(w.engine.Find(game::AspectCamera::BACKGROUND_CAMERA)->GetComponent<Camera>()->depth,
            game::AspectCamera::BACKGROUND_DEPTH);
}

TEST(Pause, LosingTheWindowPausesAsTheButtonDoesAndSpaceStaysAFireKey) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  w.Key("space");
  w.StepSeconds(0.3);
  EXPECT_EQ(w.Count("transition"), 0u) << "in a game the space key fires";
  // A Suspend event stands for the window losing focus. It must bring up the same menu as the
  // button, with the clock stopped.
  w.engine.input().Queue({InputEvent::Kind::Suspend, 0, {}, {}});
  w.Step();
  w.Step();
  EXPECT_EQ(w.gm().PlayState, game::State::PAUSE);
  EXPECT_EQ(w.engine.time().timeScale(), 0);
  w.engine.input().Queue({InputEvent::Kind::Suspend, 0, {}, {}});
  w.Step();
  w.Step();
  // The second Suspend finds the menu up. It must neither log another pause nor resume the game.
  EXPECT_EQ(w.Count("pause"), 1u) << "a menu already up";
}

TEST(Help, GrowsOnRealTimeWhileTheGameClockIsStopped) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  w.Tap("Button_Pause");
  // The clock must be at 0 before help opens; otherwise the growth measured below could come from
  // game time and prove nothing.
  ASSERT_EQ(w.engine.time().timeScale(), 0);
  w.Tap("Button_PoseHelp");
  auto* help = w.engine.FindObjectOfType<game::HelpPanel>();
  EXPECT_TRUE(help->IsDisplay);
  w.StepSeconds(0.5);
  // The panel grows by about one unit of scale a second, so half a second gives about 0.5. The
  // tolerance of 0.06 allows a few frames.
  float half = help->transform().localScale().x;
  EXPECT_NEAR(half, 0.5f, 0.06f);
  w.StepSeconds(0.6);
  EXPECT_EQ(help->transform().localScale().x, 1);
  EXPECT_FALSE(help->SizeCHangeFlag);
  // closing in the middle of a growth shrinks from where it stood
  help->Exit();
  // Shrinking for 0.3 seconds from full size leaves about 0.7. Two frames of growing again add a
  // little, which is where the bounds of 0.6 and 0.8 come from; starting over from 0 or jumping to
  // 1 would fall outside them.
  w.StepSeconds(0.3);
  help->Ondisplay();
  w.Step(2);
  float regrow = help->transform().localScale().x;
  EXPECT_GT(regrow, 0.6f);
  EXPECT_LT(regrow, 0.8f);
  help->Exit();
  w.Step();
  EXPECT_LT(help->transform().localScale().x, regrow);
}

TEST(Help, PagesCountAndPageTwoClosesWithTwoTouches) {
  MenuWorld w;
  w.Tap("Button_Help");
  auto* help = w.engine.FindObjectOfType<game::HelpPanel>();
  auto* counter = w.engine.Find("PageNum")->GetComponent<UIText>();
  EXPECT_EQ(counter->text, "1/2");
  w.StepSeconds(1.2);
  w.Tap("HelpNext");
  EXPECT_EQ(counter->text, "2/2");
  // The pages replace each other: once the second is up, the first can no longer be found.
  EXPECT_FALSE(w.engine.Find("HelpPage1"));
  EXPECT_TRUE(w.engine.Find("HelpPage2"));
  size_t before = w.Touches();
  w.Tap("HelpNext");
  EXPECT_EQ(w.Touches(), before + 2);
  w.StepSeconds(1.2);
  EXPECT_FALSE(help->IsDisplay);
  // Compared exactly, because the last step of the shrinking must land on 0 and not merely near
  // it.
  EXPECT_EQ(help->transform().localScale().x, 0);
  auto banners = w.TraceEvents("banner");
  EXPECT_EQ(banners.back()["place"], "BOTTOM_LEFT") << "closing on the title shows the left banner";
  EXPECT_EQ(banners.back()["shown"], true);
  w.Tap("Button_Help");
  EXPECT_EQ(counter->text, "1/2") << "opening again starts at page 1";
}

// A device whose language is not known gets English, like an English one. The Japanese texts are
// those the scene is built with, so on a Japanese device nothing is replaced.
TEST(Localization, EnglishDevicesSeeEnglishFromTheFirstFrameJapaneseOnesNothingChanged) {
  for (const char* language : {"English", "Unknown", "Japanese"}) {
    MenuWorld w("TitleScene", language);
    bool ja = std::string(language) == "Japanese";
    EXPECT_EQ(w.engine.Find("Button_GAME")->FindChild("Label")->GetComponent<UIText>()->text, ja ? "ふつう" : "NORMAL");
    auto* sub = w.engine.Find("TitleSub")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sub->picture->text(), ja ? "ねらって うって うちおとせ！" : "Aim, shoot and knock them down!");
  }
  // a picture without a pressed one changes the picture alone
  testing_support::World w;
  Picture en = w.engine.assets().Svg("button_teal"), pressed = w.engine.assets().Svg("button_pressed");
  UIButton* button = nullptr;
  UIImage* image = nullptr;
  w.engine.Build([&] {
    auto& o = w.engine.CreateObject("Sign");
    image = &o.AddComponent<UIImage>(w.engine.assets().Svg("button"), Vec2{100, 50});
    button = &o.AddComponent<UIButton>();
    button->pressed = pressed;
    o.AddComponent<game::Localization>().EngSp = en;
  });
  // No step is run in between: the replacement has to be done by the time Build returns, so the
  // original is never on screen for a frame. The pressed picture stays because the component was
  // given only EngSp.
  EXPECT_EQ(image->picture, en);
  EXPECT_EQ(button->pressed, pressed);
}

TEST(DeveloperPage, FishFlagsScoreKeysAndTheFrameCounter) {
  testing_support::World w;
  game::DebugButton* debug = nullptr;
  UIText* text = nullptr;
  w.engine.Build([&] {
    auto& o = w.engine.CreateObject("Dev");
    debug = &o.AddComponent<game::DebugButton>();
    text = &o.AddComponent<UIText>();
    o.AddComponent<game::FPSViewer>();
  });
  w.Step();
  auto& store = w.engine.store();
  // Stored first so that it can be seen to survive: the score reset writes the five layout keys
  // and leaves the best of a mode alone.
  store.SetInt("HardBest", 900);
  debug->FishComp();
  // The fish run from 1 to 49. The two checks after the loop make sure that nothing beyond that
  // range is written.
  for (int n = 1; n <= 49; ++n) EXPECT_EQ(store.GetInt(game::records::FishKey(n)), 1) << n;
  EXPECT_FALSE(store.HasKey("Fish99"));
  EXPECT_FALSE(store.HasKey("Fish50"));
  debug->FishReset();
  EXPECT_EQ(store.GetInt("Fish07", -1), 0);
  debug->HightScoreReset();
  // The reset writes these keys instead of removing them, so they exist afterwards even if they
  // never did before.
  for (const char* k : {"Type1A", "Type1B", "Type2A", "Type2B", "Type4"}) EXPECT_TRUE(store.HasKey(k)) << k;
  EXPECT_EQ(store.GetInt("HardBest"), 900);

  auto shown = [&] {
    EXPECT_EQ(text->text.rfind("FPS:", 0), 0u) << text->text;
    // The number starts after the four characters of the prefix checked above.
    return std::stoi(text->text.substr(4));
  };
  w.StepSeconds(1.05);
  int first = shown();
  EXPECT_TRUE(first == 60 || first == 61) << first;  // the step the clock passes the second in
  w.engine.time().setTimeScale(0);
  w.Step(30);
  EXPECT_EQ(shown(), first) << "the display follows the game clock";
  w.engine.time().setTimeScale(1);
  w.StepSeconds(1);
  // Thirty frames passed while the clock stood still and about sixty in the second after it, which
  // gives 90. The tolerance of one covers the frame in which the second is completed.
  EXPECT_NEAR(shown(), 90, 1) << "the frames of the pause count in the first update after it";
}

TEST(MenuAnimations, RiseGrowAndPopOnce) {
  testing_support::World w;
  game::ButtonMove* rise = nullptr;
  game::PanelSize* grow = nullptr;
  GameObject *button = nullptr, *panel = nullptr;
  w.engine.Build([&] {
    button = &w.engine.CreateObject("Button");
    rise = &button->AddComponent<game::ButtonMove>();
    rise->Pos_Y = 40;
    rise->Speed = 300;  // overshoots in two steps
    rise->TimeInterval = 0.1f;
    panel = &w.engine.CreateObject("Panel");
    grow = &panel->AddComponent<game::PanelSize>();
    grow->MaxSiza = 1;
  });
  w.Step();
  // The button starts below its target by DROP and rises to Pos_Y from there.
  EXPECT_EQ(button->transform().localPosition().y, 40 - game::ButtonMove::DROP);
  w.StepSeconds(0.2);
  EXPECT_EQ(button->transform().localPosition().y, 40) << "never past the target";
  EXPECT_EQ(button->GetComponent<game::ButtonMove>(), nullptr) << "done: it removed itself";
  w.StepSeconds(1.2);
  EXPECT_EQ(panel->GetComponent<game::PanelSize>(), nullptr);
  // Growth may end slightly above MaxSiza, so the size reached is read here and the later check
  // compares with it, not with 1.
  float full = panel->transform().localScale().x;
  EXPECT_GE(full, 1);
  // Switching the panel off and on would start the growth again if the component were still there.
  // It removed itself, so the scale has to stay as it was.
  panel->SetActive(false);
  panel->SetActive(true);
  w.Step();
  EXPECT_EQ(panel->transform().localScale().x, full) << "a later showing keeps the final size";
}

TEST(Title, FiguresSwimAndTurnBackWhenTouched) {
  MenuWorld w;
  w.StepSeconds(0.5);
  auto figures = w.engine.FindObjectsOfType<game::StartCharaMove>();
  ASSERT_FALSE(figures.empty());
  auto* f = figures[0];
  EXPECT_EQ(f->gameObject().GetComponent<game::EnemyMove>(), nullptr) << "a figure only swims";
  int dir = f->CharaMove;
  f->OnTouchDown();
  f->OnTouchDown();
  // Only zero or not zero matters: any value other than zero swims towards larger x. The numbers
  // themselves need not match after two turns, so the comparison is between truth values.
  EXPECT_EQ(f->CharaMove != 0, dir != 0) << "two touches: the way it was going";
  float x = f->transform().position().x;
  // Ten frames are enough to see which way x moves, and the direction must agree with the one
  // noted before the touches.
  w.Step(10);
  EXPECT_EQ(f->transform().position().x > x, dir != 0);
  // every kind swims on, the blinking ones too: their blink outlives the enemy flight
  // the figure lost (a sanitizer build caught it reading the removed flight)
  w.StepSeconds(25);
  EXPECT_TRUE(w.errors.empty()) << w.errors[0];
}

TEST(Attract, AnIdleTitlePlaysADemoThatATouchEndsAndNeverSavesABest) {
  MenuWorld w;
  w.StepSeconds(19);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
  // At 19 seconds the title still stands and at 20.6 the demo is running, so the idle time lies
  // between the two.
  w.StepSeconds(1.6);
  EXPECT_EQ(w.engine.sceneName(), "GameScene");
  auto starts = w.TraceEvents("attract");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]["what"], "start");
  // Long enough for the countdown to end and the bot to fire at least once.
  w.StepSeconds(8);
  EXPECT_FALSE(w.TraceEvents("shot").empty()) << "the bot plays";
  w.Key("back");  // the key pauses the demo game as it ends: the fade must still run
  w.StepSeconds(1.2);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
  // The back key paused the demo as it ended, so the clock and ScreenOn must be restored, or the
  // title would come up frozen.
  EXPECT_EQ(w.engine.time().timeScale(), 1);
  EXPECT_FALSE(w.gm().ScreenOn);
  w.Step();
  EXPECT_EQ(w.engine.FindObjectOfType<game::AttractDemo>(), nullptr);

  // a demo left to itself ends with its game, before the result
  w.StepSeconds(21);
  ASSERT_EQ(w.engine.sceneName(), "GameScene");
  auto* demo = w.engine.FindObjectOfType<game::AttractDemo>();
  ASSERT_NE(demo, nullptr);
  // Lets the countdown finish first, so that the game being ended is one in progress.
  w.StepSeconds(4);
  w.engine.FindObjectOfType<game::GameOverText>()->Finish();
  // A normal game needs up to about six seconds to reach its result. The demo must be back on the
  // title within three, which is why no result is ever logged.
  w.StepSeconds(3);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
  EXPECT_TRUE(w.TraceEvents("result").empty());
  // A demo must leave nothing behind in the store: neither a best score nor a count of games
  // begun.
  EXPECT_FALSE(w.engine.store().HasKey("NomalBest"));
  EXPECT_FALSE(w.engine.store().HasKey(game::records::GAMES_BEGUN));
  auto events = w.TraceEvents("attract");
  // Two demos with a start and an end each. Entries 1 and 3 are the ends, the first by a key and
  // the second by the game running out.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1]["why"], "player");
  EXPECT_EQ(events[3]["why"], "game_over");
}
