// A newcomer's first games in the shipped game scene: the hint under the countdown in
// the words of the way the player points, and the lives named at the first miss.
#include <gtest/gtest.h>

#include <string>

#include "core/records.h"
#include "core/texts.h"
#include "enemies/life_control.h"
#include "flow/first_games_hint.h"
#include "menu_world.h"
#include "menus/help_panel.h"

using namespace platform;
using menus_testing::MenuWorld;

namespace {
// the words of the hint's first line as shown, empty when none is
std::string FirstLineShown(Engine& e) {
  std::string shown;
  for (const char* name : {"HintLine1", "HintLine1Pointer"})
    if (GameObject* o = e.Find(name); o && o->activeInHierarchy())
      shown += e.assets().Find(o->GetComponent<SpriteRenderer>()->picture)->text();
  return shown;
}
}  // namespace

TEST(FirstGamesWords, TheHintSaysTapOnATouchScreenAndClickOrSpaceWithAMouse) {
  struct Case {
    bool touch;
    const char* language;
    const char* says;
    const char* never;
  } cases[] = {
      {false, "English", "Click the turret or press Space", "Tap"},
      {true, "English", "Tap the turret", "Click"},
      {false, "Japanese", "クリックか スペースキーで", "タップ"},
      {true, "Japanese", "タップ", "クリック"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.touch ? " touch" : " mouse"));
    MenuWorld w("TitleScene", c.language);
    w.engine.system().touchScreen = c.touch;
    w.engine.LoadScene("GameScene");
    w.Step(2);
    const std::string shown = FirstLineShown(w.engine);
    EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.never), std::string::npos) << shown;
  }
}

TEST(FirstGamesWords, TheLivesAreNamedAtTheFirstMissOfTheFirstGamesOnly) {
  for (int begun : {0, 2, 3}) {
    SCOPED_TRACE(begun);
    MenuWorld w("TitleScene");
    w.engine.store().SetInt(game::records::GAMES_BEGUN, begun);
    w.engine.LoadScene("GameScene");
    w.Step();
    w.StartPlaying();
    GameObject* label = w.engine.FindObjectOfType<game::FirstGamesHint>()->LivesLabel.get();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->activeSelf()) << "not before a miss";
    w.StepSeconds(5);
    EXPECT_FALSE(label->activeSelf()) << "nor after the hint has gone";
    auto* lives = w.engine.FindObjectOfType<game::LifeControl>();
    lives->CrossIns();
    w.Step();
    EXPECT_EQ(label->activeSelf(), begun < 3) << "at the first miss";
    w.StepSeconds(4.2);
    EXPECT_FALSE(label->activeSelf()) << "for a few seconds";
    lives->CrossIns();
    w.Step();
    EXPECT_FALSE(label->activeSelf()) << "the second miss says nothing more";
  }
}

namespace {
// every text shown under the object, one a line
std::string ShownUnder(GameObject& o) {
  if (!o.activeInHierarchy()) return "";
  std::string all;
  if (auto* t = o.GetComponent<UIText>(); t && t->enabled()) all += t->text + "\n";
  for (auto* c : o.children()) all += ShownUnder(*c);
  return all;
}
}  // namespace

// Every text that tells a touch screen's player to touch is in click-and-press words
// for a mouse and keys, as the hint is: the help's first rule, the demo's label and
// the picture book's help card, in both languages; and it follows the player who
// changes from one to the other while the words stand.
TEST(DesktopWords, WordsThatSayTouchSayClickWithAMouseAndFollowAChange) {
  enum class Where { Help, Demo, Book };
  struct Case {
    Where where;
    game::TextId touchWords;
    const char* root;
  } cases[] = {
      {Where::Help, game::TextId::HelpTiming, "HelpPanel"},
      {Where::Demo, game::TextId::Demo, "DemoLabel"},
      {Where::Book, game::TextId::BookHelp, "FishPanel"},
  };
  for (const Case& c : cases)
    for (const char* language : {"English", "Japanese"})
      for (bool touch : {false, true}) {
        SCOPED_TRACE(std::string(c.root) + " " + language + (touch ? " touch" : " mouse"));
        const bool en = std::string(language) == "English";
        MenuWorld w("TitleScene", language);
        w.engine.system().touchScreen = touch;
        switch (c.where) {
          case Where::Help:
            w.engine.FindObjectOfType<game::HelpPanel>()->Ondisplay();
            w.StepSeconds(1.2);
            break;
          case Where::Demo:
            w.StepSeconds(22);  // left alone, the title plays its demo
            ASSERT_EQ(w.engine.sceneName(), "GameScene");
            break;
          case Where::Book:
            w.engine.LoadScene("Picturebook");  // the first visit: the help stands on the card
            w.StepSeconds(1.5);
            break;
        }
        GameObject* root = w.engine.Find(c.root);
        ASSERT_NE(root, nullptr);
        const std::string touchText = game::TextOf(c.touchWords, en);
        const std::string mouseText = game::TextOf(game::PointerWordsOf(c.touchWords), en);
        ASSERT_NE(touchText, mouseText);
        std::string shown = ShownUnder(*root);
        EXPECT_NE(shown.find((touch ? touchText : mouseText) + "\n"), std::string::npos) << shown;
        EXPECT_EQ(shown.find((touch ? mouseText : touchText) + "\n"), std::string::npos) << shown;
        // the player takes up the other way of pointing
        w.engine.system().touchScreen = !touch;
        w.Step();
        shown = ShownUnder(*root);
        EXPECT_NE(shown.find((touch ? mouseText : touchText) + "\n"), std::string::npos) << shown;
      }
}

// No text tells a player with a mouse to touch or tap: each that says so has words of
// its own for a mouse and keys, and those say click.
TEST(DesktopWords, EveryTextThatSaysTouchHasClickWords) {
  auto saysTouch = [](const std::string& en, const std::string& ja) {
    for (const char* w : {"touch", "Touch", "Tap ", "tap "})
      if (en.find(w) != std::string::npos) return true;
    return ja.find("タッチ") != std::string::npos || ja.find("タップ") != std::string::npos;
  };
  for (const game::TextEntry& t : game::AllTexts()) {
    const game::TextId mouse = game::PointerWordsOf(t.id);
    if (!saysTouch(t.en, t.ja)) continue;
    SCOPED_TRACE(t.en);
    ASSERT_NE(mouse, t.id) << "no words for a mouse";
    EXPECT_FALSE(saysTouch(game::TextOf(mouse, true), game::TextOf(mouse, false)));
    EXPECT_NE(std::string(game::TextOf(mouse, true)).find("lick"), std::string::npos);
    EXPECT_NE(std::string(game::TextOf(mouse, false)).find("クリック"), std::string::npos);
  }
}
