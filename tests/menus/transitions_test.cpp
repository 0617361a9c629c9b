// Scene changes on the shipped scenes: the fade and the shutter, a second ask during one,
// an unknown scene.
#include <gtest/gtest.h>

#include "menu_world.h"
#include "menus/sprite_syutter.h"

using namespace platform;
using menus_testing::MenuWorld;

TEST(Transitions, AFadeAskedForDuringAFadeChangesNothing) {
  MenuWorld w;
  w.fade().LoadLevel("StageSelect", 0.5f);
  w.StepSeconds(0.2);
  w.fade().LoadLevel("GameScene", 0.5f);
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
  w.Key("space");
  w.Step();
  int overlays = 0;
  for (auto* l : w.engine.FindObjectsOfType<UILayer>())
    if (l->gameObject().name() == "CanvasII") ++overlays;
  EXPECT_EQ(overlays, 1);
  EXPECT_FALSE(shutter->IsSyatter);
  w.StepSeconds(1);
  EXPECT_EQ(w.engine.sceneName(), "StageSelect");
  w.StepSeconds(1.3);
  EXPECT_TRUE(shutter->IsSyatter);
  EXPECT_EQ(w.engine.Find("CanvasII"), nullptr);
  EXPECT_EQ(w.Count("transition"), 1u);
}

TEST(Transitions, AnUnknownSceneIsLoggedAndTheShutterOpensOnTheSameScene) {
  MenuWorld w;
  w.ExpectErrors("no scene named NoSuchScene");
  // asked twice while the shutter moves: one transition, to a scene nobody made
  game::SpriteSyutter::Instance(w.engine)->LoadLevel("NoSuchScene");
  game::SpriteSyutter::Instance(w.engine)->LoadLevel("NoSuchScene");
  w.StepSeconds(2.5);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
  EXPECT_EQ(w.Count("transition"), 1u);
  EXPECT_TRUE(w.ErrorsHave("no scene named NoSuchScene"));
  EXPECT_TRUE(game::SpriteSyutter::Instance(w.engine)->IsSyatter);
}

TEST(Transitions, WhileOneRunsNothingStartsAnotherOrTouchesTheGameLeft) {
  struct Case {
    const char* scene;
    const char* first;   // starts a transition
    const char* second;  // a tenth of a second later, refused
    const char* lands;
    bool paused;  // first pause the game
  };
  const Case cases[] = {
      {"GameScene", "Button_Title", "Button_Resume", "TitleScene", true},
      {"GameScene", "Button_Title", "Button_Retry", "TitleScene", true},
      {"GameScene", "Button_Title", "Button_PoseHelp", "TitleScene", true},
      {"TitleScene", "Button_GAME", "space", "GameScene", false},
      {"TitleScene", "Button_Picturebook", "Button_GAMEHARD", "Picturebook", false},
      {"TitleScene", "Button_Picturebook", "space", "Picturebook", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ": " + c.first + " then " + c.second);
    MenuWorld w(c.scene);
    if (c.paused) {
      w.StartPlaying();
      w.Key("back");
    }
    auto act = [&w](const char* what) {
      if (std::string(what) == "space") w.Key("space");
      else w.Tap(what);
    };
    act(c.first);
    w.StepSeconds(0.1);
    act(c.second);
    w.StepSeconds(3);
    EXPECT_EQ(w.engine.sceneName(), c.lands);
    EXPECT_EQ(w.Count("transition"), 1u);
    EXPECT_EQ(w.Count("scene"), 2u) << "one load: the first scene's and the target's";
    EXPECT_EQ(w.Count("resume"), 0u);
    EXPECT_FALSE(w.gm().NowGame);
    EXPECT_FALSE(w.gm().ScreenOn);
    EXPECT_NE(w.gm().PlayState, game::State::HELP);
  }
}

// What covers the screen takes the touches inside it: the help panel over the title
// and over the pause menu, the shutter over the scene it leaves and the one it loads.
TEST(CoveringLayers, TouchesUnderAPanelOrTheShutterDoNothing) {
  struct Case {
    const char* scene;
    std::vector<const char*> open;  // taps that bring up the cover
    double wait;                    // seconds it is given
    const char* under;              // tapped under it
  };
  const Case cases[] = {
      {"TitleScene", {"Button_Help"}, 1.2, "Button_GAME"},
      {"TitleScene", {"Button_Help"}, 1.2, "Button_Picturebook"},
      {"TitleScene", {"Button_Picturebook"}, 0.6, "Button_GAMEHARD"},
      {"GameScene", {"Button_Pause", "Button_PoseHelp"}, 1.2, "Button_Sound"},
      {"GameScene", {"Button_Pause", "Button_PoseHelp"}, 1.2, "Button_PoseHelp"},
      {"GameScene", {"Button_Pause", "Button_PoseHelp"}, 1.2, "Button_Resume"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ": " + c.under + " under " + c.open.back());
    MenuWorld w(c.scene);
    w.StepSeconds(3.5);  // in a game, into play; on the title, its buttons risen into place
    for (const char* tap : c.open) w.Tap(tap);
    w.StepSeconds(c.wait);
    size_t transitions = w.Count("transition"), touches = w.Touches(), records = w.Count("record");
    auto state = w.gm().PlayState;
    w.Tap(c.under);
    w.StepSeconds(0.1);
    EXPECT_EQ(w.Count("transition"), transitions);
    EXPECT_EQ(w.Touches(), touches) << "no button under it sounded";
    EXPECT_EQ(w.Count("record"), records) << "no setting changed";
    EXPECT_EQ(w.gm().PlayState, state);
  }
}
