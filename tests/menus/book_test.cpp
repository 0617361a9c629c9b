// The picture book by key: the help, the card, then the book.
#include <gtest/gtest.h>

#include <cmath>

#include "core/records.h"
#include "menu_world.h"
#include "picturebook/col_fish_ins.h"
#include "picturebook/col_fish_move.h"
#include "picturebook/col_panel.h"
#include "platform/resources.h"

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

// The arrows go over the fish in colour swimming by, as well as BACK and "?": Return
// opens the focused fish's card, the back key closes it, and the focus moves on to the
// nearest when its fish swims away. Silhouettes and fish out of sight are passed over.
TEST(BookKeys, TheArrowsReachTheFishInColourAndReturnOpensTheirCard) {
  MenuWorld w("TitleScene");
  w.engine.store().SetInt(game::records::FIRST, 1);
  for (int n = 1; n <= 49; n += 2) w.engine.store().SetInt(game::records::FishKey(n), 1);  // every other fish
  w.engine.LoadScene("Picturebook");
  w.StepSeconds(6);  // a few pairs have come
  auto& keys = *w.engine.Find("BookLayer")->GetComponent<game::MenuFocus>();
  auto& card = *w.engine.FindObjectOfType<game::ColPanel>();
  EXPECT_EQ(w.Marked("BookLayer"), 0) << "BACK first";
  auto fishOf = [&](int item) { return keys.Items[static_cast<size_t>(item)]->GetComponent<game::ColFishMove>(); };
  // only fish in colour, in sight
  ASSERT_GT(keys.Items.size(), 2u) << "fish in colour swim by";
  for (size_t i = 2; i < keys.Items.size(); ++i) {
    const game::ColFishMove* f = fishOf(static_cast<int>(i));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Collected());
    EXPECT_LT(std::fabs(keys.Items[i]->transform().position().x), 10.0f);
  }
  w.Key("up");  // from BACK in the corner, up to a fish
  const int at = w.Marked("BookLayer");
  ASSERT_GE(at, 2) << "a fish has the focus";
  game::ColFishMove* fish = fishOf(at);
  const Ref<GameObject> focused = keys.Items[static_cast<size_t>(at)];
  w.Key("return");
  EXPECT_TRUE(card.Display) << "Return opens its card";
  EXPECT_EQ(game::FindFishCard(w.engine).image->picture,
            ResourcesOf(w.engine).LoadPicture(game::FishPath("Collect", fish->CharacterNumber)));
  w.StepSeconds(1.5);
  w.Key("back");
  EXPECT_FALSE(card.Display) << "the back key closes it";
  w.StepSeconds(2.5);
  ASSERT_TRUE(card.Ok);
  EXPECT_EQ(w.engine.sceneName(), "Picturebook") << "and the book stays";
  w.South();  // a controller's A opens it as Return does
  EXPECT_TRUE(card.Display);
  w.StepSeconds(1.5);
  w.Key("back");
  w.StepSeconds(2.5);
  ASSERT_TRUE(card.Ok);
  // the focused fish swims on out of sight: the focus goes to the nearest item left
  for (int f = 0; f < 60 * 20 && focused && std::fabs(focused->transform().position().x) < 9; ++f) w.Step();
  w.Step();
  const int now = w.Marked("BookLayer");
  ASSERT_GE(now, 0) << "one item keeps the mark";
  EXPECT_NE(keys.Items[static_cast<size_t>(now)].get(), focused.get());
}
