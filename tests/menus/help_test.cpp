// The help panel: it grows on real time with the game clock stopped, and its pages.
#include <gtest/gtest.h>

#include "menus/help_panel.h"
#include "menu_world.h"

using namespace platform;
using menus_testing::MenuWorld;

TEST(Help, GrowsOnRealTimeWhileTheGameClockIsStopped) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  w.Tap("Button_Pause");
  // A zero time scale here means any growth measured below can't come from game time.
  ASSERT_EQ(w.engine.time().timeScale(), 0);
  w.Tap("Button_PoseHelp");
  auto* help = w.engine.FindObjectOfType<game::HelpPanel>();
  EXPECT_TRUE(help->IsDisplay);
  // Growth runs at about one unit of scale a second, so half a second gives about 0.5; the
  // tolerance leaves room for a few frames.
  w.StepSeconds(0.5);
  float half = help->transform().localScale().x;
  EXPECT_NEAR(half, 0.5f, 0.06f);
  // 1.1 seconds in all, past the full second of growth, so the scale must stop at exactly 1.
  w.StepSeconds(0.6);
  EXPECT_EQ(help->transform().localScale().x, 1);
  EXPECT_FALSE(help->SizeCHangeFlag);
  // closing in the middle of a growth shrinks from where it stood
  help->Exit();
  // 0.3 seconds of shrinking leaves about 0.7, and two frames of regrowth keep it between 0.6 and
  // 0.8; a restart from 0 would fall far below.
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
  EXPECT_FALSE(w.engine.Find("HelpPage1"));
  EXPECT_TRUE(w.engine.Find("HelpPage2"));
  // Touches() counts over the whole trace, so only the difference belongs to the next tap.
  size_t before = w.Touches();
  w.Tap("HelpNext");
  EXPECT_EQ(w.Touches(), before + 2);
  w.StepSeconds(1.2);
  EXPECT_FALSE(help->IsDisplay);
  EXPECT_EQ(help->transform().localScale().x, 0);
  auto banners = w.TraceEvents("banner");
  EXPECT_EQ(banners.back()["place"], "BOTTOM_LEFT") << "closing on the title shows the left banner";
  EXPECT_EQ(banners.back()["shown"], true);
  // The panel was closed on page 2, so "1/2" proves that opening resets the page.
  w.Tap("Button_Help");
  EXPECT_EQ(counter->text, "1/2") << "opening again starts at page 1";
}
