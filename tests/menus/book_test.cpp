// The picture book by key: the help, the card, then the book.
#include <gtest/gtest.h>

#include "menu_world.h"
#include "picturebook/col_panel.h"

using namespace platform;
using menus_testing::MenuWorld;

// One press of Return or Escape puts the help card away, the first visit's and the one
// "?" brings back, and never shows the card's focus first; Escape then leaves the book.
TEST(BookKeys, OnePressPutsTheHelpCardAwayAndEscapeThenLeavesTheBook) {
  MenuWorld w("Picturebook");
  auto& help = *w.engine.FindObjectOfType<game::StartPanel>();
  auto& card = *w.engine.FindObjectOfType<game::ColPanel>();
  ASSERT_TRUE(help.TR) << "the first visit's help is up";
  w.StepSeconds(0.3);
  w.Key("return");  // while the card still slides in
  EXPECT_FALSE(help.TR);
  EXPECT_TRUE(w.engine.Find("FishIns")) << "the fish come";
  w.StepSeconds(1.2);
  EXPECT_FALSE(card.Display) << "the card went once it stood in place";
  EXPECT_EQ(w.Count("transition"), 0u) << "the press put the card away, not the book";
  w.StepSeconds(2.5);
  ASSERT_TRUE(card.Ok);
  // the help again through "?", put away by either key at one press
  for (const char* key : {"back", "return"}) {
    SCOPED_TRACE(key);
    w.Key("right");
    w.Key("return");
    ASSERT_TRUE(card.Display);
    w.StepSeconds(1.5);
    w.Key(key);
    EXPECT_FALSE(help.TR);
    EXPECT_FALSE(card.Display) << "one press";
    EXPECT_EQ(w.Marked(game::ColPanel::PANEL_NAME), -1) << "no focus frame shown instead";
    w.StepSeconds(2.5);
    EXPECT_TRUE(card.Ok);
  }
  w.Key("back");
  w.StepSeconds(1.2);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
}
