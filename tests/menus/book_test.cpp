// The picture book by key: the first help, the card, then the book.
#include <gtest/gtest.h>

#include "menu_world.h"
#include "picturebook/col_panel.h"

using namespace platform;
using menus_testing::MenuWorld;

TEST(BookKeys, ReturnPutsTheFirstHelpAwayEscapeTheCardAndThenTheBook) {
  MenuWorld w("Picturebook");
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
