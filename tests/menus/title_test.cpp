// The title: its choices by touch and by key, the figures, the idle demo, the rising
// buttons, the English texts and the developer page.
#include <gtest/gtest.h>

#include "core/records.h"
#include "enemies/enemy_move.h"
#include "flow/game_over_text.h"
#include "menus/attract_mode.h"
#include "menus/help_panel.h"
#include "menus/localization.h"
#include "menus/menu_animations.h"
#include "menu_world.h"
#include "menus/title_buttons.h"
#include "support/world.h"

using namespace platform;
using menus_testing::MenuWorld;

// The first press begins the fade and the second only replaces the chosen mode: one transition is
// traced, yet the game opens in Special.
TEST(Title, TwoModePressesDuringTheFadeStartTheLastMode) {
  MenuWorld w;
  // Versus is switched on beforehand so that finding it off at the end proves a mode press clears
  // it.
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

// Each row plays its keys on a fresh title, where the focus begins on the first mode, so a lone
// Return starts Nomal and every down moves one mode further.
TEST(TitleKeys, ArrowsPickAModeAndReturnOrTheSouthButtonStartsIt) {
  struct Case {
    std::vector<const char*> keys;  // "south": the controller's button
    game::Mode mode;
  } cases[] = {
      {{"return"}, game::Mode::Nomal},
      {{"down", "return"}, game::Mode::Hard},
      {{"down", "down", "return"}, game::Mode::Special},
      {{"left", "right", "return"}, game::Mode::Nomal},  // nothing that way: it stays
      {{"down", "down", "up", "return"}, game::Mode::Hard},
      {{"down", "down", "down", "up", "return"}, game::Mode::Special},  // to the round buttons and back
      {{"down", "south"}, game::Mode::Hard},
  };
  for (auto& c : cases) {
    MenuWorld w;
    // Both values start out different from what a Nomal or Hard row expects, so a press that
    // started the scene without setting the mode would be noticed.
    w.gm().PlayMode = game::Mode::Special;
    w.gm().VsMode = true;
    for (const char* k : c.keys) std::string(k) == "south" ? w.South() : w.Key(k);
    w.StepSeconds(1);
    ASSERT_EQ(w.engine.sceneName(), "GameScene") << c.keys.size();
    EXPECT_EQ(w.gm().PlayMode, c.mode) << c.keys.size();
    EXPECT_FALSE(w.gm().VsMode);
    // Moving the focus is silent: even the row with five keys counts one touch, that of the press
    // which starts the game.
    EXPECT_EQ(w.Touches(), 1u);
  }
}

// Two worlds go through the same choice, one by touch and one by keyboard, and their traces from
// the press onwards must be equal event for event.
TEST(TitleKeys, ReturnDoesWhatATapDoesAndSpaceStillOpensThePlayerCount) {
  const char* buttons[] = {"Button_GAME", "Button_GAMEHARD", "Button_GAMESPECIAL"};
  for (int i = 0; i < 3; ++i) {
    MenuWorld tapped, keyed;
    size_t a = tapped.trace.size();
    tapped.Tap(buttons[i]);
    tapped.StepSeconds(1);
    // One down for each place: for i = 2 two downs bring the mark from 0 to 2, which is
    // Button_GAMESPECIAL.
    for (int k = 0; k < i; ++k) keyed.Key("down");
    EXPECT_EQ(keyed.Marked("Menu"), i);
    // The mark in the trace is taken after the arrow keys, so that whatever they recorded stays
    // out of the comparison and only Return is held against the tap.
    size_t b = keyed.trace.size();
    keyed.Key("return");
    keyed.Step();  // the tap's click comes a frame after its touch began
    keyed.StepSeconds(1);
    auto keyedEvents = keyed.EventsSince(b);
    // Two empty traces would also be equal; asking for more than three events makes sure there was
    // something to compare.
    EXPECT_GT(keyedEvents.size(), 3u) << "the fade, the sound and the new scene";
    EXPECT_EQ(keyedEvents, tapped.EventsSince(a)) << buttons[i];
  }
  MenuWorld w;
  w.Key("space");
  w.StepSeconds(2.5);
  EXPECT_EQ(w.engine.sceneName(), "StageSelect");
  EXPECT_EQ(w.TraceEvents("transition").at(0)["kind"], "shutter");
}

// First the keys hold off the idle demo, then the help panel holds off the keys. The focus must
// come through both parts unmoved.
TEST(TitleKeys, KeysKeepTheTitleFromItsDemoAndWaitForTheHelpPanel) {
  MenuWorld w;
  for (int i = 0; i < 4; ++i) {
    // Each wait of 15 seconds is shorter than the idle time that brings on the demo, which is over
    // 19 seconds, while the four together are far longer. Only a key that restarts the count keeps
    // the title up. The presses run down, up, down, up, so the focus ends on 0 again.
    w.StepSeconds(15);
    w.Key(i % 2 ? "up" : "down");
  }
  EXPECT_EQ(w.engine.sceneName(), "TitleScene") << "a minute of keys is no idle title";
  EXPECT_TRUE(w.TraceEvents("attract").empty());
  EXPECT_EQ(w.Marked("Menu"), 0);

  w.Tap("Button_Help");
  EXPECT_EQ(w.Marked("Menu"), -1) << "no focus shown under the help panel";
  // If the panel let this down through, the focus would stand on Hard once help closes, and the
  // Return at the end would start that mode instead of Nomal.
  w.Key("down");
  w.Key("return");
  w.StepSeconds(1);
  EXPECT_EQ(w.Count("transition"), 0u) << "keys meant for help start no game";
  w.Key("back");
  w.StepSeconds(1.2);
  EXPECT_EQ(w.Marked("Menu"), 0) << "the focus stayed where it was";
  w.Key("return");
  w.StepSeconds(1);
  EXPECT_EQ(w.engine.sceneName(), "GameScene");
  EXPECT_EQ(w.gm().PlayMode, game::Mode::Nomal);
}

// The scene and the versus flag both follow from a card's player count. A count with no scene of
// its own, 3 here, changes nothing and makes no sound.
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
    // One card is given each count in turn, before the tap that reads it, so the cases do not
    // depend on which counts the scene's own cards carry.
    cards[0]->PlayerNum = c.players;
    w.Tap(cards[0]->gameObject().name());
    w.StepSeconds(1);
    EXPECT_EQ(w.engine.sceneName(), c.scene) << c.players;
    EXPECT_EQ(w.gm().VsMode, c.versus) << c.players;
    EXPECT_EQ(w.Touches(), c.players == 3 ? 0u : 1u) << c.players;
  }
}

// The touch count is a running total: 1 after the first back, 2 once help opens, still 2 after the
// tap on the open panel, and 4 after the back that closes it. This world is not marked as a
// desktop, so back on the bare title raises no question about quitting.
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
  EXPECT_EQ(w.Touches(), 4u) << "the key's own touch and the panel's";
  w.StepSeconds(1.2);
  EXPECT_FALSE(help->IsDisplay);
}

// The third down leaves the modes for the round row. Help and the book are both counted from the
// same four lefts, which puts the book two places to the right of help.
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
      // Help opens over the title without changing scene, so there is no transition to look at in
      // this case.
      continue;
    }
    w.StepSeconds(2.5);
    EXPECT_EQ(w.engine.sceneName(), what == "players" ? "StageSelect" : "Picturebook") << what;
    EXPECT_EQ(w.TraceEvents("transition").at(0)["kind"], "shutter") << what;
  }
}

TEST(Title, LayoutNamesPickTheirIndex) {
  // The letter matters for Type2, where A gives 1 and B gives 2, but not for Type1, where both
  // give 0. A trailing VS does not change the index of Type4, and an empty or unknown name falls
  // back to 0.
  const std::pair<const char*, int> cases[] = {{"", 0},         {"Type1A", 0}, {"Type2A", 1}, {"Type2BVS", 2},
                                               {"Type4", 3},    {"Type4VS", 3}, {"Type1B", 0}, {"whatever", 0}};
  for (auto& [type, index] : cases) EXPECT_EQ(game::TypeChange::LayoutIndex(type), index) << type;
}

// Covers whole scenes first, then Localization alone on a picture and on a text. Any language but
// Japanese, "Unknown" included, gets the English side.
TEST(Localization, EnglishDevicesSeeEnglishFromTheFirstFrameJapaneseOnesNothingChanged) {
  for (const char* language : {"English", "Unknown", "Japanese"}) {
    MenuWorld w("TitleScene", language);
    bool ja = std::string(language) == "Japanese";
    EXPECT_EQ(w.engine.Find("Button_GAME")->FindChild("Label")->GetComponent<UIText>()->text, ja ? "ふつう" : "NORMAL");
    auto* sub = w.engine.Find("TitleSub")->GetComponent<SpriteRenderer>();
    // The line under the title is a picture, not a UIText, so its wording is read from the asset
    // that the sprite now names.
    EXPECT_EQ(w.engine.assets().Find(sub->picture)->text(), ja ? "ねらって うって うちおとせ！" : "Aim, shoot and knock them down!");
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
  // Nothing has been stepped since Build, so the picture was exchanged within Build itself, before
  // a frame could show the other one.
  EXPECT_EQ(image->picture, en);
  EXPECT_EQ(button->pressed, pressed);

  // a text given by its id shows the table's English, and the id's English is its EngTx
  for (const char* language : {"English", "Japanese"}) {
    testing_support::World tw;
    // The language has to be set before Build, because the component makes its choice there.
    tw.engine.system().languageName = language;
    UIText* text = nullptr;
    game::Localization* local = nullptr;
    tw.engine.Build([&] {
      auto& o = tw.engine.CreateObject("Line");
      text = &o.AddComponent<UIText>();
      text->text = "けっか";
      local = &o.AddComponent<game::Localization>();
      // Turns the component from exchanging pictures to exchanging the text beside it, with the
      // words looked up through Id.
      local->Image = false;
      local->Id = game::TextId::Result;
    });
    EXPECT_EQ(text->text, std::string(language) == "Japanese" ? "けっか" : "RESULT") << language;
    // EngTx is filled from the id in both languages, even where the Japanese text stays on show.
    EXPECT_EQ(local->EngTx, "RESULT") << language;
  }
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
  // A best score of another kind, stored first to show that the score reset leaves it alone.
  store.SetInt("HardBest", 900);
  debug->FishComp();
  for (int n = 1; n <= 49; ++n) EXPECT_EQ(store.GetInt(game::records::FishKey(n)), 1) << n;
  // The fish keys end at 49, so neither the next number nor a far one may appear in the store.
  EXPECT_FALSE(store.HasKey("Fish99"));
  EXPECT_FALSE(store.HasKey("Fish50"));
  debug->FishReset();
  // The default of -1 tells the two outcomes apart: 0 means the reset wrote a zero, while a
  // removed key would read -1.
  EXPECT_EQ(store.GetInt("Fish07", -1), 0);
  debug->HightScoreReset();
  // The reset writes these keys rather than deleting them, so each exists afterwards.
  for (const char* k : {"Type1A", "Type1B", "Type2A", "Type2B", "Type4"}) EXPECT_TRUE(store.HasKey(k)) << k;
  EXPECT_EQ(store.GetInt("HardBest"), 900);

  // Checks the "FPS:" prefix and returns the number after its four characters. The text is read
  // afresh on each call, so the calls below see the display as it is then.
  auto shown = [&] {
    EXPECT_EQ(text->text.rfind("FPS:", 0), 0u) << text->text;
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
  // The 30 frames stepped at time scale 0 are still counted, though the second does not advance.
  // With about 60 frames for the running second that gives 30 + 60 = 90, give or take the step on
  // which the second is passed.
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
  // The first step puts the button DROP below its target, where it waits out TimeInterval before
  // rising.
  EXPECT_EQ(button->transform().localPosition().y, 40 - game::ButtonMove::DROP);
  w.StepSeconds(0.2);
  EXPECT_EQ(button->transform().localPosition().y, 40) << "never past the target";
  // The component is looked up on the object again, since the pointer kept in rise must not be
  // used once the component has removed itself.
  EXPECT_EQ(button->GetComponent<game::ButtonMove>(), nullptr) << "done: it removed itself";
  w.StepSeconds(1.2);
  EXPECT_EQ(panel->GetComponent<game::PanelSize>(), nullptr);
  float full = panel->transform().localScale().x;
  EXPECT_GE(full, 1);
  // Hiding and showing the panel would start the growth again if PanelSize were still attached;
  // the scale one step later shows that it does not.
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
  // Only zero or not zero is compared, as that is what gives the direction: a figure with a
  // nonzero CharaMove swims towards larger x, one with zero the other way.
  EXPECT_EQ(f->CharaMove != 0, dir != 0) << "two touches: the way it was going";
  float x = f->transform().position().x;
  w.Step(10);
  EXPECT_EQ(f->transform().position().x > x, dir != 0);
  // every kind swims on, the blinking ones too: their blink outlives the enemy flight
  // the figure lost (a sanitizer build caught it reading the removed flight)
  w.StepSeconds(25);
  // The streamed errors[0] is evaluated only when the expectation fails, which is when the list
  // has an entry to read.
  EXPECT_TRUE(w.errors.empty()) << w.errors[0];
}

// Follows two demos in one world, the first ended by a key and the second by its own game over,
// and then looks in the store for anything a demo must not leave there.
TEST(Attract, AnIdleTitlePlaysADemoThatATouchEndsAndNeverSavesABest) {
  MenuWorld w;
  w.StepSeconds(19);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
  // The demo's scene comes up between 19 and 20.6 seconds of idling, the change of scene included.
  w.StepSeconds(1.6);
  EXPECT_EQ(w.engine.sceneName(), "GameScene");
  auto starts = w.TraceEvents("attract");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]["what"], "start");
  EXPECT_TRUE(w.gm().DemoRunning) << "the game state says a demo is running";
  // the countdown, the first wave and the one after it, 4 s later
  w.StepSeconds(11);
  EXPECT_FALSE(w.TraceEvents("shot").empty()) << "the bot plays";
  w.Key("back");  // the key pauses the demo game as it ends: the fade must still run
  w.StepSeconds(1.2);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
  EXPECT_EQ(w.engine.time().timeScale(), 1);
  EXPECT_FALSE(w.gm().ScreenOn);
  w.Step();
  EXPECT_EQ(w.engine.FindObjectOfType<game::AttractDemo>(), nullptr);
  EXPECT_FALSE(w.gm().DemoRunning) << "a game begun from here on is a player's";

  // a demo left to itself ends with its game, before the result; the demos take
  // single play and versus in turn, so this one is a two-player game
  w.StepSeconds(21);
  ASSERT_EQ(w.engine.sceneName(), "GameScene2P");
  auto* demo = w.engine.FindObjectOfType<game::AttractDemo>();
  ASSERT_NE(demo, nullptr);
  w.StepSeconds(4);
  // Ends the game at once instead of waiting for it to be played out; the demo must then return to
  // the title without a result being traced.
  w.engine.FindObjectOfType<game::GameOverText>()->Finish();
  w.StepSeconds(3);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
  EXPECT_TRUE(w.TraceEvents("result").empty());
  EXPECT_FALSE(w.engine.store().HasKey("NomalBest"));
  EXPECT_FALSE(w.engine.store().HasKey(game::records::GAMES_BEGUN));
  auto events = w.TraceEvents("attract");
  // Each demo traces a start and an end, so the ends of the two are entries 1 and 3.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1]["why"], "player");
  EXPECT_EQ(events[3]["why"], "game_over");
}

// However the player comes back, or the window goes to the background, a demo ends
// and the title takes its place, with its own demo again after a while: a focus loss
// paused the demo game on the pause menu and the attract loop stopped there.
TEST(Attract, ATouchAKeyOrALostFocusEndsTheDemoAndTheTitleGoesOn) {
  // The event is queued straight into the input, which lets a touch, a key and a suspended window
  // share one path, and why is the reason the trace must give for the end.
  struct Case {
    const char* what;
    platform::InputEvent event;
    const char* why;
  };
  const Case cases[] = {
      {"a touch", {platform::InputEvent::Kind::Down, 7, {667, 375}, {}}, "player"},
      {"a key", {platform::InputEvent::Kind::Key, 0, {}, "return"}, "player"},
      {"the focus lost", {platform::InputEvent::Kind::Suspend, 0, {}, {}}, "focus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuWorld w;
    w.StepSeconds(21);
    ASSERT_EQ(w.engine.sceneName(), "GameScene");
    w.StepSeconds(6);
    w.engine.input().Queue(c.event);
    w.Step();
    EXPECT_NE(w.gm().PlayState, game::State::PAUSE) << "a demo never pauses";
    w.StepSeconds(1.5);
    EXPECT_EQ(w.engine.sceneName(), "TitleScene");
    EXPECT_EQ(w.engine.time().timeScale(), 1);
    auto events = w.TraceEvents("attract");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["why"], c.why);
    EXPECT_TRUE(w.TraceEvents("pause").empty());
    w.StepSeconds(22);
    // The scene is not named, because demos alternate between single play and versus and the
    // second one is not GameScene. The third attract event is its start, after the first demo's
    // start and end.
    EXPECT_NE(w.engine.sceneName(), "TitleScene") << "the title plays its next demo";
    EXPECT_TRUE(w.gm().DemoRunning);
    EXPECT_EQ(w.TraceEvents("attract").size(), 3u);
  }
}
