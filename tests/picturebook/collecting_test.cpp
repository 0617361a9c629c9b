// The picture book fills by playing: a fish hit for the first time is collected, said
// by a notice, and found in colour in the book afterwards; the demo collects nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/art/art.h"
#include "content/templates.h"
#include "core/records.h"
#include "enemies/ufo_move.h"
#include "menus/menu_world.h"
#include "picturebook/col_fish_ins.h"
#include "picturebook/col_fish_move.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "shooting/bullet_move.h"
#include "shooting/new_fish.h"
#include "shooting/point.h"

using namespace platform;
using menus_testing::MenuWorld;

namespace {

// A drop laid on a creature cloned in the middle of the field: its hit is the next
// physics step's.
void HitOne(MenuWorld& w, const Prefab& creature, const Prefab& bullet, bool ufo) {
  auto& target = w.engine.Instantiate(creature, Vec3{0, 2, 5}, Vec3{});
  if (ufo) {
    auto* move = target.GetComponent<game::UFOMove>();
    move->Init();
  }
  w.Step(2);  // it takes its target tag on the screen area
  auto& drop = w.engine.Instantiate(bullet, target.transform().position(), Vec3{});
  drop.GetComponent<game::BulletMove>()->PointSc = Ref<game::Point>(w.engine.FindObjectOfType<game::Point>());
  w.Step(3);
}

}  // namespace

TEST(Collecting, TheFirstHitOfAFishPutsItInTheBookAndTheDemoCollectsNothing) {
  struct Case {
    const char* what;  // "fish", "puffer" or "ufo"
    int number;
    bool demo;
  };
  const Case cases[] = {{"fish", 1, false}, {"puffer", 44, false}, {"ufo", 99, false}, {"fish", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.demo ? " in the demo" : ""));
    MenuWorld w("GameScene");
    w.StartPlaying();
    w.gm().DemoRunning = c.demo;
    const int before = game::FoundFish(w.engine);
    auto t = content::MakeGameTemplates(w.engine);
    const std::string what = c.what;
    HitOne(w, what == "fish" ? t.insects[0] : what == "puffer" ? t.mash : t.ufo, t.bullet, what == "ufo");
    const std::string key = game::records::FishKey(c.number);
    if (c.demo) {
      EXPECT_FALSE(w.engine.store().HasKey(key));
      EXPECT_EQ(game::FoundFish(w.engine), before);
      EXPECT_FALSE(w.engine.Find("NewFishNotice")) << "no notice";
      continue;
    }
    EXPECT_EQ(w.engine.store().GetInt(key), 1);
    EXPECT_EQ(game::FoundFish(w.engine), before + 1);
    GameObject* notice = w.engine.Find("NewFishNotice");
    ASSERT_NE(notice, nullptr) << "a first catch is said";
    const std::string said = notice->FindChild("Text")->GetComponent<UIText>()->text;
    EXPECT_NE(said.find("NEW!"), std::string::npos) << said;
    EXPECT_NE(said.find(content::FindCatalogueFish(c.number)->en), std::string::npos) << said;
    w.StepSeconds(5);  // (the puffer's hit holds the field still a moment first)
    EXPECT_EQ(w.engine.Find("NewFishNotice"), nullptr) << "and goes";
    EXPECT_EQ(w.Count("new_fish"), 1u);

    // in the book: counted, and the fish drifts across in colour
    w.engine.LoadScene("Picturebook");
    w.Step(2);
    ASSERT_EQ(w.engine.sceneName(), "Picturebook");
    ASSERT_NE(w.engine.Find("FoundCount"), nullptr);
    const std::string count = w.engine.Find("FoundCount")->GetComponent<UIText>()->text;
    EXPECT_NE(count.find(std::to_string(before + 1) + " / 50"), std::string::npos) << count;
    if (GameObject* spawner = w.engine.Find("FishIns")) spawner->SetActive(false);
    GameObject& fish = w.engine.Instantiate(ResourcesOf(w.engine).LoadPrefab(game::FishPath("MoveFish", c.number)),
                                            Vec3{0, 0, 5}, Vec3{});
    fish.AddComponent<game::ColFishMove>();
    w.Step();
    EXPECT_NE(fish.GetComponent<SpriteRenderer>()->color, (Color{0, 0, 0, 1})) << "in colour, not a silhouette";
  }
}

// Versus fills nobody's book: a computer seat's catches are not the player's, and the
// notice would lie across the top seats' turrets.
TEST(Collecting, VersusCollectsNothing) {
  for (const char* scene : {"GameScene2P", "GameScene4P"}) {
    SCOPED_TRACE(scene);
    MenuWorld w(scene);
    w.StepSeconds(4);  // past the countdown
    ASSERT_TRUE(w.gm().NowGame);
    const int before = game::FoundFish(w.engine);
    auto t = content::MakeGameTemplates(w.engine);
    HitOne(w, t.insects[0], t.bullet, false);
    EXPECT_FALSE(w.engine.store().HasKey(game::records::FishKey(1)));
    EXPECT_EQ(game::FoundFish(w.engine), before);
    EXPECT_EQ(w.engine.Find("NewFishNotice"), nullptr);
    EXPECT_EQ(w.Count("new_fish"), 0u);
  }
}

// A second catch of the same number says nothing.
TEST(Collecting, ASecondCatchIsQuiet) {
  MenuWorld w("GameScene");
  w.StartPlaying();
  auto t = content::MakeGameTemplates(w.engine);
  HitOne(w, t.insects[0], t.bullet, false);
  w.StepSeconds(2.5);
  HitOne(w, t.insects[0], t.bullet, false);
  EXPECT_EQ(w.Count("new_fish"), 1u);
  EXPECT_EQ(w.engine.Find("NewFishNotice"), nullptr);
}

// Two copies of the game running at once, each finding a fish of its own: neither loses
// the other's, whichever saves last.
TEST(Collecting, TwoRunningCopiesKeepEachOthersFinds) {
  char pattern[] = "/tmp/quilbery-books-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  {
    Store first, second;
    first.Open(dir, nullptr);
    second.Open(dir, nullptr);
    first.SetInt(game::records::FishKey(7), 1);
    ASSERT_TRUE(first.Flush());
    second.SetInt(game::records::FishKey(12), 1);
    ASSERT_TRUE(second.Flush());
    first.SetInt(game::records::FishKey(99), 1);
    ASSERT_TRUE(first.Flush());
  }
  Store later;
  later.Open(dir, nullptr);
  for (int n : {7, 12, 99}) EXPECT_EQ(later.GetInt(game::records::FishKey(n)), 1) << n;
  std::filesystem::remove_all(dir);
}
