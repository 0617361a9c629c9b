// The title's small panels on a desktop (About, the question before quitting) and
// the language button.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "content/about.h"
#include "core/records.h"
#include "menus/help_panel.h"
#include "menus/menu_world.h"
#include "menus/title_buttons.h"
#include "menus/title_panels.h"

namespace {

using menus_testing::MenuWorld;
namespace fs = std::filesystem;

// a closed panel is an inactive object, which finding by name passes over
game::TitlePanel& Panel(MenuWorld& w, const char* name) {
  auto* jump = w.engine.FindObjectOfType<game::SceneJump>();
  return *(std::string(name) == "AboutPanel" ? jump->AboutSc : jump->QuitSc);
}

// every text under an object, in one string
std::string TextsUnder(platform::GameObject& o) {
  std::string all;
  if (auto* t = o.GetComponent<platform::UIText>()) all += t->text + "\n";
  for (auto* c : o.children()) all += TextsUnder(*c);
  return all;
}

// a desktop's title whose records are kept in a folder of its own
struct DesktopTitle : MenuWorld {
  explicit DesktopTitle(const char* language = "English") : MenuWorld("TitleScene", language) {
    dir = fs::temp_directory_path() / ("quilbery-panels-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine.store().Open(dir.string(), nullptr);
    engine.system().desktop = true;
    engine.system().quit = [this] { ++quits; };
    engine.LoadScene("TitleScene");
    StepSeconds(2.5);  // the menu and the row of buttons in place
  }
  ~DesktopTitle() { fs::remove_all(dir); }
  fs::path dir;
  int quits = 0;
};

TEST(AboutPage, TheMakersButtonOpensItOnADesktopAndTheMakersPageInABrowser) {
  {
    DesktopTitle w;
    w.Tap("Button_Moravi");
    auto& about = Panel(w, "AboutPanel");
    EXPECT_TRUE(about.IsDisplay);
    EXPECT_EQ(w.Count("url"), 0u) << "no made-up store address";
    const std::string texts = TextsUnder(about.gameObject());
    EXPECT_NE(texts.find("Version " + content::BuildFacts().version), std::string::npos) << texts;
    EXPECT_NE(texts.find("MIT licence"), std::string::npos) << texts;
    EXPECT_NE(texts.find("zlib"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Apache-2.0"), std::string::npos) << texts;
    EXPECT_NE(texts.find((w.dir / "records.json").string()), std::string::npos) << texts;
    EXPECT_EQ(texts.find("Homepage"), std::string::npos) << "a build given no address names none";
  }
  {
    MenuWorld w;  // a page in a browser
    w.StepSeconds(2.5);
    w.Tap("Button_Moravi");
    EXPECT_FALSE(Panel(w, "AboutPanel").IsDisplay);
    ASSERT_EQ(w.Count("url"), 1u);
    EXPECT_EQ(w.TraceEvents("url")[0]["address"], "https://play.google.com/store/apps/dev?id=0");
  }
}

// While About stands, a tap anywhere but its close button does nothing, the title's
// keys wait, and the close button, Return, the south button or the back key close it.
TEST(AboutPage, ItTakesTheTouchesAndClosesByMouseKeyboardAndController) {
  struct Case {
    const char* how;
  } cases[] = {{"close button"}, {"return"}, {"south"}, {"back"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    DesktopTitle w;
    w.Tap("Button_Moravi");
    w.StepSeconds(0.5);
    auto& about = Panel(w, "AboutPanel");
    // the mode buttons and the round ones lie under its dim
    w.Tap("Button_GAME");
    w.Tap("Button_Help");
    w.StepSeconds(1);
    EXPECT_EQ(w.Count("transition"), 0u);
    EXPECT_FALSE(w.engine.FindObjectOfType<game::HelpPanel>()->IsDisplay);
    std::string how = c.how;
    if (how == "close button") w.Tap("Button_AboutClose");
    else if (how == "south") w.South();
    else w.Key(c.how);
    w.StepSeconds(0.5);
    EXPECT_FALSE(about.IsDisplay);
    EXPECT_EQ(w.engine.sceneName(), "TitleScene");
    EXPECT_EQ(w.Count("transition"), 0u) << "the key that closed it is no key for the title";
    // the title answers again
    w.Tap("Button_GAME");
    EXPECT_EQ(w.Count("transition"), 1u);
  }
}

// A player reading a panel is no idle title: no demo starts under it, and one
// starts the usual while after it closes.
TEST(AboutPage, NoDemoStartsWhileAPanelStands) {
  DesktopTitle w;
  w.Tap("Button_Moravi");
  w.StepSeconds(40);
  EXPECT_TRUE(Panel(w, "AboutPanel").IsDisplay);
  EXPECT_EQ(w.Count("attract"), 0u);
  w.Key("back");
  w.StepSeconds(25);
  EXPECT_EQ(w.Count("attract"), 1u);
}

TEST(QuitQuestion, TheBackKeyAsksAndOnlyYesQuits) {
  struct Case {
    const char* what;
    std::vector<const char*> keys;  // after the question has popped open
    bool quits;
  } cases[] = {
      {"Return answers the default, no", {"return"}, false},
      {"back again closes it", {"back"}, false},
      {"left to yes, Return", {"left", "return"}, true},
      {"left to yes, then right back to no", {"left", "right", "return"}, false},
      {"tap yes", {"tap Button_QuitYes"}, true},
      {"tap no", {"tap Button_QuitNo"}, false},
      {"tap the dim beside it", {"tap Button_GAMEHARD"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesktopTitle w;
    w.Key("back");
    auto& quit = Panel(w, "QuitPanel");
    EXPECT_TRUE(quit.IsDisplay);
    w.StepSeconds(0.3);
    for (const char* k : c.keys) {
      std::string key = k;
      if (key.rfind("tap ", 0) == 0) w.Tap(key.substr(4));
      else w.Key(k);
    }
    w.StepSeconds(0.5);
    EXPECT_EQ(w.quits, c.quits ? 1 : 0);
    if (!c.quits && std::string(c.what) != "tap the dim beside it") {
      EXPECT_FALSE(quit.IsDisplay);
    }
    EXPECT_EQ(w.Count("transition"), 0u);
  }
}

TEST(QuitQuestion, AControllerAnswersAndABrowserIsNeverAsked) {
  {
    DesktopTitle w;
    w.Key("back");  // a controller's B and Start are the back key
    w.StepSeconds(0.3);
    w.Key("left");  // its d-pad the arrows
    w.South();
    EXPECT_EQ(w.quits, 1);
  }
  {
    MenuWorld w;  // a page cannot quit
    w.StepSeconds(2.5);
    w.Key("back");
    w.StepSeconds(0.3);
    EXPECT_FALSE(Panel(w, "QuitPanel").IsDisplay);
  }
}

// One press turns every text of the title to the other language, kept in the
// records; the focus stays on the button for the next press.
TEST(LanguageButton, EveryTextTurnsAtOnceAndTheChoiceIsKept) {
  DesktopTitle w("Japanese");
  auto label = [&w](const char* button) {
    return w.engine.Find(button)->FindChild("Label")->GetComponent<platform::UIText>()->text;
  };
  auto helpTitle = [&w] { return w.engine.Find("HelpTitle")->GetComponent<platform::UIText>()->text; };
  EXPECT_EQ(label("Button_GAME"), "ふつう");
  EXPECT_EQ(helpTitle(), "あそびかた");
  w.Tap("Button_Language");
  w.Step();
  EXPECT_EQ(w.engine.system().languageName, "English");
  EXPECT_EQ(label("Button_GAME"), "NORMAL");
  EXPECT_EQ(label("Button_GAMESPECIAL"), "SPECIAL");
  EXPECT_EQ(helpTitle(), "HOW TO PLAY");
  EXPECT_EQ(w.engine.store().GetInt(game::records::LANGUAGE), game::records::LANGUAGE_ENGLISH);
  w.StepSeconds(2.5);
  const int language = static_cast<int>(w.engine.Find("Menu")->GetComponent<game::MenuFocus>()->Items.size()) - 1;
  EXPECT_EQ(w.Marked("Menu"), language) << "the title made again keeps the focus on the button";
  w.Tap("Button_Moravi");
  w.Step();
  EXPECT_NE(TextsUnder(Panel(w, "AboutPanel").gameObject()).find("ABOUT QUILBERY"), std::string::npos);
  w.Key("back");
  w.StepSeconds(0.5);
  // by the keyboard: up from the modes, Return turns it back
  w.Key("down");
  w.Key("up");
  w.Key("up");
  w.Key("return");
  w.Step();
  EXPECT_EQ(w.engine.system().languageName, "Japanese");
  EXPECT_EQ(label("Button_GAME"), "ふつう");
  EXPECT_EQ(w.engine.store().GetInt(game::records::LANGUAGE), game::records::LANGUAGE_JAPANESE);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
  EXPECT_EQ(w.Count("transition"), 0u);
}

TEST(LanguageButton, TheRunsLanguageIsTheCommandLinesThenTheRecordsThenTheDevices) {
  struct Case {
    const char* given;
    int32_t stored;
    const char* device;
    const char* language;
  } cases[] = {
      {"", 0, "ja", "Japanese"},  // a file of an earlier version has no choice in it
      {"", 0, "en_GB", "English"},
      {"", 0, "", "Unknown"},  // not Japanese: English texts
      {"", game::records::LANGUAGE_ENGLISH, "ja", "English"},
      {"", game::records::LANGUAGE_JAPANESE, "fr", "Japanese"},
      {"", 7, "ja", "Japanese"},  // a value no version writes: the device's
      {"English", game::records::LANGUAGE_JAPANESE, "ja", "English"},
      {"Japanese", game::records::LANGUAGE_ENGLISH, "en", "Japanese"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::LanguageOfRun(c.given, c.stored, c.device), c.language)
        << c.given << " " << c.stored << " " << c.device;
}

}  // namespace

namespace {
struct RefRect {
  float left, top, right, bottom;  // on the reference screen, y down
};
RefRect RectOf(platform::Engine& e, platform::GameObject& o) {
  const platform::Vec2 at = e.ScreenPositionOf(o);
  const platform::Vec3 s = o.transform().lossyScale();
  const platform::Vec2 size = o.GetComponent<platform::UIImage>()->size;
  const float w = size.x * std::abs(s.x) / 2, h = size.y * std::abs(s.y) / 2;
  return {at.x - w, at.y - h, at.x + w, at.y + h};
}
}  // namespace

// A panel over the title covers the row of round buttons or leaves a button clear of
// it: none stands out past the frame's rounded corner (the last one did under help,
// and looked drawn over the frame).
TEST(TitleRow, NoRoundButtonStandsOutPastAPanelsFrame) {
  constexpr float kCorner = 40;  // the frames' rounded corners, and a little more
  for (const char* panel : {"HelpFrame", "AboutPanelFrame", "QuitPanelFrame"}) {
    SCOPED_TRACE(panel);
    DesktopTitle w;
    const std::string name = panel;
    if (name == "HelpFrame") w.engine.FindObjectOfType<game::HelpPanel>()->Ondisplay();
    else Panel(w, name == "AboutPanelFrame" ? "AboutPanel" : "QuitPanel").Ondisplay();
    w.StepSeconds(1.5);
    platform::GameObject* frame = w.engine.Find(panel);
    ASSERT_NE(frame, nullptr);
    const RefRect f = RectOf(w.engine, *frame);
    int buttons = 0;
    for (platform::GameObject* b : w.engine.Find("Buttons")->children()) {
      if (!b->activeInHierarchy()) continue;
      ++buttons;
      const RefRect r = RectOf(w.engine, *b);
      const bool clear = r.right <= f.left || r.left >= f.right || r.bottom <= f.top || r.top >= f.bottom;
      if (clear) continue;
      EXPECT_GE(r.left, f.left + kCorner) << b->name() << " stands out past the frame's left corner";
      EXPECT_LE(r.right, f.right - kCorner) << b->name() << " stands out past the frame's right corner";
    }
    EXPECT_EQ(buttons, 5);
  }
}
