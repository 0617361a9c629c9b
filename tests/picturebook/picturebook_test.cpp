// The picture book: fish drift across in colour or as silhouettes, a collected
// one opens the large card, the help card greets the first visit, and the back
// control leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/art/art.h"
#include "content/game_content.h"
#include "core/game_manager.h"
#include "enemies/personality_move.h"
#include "menus/fade_manager.h"
#include "picturebook/card_caption.h"
#include "platform/system.h"
#include "picturebook/col_back.h"
#include "picturebook/col_fish_ins.h"
#include "picturebook/col_fish_move.h"
#include "picturebook/col_panel.h"
#include "platform/resources.h"
#include "support/world.h"

namespace {

using namespace platform;
using testing_support::World;

// Drives the picture book frame by frame with queued touches and checks fish, card, help and back
// control, first on a small scene built by hand and then on the shipped scenes. Saved numbers go
// into the store, a fish reads its own when it comes to life, and a touch on a collected one puts
// its picture on the shared card. The order is therefore save first, place the fish next, step a
// frame, then touch. Fixture pointers are filled in by the scene's builder, so a test steps once
// before it uses them.
constexpr Color kBlack{0, 0, 0, 1};

// A book of our own making: the card, its back control, a spawner, and figures
// and card pictures by path.
struct Book : World {
  // Everything from here to the image is set while the scene is built and stays null until then.
  // The engine's scene holds the objects; these are plain pointers for looking at them.
  game::GameManager* gm = nullptr;
  GameObject *card = nullptr, *back = nullptr, *spawner = nullptr, *panelObj = nullptr;
  game::ColPanel* panel = nullptr;
  game::StartPanel* help = nullptr;
  game::ColFishIns* ins = nullptr;
  UIImage* image = nullptr;
  Picture helpPicture = nullptr;

  // A later visit is the default: "First" is saved before the scene loads, so no help card gets in
  // the way. The interval of 100 seconds keeps the spawner from adding fish during a test that
  // places its own.
  explicit Book(bool firstVisit = false, float interval = 100) {
    if (!firstVisit) engine.store().SetInt("First", 1);
    ResourcesOf(engine).SetPrefabLoader([](std::string_view path) {
      // Keeps what follows the slash, so "MoveFish/Fish07" gives "Fish07". A path without a slash
      // is kept whole, since npos + 1 wraps to 0. It is copied into a string because the setup
      // function below runs later, when the viewed characters may be gone.
      const std::string name(path.substr(path.find('/') + 1));
      return Prefab(name, [name](GameObject& o) {
        o.AddComponent<SpriteRenderer>();
        // found by touches only, as in the game: fish never meet each other
        Collider2D::Box(o, {1, 1}).mask = 0;
        // the octopus swims its own way in the book too
        if (name == "Fish34") o.AddComponent<game::PersonalityMove>();
      });
    });
    // Pictures are asked for by path here and again in the checks; the tests count on the same
    // path giving an equal picture.
    ResourcesOf(engine).SetPictureLoader([this](std::string_view path) { return engine.assets().Svg(path); });
    engine.RegisterScene("Picturebook", [this, interval](Engine& e) {
      gm = &e.CreateObject("GameManager").AddComponent<game::GameManager>();
      spawner = &e.CreateObject("FishIns");
      ins = &spawner->AddComponent<game::ColFishIns>();
      ins->TimeInterval = interval;
      back = &e.CreateObject("Back");
      panelObj = &e.CreateObject("Panel");
      panelObj->SetActive(false);
      auto& layer = e.CreateObject("Layer");
      layer.AddComponent<UILayer>();
      card = &e.CreateObject("FishPanel", &layer);
      // The card's place of rest, off screen to the left. Tests read its x to follow the slide:
      // -1500 at rest, 0 when in place.
      card->transform().setLocalPosition({-1500, 0, -800});
      image = &card->AddComponent<UIImage>();
      panel = &card->AddComponent<game::ColPanel>();
      panel->Back = back;
      // Help sits on the same object as the card panel, so the help picture and the fish pictures
      // appear in the one image and the one slide serves both.
      help = &card->AddComponent<game::StartPanel>();
      help->FishIns = spawner;
      help->Panel = panelObj;
      helpPicture = e.assets().Svg("help");
      help->Help = helpPicture;
    });
    engine.LoadScene("Picturebook");
  }
  std::vector<game::ColFishMove*> Fish() { return engine.FindObjectsOfType<game::ColFishMove>(); }
  // one fish of that number placed by hand, in the middle of the screen
  GameObject& Place(int number, int side = 0) {
    GameObject& o = engine.Instantiate(ResourcesOf(engine).LoadPrefab(game::FishPath("MoveFish", number)),
                                       Vec3{0, 0, 5});
    // The side is set before the next frame is stepped, so the fish's first update already sees
    // it. 1 means it entered from the left and leaves on the right, 0 the reverse.
    o.AddComponent<game::ColFishMove>().InsPos = side;
    return o;
  }
  void Tap(GameObject& o) {
    // The screen position is worked out at the moment of the tap, so a fish that has drifted is
    // still hit. Press and release each get a frame of their own, which means that a tap also
    // moves the game on by two frames.
    engine.input().Queue({InputEvent::Kind::Down, 3, engine.ScreenPositionOf(o), {}});
    Step();
    engine.input().Queue({InputEvent::Kind::Up, 3, {}, {}});
    Step();
  }
  float CardX() const { return card->transform().localPosition().x; }
};

// The case with 2 is the one that tells "exactly one" from "not zero". A missing key must read as
// 0 and act like a saved 0.
TEST(PictureBook, OnlyAFishSavedAsExactlyOneIsInColourAndOpensItsCard) {
  struct Case {
    const char* name;
    bool saved;
    int value;
    bool collected;
  } cases[] = {{"missing", false, 0, false}, {"0", true, 0, false}, {"2", true, 2, false}, {"1", true, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Book b;
    b.Step();
    // Saved before the fish is placed, because the fish takes its number's value over into Get and
    // is coloured by it.
    if (c.saved) b.engine.store().SetInt("Fish07", c.value);
    b.spawner->SetActive(false);
    GameObject& fish = b.Place(7);
    b.Step();
    auto* move = fish.GetComponent<game::ColFishMove>();
    EXPECT_EQ(move->CharacterNumber, 7);
    EXPECT_EQ(move->Get, c.value);
    EXPECT_EQ(fish.GetComponent<SpriteRenderer>()->color == kBlack, !c.collected);
    b.Tap(fish);
    EXPECT_EQ(b.panel->Display, c.collected);
    // For an uncollected fish the image must not have changed to its picture either, so a card
    // that stayed shut but was already filled would fail here.
    EXPECT_EQ(b.image->picture == b.engine.assets().Svg("Collect/Fish07"), c.collected);
  }
}

TEST(PictureBook, TheCardSlidesInFromTheLeftAndOnlyClosesOnceInPlace) {
  Book b;
  b.Step();
  b.spawner->SetActive(false);
  b.engine.store().SetInt("Fish12", 1);
  b.engine.store().SetInt("Fish30", 1);
  GameObject& fish = b.Place(12);
  GameObject& other = b.Place(30);
  // Moved away from the middle, where the first fish lies, so that a tap on one cannot land on the
  // other.
  other.transform().setLocalPosition({-3, 2, 5});
  b.Step();
  EXPECT_TRUE(b.back->activeSelf());
  b.Tap(fish);
  EXPECT_FALSE(b.panel->Ok);
  EXPECT_FALSE(b.back->activeSelf()) << "the back control hides while the card is out";
  b.StepSeconds(0.3);
  // The next checks mean something only while the card is still on its way, so the test stops here
  // if it has already arrived.
  ASSERT_LT(b.CardX(), 0);
  EXPECT_GT(b.CardX(), -1500);
  // while it moves: another fish's touch does nothing, nor does closing it
  b.Tap(other);
  EXPECT_EQ(b.image->picture, b.engine.assets().Svg("Collect/Fish12"));
  // A close asked for during the slide is dropped, not kept for later: Display is still true a
  // second after, when the card has arrived.
  b.panel->PanelDes();
  EXPECT_TRUE(b.panel->Display);
  b.StepSeconds(1);
  EXPECT_EQ(b.CardX(), 0) << "exactly in place";
  b.Tap(other);
  EXPECT_EQ(b.image->picture, b.engine.assets().Svg("Collect/Fish12")) << "the card is out: no other opens";
  b.panel->PanelDes();
  EXPECT_FALSE(b.panel->Display);
  // Long enough to be past the middle and short enough to be seen before the card jumps back to
  // its resting place on the left. A change of the slide's speed needs this wait looked at again.
  b.StepSeconds(0.42);
  EXPECT_GT(b.CardX(), 0) << "it leaves to the right";
  b.StepSeconds(1);
  EXPECT_EQ(b.card->transform().localPosition(), (Vec3{-1500, 0, -800})) << "at rest off screen to the left";
  EXPECT_TRUE(b.panel->Ok);
  EXPECT_TRUE(b.back->activeSelf());
  b.Tap(other);
  EXPECT_EQ(b.image->picture, b.engine.assets().Svg("Collect/Fish30")) << "at rest it opens again";
}

TEST(PictureBook, TheFirstVisitShowsHelpAndNoFishUntilTheFirstTouch) {
  Book b(true, 0.5f);
  // At half a second an interval, six rounds of fish would have come in this time, so an empty
  // book shows that help is holding the spawner.
  b.StepSeconds(3);
  EXPECT_TRUE(b.Fish().empty());
  EXPECT_EQ(b.engine.store().GetInt("First"), 1);
  EXPECT_EQ(b.image->picture, b.helpPicture);
  EXPECT_TRUE(b.panel->Display);
  EXPECT_EQ(b.CardX(), 0) << "the help card has slid in";
  EXPECT_FALSE(b.panelObj->activeSelf());
  // This touch only lets the fish in and brings up the panel object. The card stays out, because
  // closing it is a separate step.
  b.engine.input().Queue({InputEvent::Kind::Down, 1, {100, 100}, {}});
  b.Step();
  b.engine.input().Queue({InputEvent::Kind::Up, 1, {}, {}});
  b.Step(2);
  EXPECT_FALSE(b.Fish().empty()) << "fish come after the touch";
  EXPECT_TRUE(b.panelObj->activeSelf());
  EXPECT_TRUE(b.panel->Display) << "the card waits for its close control";
}

TEST(PictureBook, ALaterVisitStartsWithFishAndNoHelp) {
  Book b(false, 0.5f);
  b.Step(2);
  EXPECT_EQ(b.Fish().size(), 2u) << "the first pair comes on the first frame";
  EXPECT_FALSE(b.panel->Display);
}

// Two fish show the two halves of the rule: one in the middle must not move, and one put past its
// edge by hand must still go.
TEST(PictureBook, HelpAskedForAgainFreezesTheFishButStillRemovesThosePastTheEdge) {
  Book b;
  b.Step();
  b.spawner->SetActive(false);
  GameObject& still = b.Place(20, 0);
  // a fish close to its exit edge, held by a handle: it is removed within the test
  Ref<GameObject> leaving(b.Place(21, 1));
  // At 9.5 it is still inside its right-hand edge; the later move to 10.5 puts it outside. Between
  // the two the handle is checked, so its loss can only come after help has begun.
  leaving->transform().setLocalPosition({9.5f, 0, 5});
  b.Step();
  b.help->CollectHelp();
  b.Step();
  // Taken a frame after help was asked for, so the freeze has set in and any later difference is
  // real movement.
  const Vec3 at = still.transform().position();
  ASSERT_TRUE(leaving);
  leaving->transform().setLocalPosition({10.5f, 0, 5});
  b.StepSeconds(0.5);
  EXPECT_EQ(still.transform().position(), at) << "help holds the fish still";
  EXPECT_FALSE(leaving) << "past its exit edge it goes all the same";
  // touches are ignored for a second, then the next one dismisses the help
  b.engine.input().Queue({InputEvent::Kind::Down, 1, {100, 100}, {}});
  b.Step();
  b.engine.input().Queue({InputEvent::Kind::Up, 1, {}, {}});
  b.Step();
  EXPECT_TRUE(b.help->Display);
  b.StepSeconds(1);
  b.engine.input().Queue({InputEvent::Kind::Down, 1, {100, 100}, {}});
  b.Step();
  b.engine.input().Queue({InputEvent::Kind::Up, 1, {}, {}});
  b.Step();
  EXPECT_FALSE(b.help->Display);
  b.Step();
  EXPECT_NE(still.transform().position(), at);
}

// Draws are random, so the test relies on numbers: at one pair a frame, 300 frames give 600 fish,
// about twelve for each of the 50 names.
TEST(PictureBook, TheSpawnerDrawsFromAllFiftyAndIndexZeroIsFish99) {
  Book b(false, 0.01f);
  std::set<std::string> seen;
  int fromLeft = 0, total = 0;
  for (int f = 0; f < 300; ++f) {
    b.Step();
    for (auto* m : b.Fish()) {
      const std::string name = m->gameObject().name();
      // A fish is met again in every frame it lives. Name and id together make a key such as
      // "Fish07(Clone)123", so each fish is counted and checked once, when first seen and still
      // near its starting height.
      if (!seen.insert(name + std::to_string(m->gameObject().id())).second) continue;
      ++total;
      const Vec3 p = m->transform().position();
      if (m->InsPos == 1) {
        ++fromLeft;
        EXPECT_EQ(m->transform().localEulerAngles().y, 180);
      }
      EXPECT_LE(std::abs(p.y), 4.2f);
      EXPECT_EQ(p.z, 5);
    }
  }
  std::set<std::string> names;
  // Cuts the id off again: everything up to and including the bracket stays, so "Fish07(Clone)123"
  // becomes "Fish07(Clone)".
  for (const std::string& s : seen) names.insert(s.substr(0, s.find(')') + 1));
  EXPECT_EQ(names.size(), 50u) << "every number comes";
  EXPECT_TRUE(names.count("Fish99(Clone)"));
  EXPECT_FALSE(names.count("Fish00(Clone)"));
  // Wide bounds leave room for chance: of 600 fish, more than 150 and fewer than 450 must come
  // from the left.
  EXPECT_GT(fromLeft, total / 4);
  EXPECT_LT(fromLeft, 3 * total / 4);
}

TEST(PictureBook, TheBooksOctopusSwimsByItsOwnJetsFromTheSideItEntered) {
  Book b(false, 0.01f);
  // every figure an octopus carrying its own swim, as the shipped book's number 34 does
  ResourcesOf(b.engine).SetPrefabLoader([](std::string_view) {
    return Prefab("Fish34", [](GameObject& o) {
      o.AddComponent<SpriteRenderer>();
      Collider2D::Box(o, {1, 1}).mask = 0;
      o.AddComponent<game::PersonalityMove>();
    });
  });
  b.Step(3);
  auto fish = b.Fish();
  ASSERT_GE(fish.size(), 2u);
  // Handles, because a fish may be removed while time runs; the check in the last loop then fails
  // cleanly. Fish that enter later are not in the list and are not measured.
  std::vector<Ref<GameObject>> octopuses;
  std::vector<float> startX;
  for (auto* m : fish) {
    auto* octopus = m->gameObject().GetComponent<game::PersonalityMove>();
    ASSERT_NE(octopus, nullptr) << "in the book it is no enemy: it keeps its swim";
    EXPECT_EQ(octopus->InsPos, m->InsPos) << "it jets the way it entered";
    octopuses.push_back(m->gameObject());
    startX.push_back(m->transform().position().x);
  }
  b.StepSeconds(0.5);  // the first half of its opening jet
  for (size_t i = 0; i < octopuses.size(); ++i) {
    ASSERT_TRUE(octopuses[i]);
    const float moved = octopuses[i]->transform().position().x - startX[i];
    const int side = octopuses[i]->GetComponent<game::ColFishMove>()->InsPos;
    // Half a second at two units a second is one unit, to the right for side 1 and to the left
    // otherwise.
    EXPECT_NEAR(moved, side == 1 ? 1 : -1, 0.1f) << "two units a second sideways, side " << side;
  }
}

TEST(PictureBook, ThePauseScreenStopsTouchesOnTheFish) {
  Book b;
  b.Step();
  b.spawner->SetActive(false);
  // The fish is collected and would open its card, so the pause screen is the only thing left to
  // stop it.
  b.engine.store().SetInt("Fish09", 1);
  GameObject& fish = b.Place(9);
  b.Step();
  b.gm->ScreenOn = true;
  b.Tap(fish);
  EXPECT_FALSE(b.panel->Display);
}

TEST(PictureBook, TheBackControlLeavesForItsStageThroughTheFade) {
  World w;
  w.engine.RegisterScene("TitleScene", [](Engine& e) { e.CreateObject("Title"); });
  game::ColBack* back = nullptr;
  w.engine.Build([&] {
    // The back control leaves through this fade, so both must be in the world. The load has to
    // fall between 0.3 and 0.7 seconds after the call.
    w.engine.CreateObject("FadeManager").AddComponent<game::FadeManager>();
    back = &w.engine.CreateObject("ColBack").AddComponent<game::ColBack>();
    back->Stage = "TitleScene";
  });
  w.Step();
  back->BackStage();
  w.StepSeconds(0.3);
  EXPECT_NE(w.engine.sceneName(), "TitleScene") << "the screen darkens first";
  w.StepSeconds(0.4);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
}

TEST(PictureBook, TheCardCaptionFollowsItsPicture) {
  World w;
  game::CardCaption* caption = nullptr;
  UIImage* image = nullptr;
  UIText *first = nullptr, *second = nullptr;
  Picture a = w.engine.assets().Svg("a"), b = w.engine.assets().Svg("b"), other = w.engine.assets().Svg("c");
  w.engine.Build([&] {
    auto& o = w.engine.CreateObject("Card");
    image = &o.AddComponent<UIImage>();
    first = &w.engine.CreateObject("First", &o).AddComponent<UIText>();
    second = &w.engine.CreateObject("Second", &o).AddComponent<UIText>();
    caption = &o.AddComponent<game::CardCaption>();
    caption->Card = image;
    caption->First = first;
    caption->Second = second;
    // Each entry holds a picture, the first line, the second line and the first line's words for a
    // mouse. With the last left empty, as for a, the ordinary first line is shown to a mouse too.
    caption->Entries = {{a, "No.01 Fish", "Sakana", {}}, {b, "Touch it", "Hoka", "Click it"}};
  });
  // the entry's words for a mouse while the player points with one, its touch words on a touch screen
  const std::pair<Picture, std::string> steps[] = {{a, "No.01 Fish"}, {b, "Click it"}, {other, ""}, {a, "No.01 Fish"}};
  for (const auto& [picture, text] : steps) {
    image->picture = picture;
    w.Step();
    EXPECT_EQ(first->text, text);
  }
  EXPECT_EQ(second->text, "Sakana");
  image->picture = b;
  w.engine.system().touchScreen = true;
  w.Step();
  EXPECT_EQ(first->text, "Touch it") << "a change of pointing shows the other words";
  EXPECT_EQ(second->text, "Hoka");
}

// ---------------------------------------------------------------- the shipped scene

TEST(PictureBookScene, TheTitleLeadsInBehindTheShutterAndBackReturnsThroughTheFade) {
  World w;
  content::RegisterGame(w.engine, {});
  w.engine.LoadScene("TitleScene");
  w.Step();
  auto tap = [&](const char* name) {
    GameObject* o = w.engine.Find(name);
    // An ASSERT leaves only this lambda, not the test around it: after a missing control the test
    // goes on and its later checks fail as well.
    ASSERT_NE(o, nullptr) << name;
    w.engine.input().Queue({InputEvent::Kind::Down, 7, w.engine.ScreenPositionOf(*o), {}});
    w.Step();
    w.engine.input().Queue({InputEvent::Kind::Up, 7, {}, {}});
    w.Step();
  };
  tap("Button_Picturebook");
  // Time for the shutter to change the scene and for the help card to slide in; a close asked for
  // before the card is in place would be ignored.
  w.StepSeconds(2.5);
  ASSERT_EQ(w.engine.sceneName(), "Picturebook");
  EXPECT_EQ(w.engine.store().GetInt("First"), 1) << "the first visit is remembered";
  // the help card is up: the back control waits until the card is closed
  EXPECT_EQ(w.engine.Find("BackButton"), nullptr);
  tap("Close");
  w.StepSeconds(1.5);
  tap("BackButton");
  w.StepSeconds(1.2);
  EXPECT_EQ(w.engine.sceneName(), "TitleScene");
  // The message is built only when the check fails, so the first error is never read from an empty
  // list.
  EXPECT_TRUE(w.errors.empty()) << w.errors[0];
}

TEST(PictureBookScene, OpensWithoutAnErrorAndEveryFishHasItsFigureAndCard) {
  World w;
  content::RegisterGame(w.engine, {});
  // Without this the visit would count as the first, and help would keep the fish away for the
  // whole twelve seconds.
  w.engine.store().SetInt("First", 1);
  w.engine.store().SetInt("Fish34", 1);
  w.engine.LoadScene("Picturebook");
  w.StepSeconds(12);
  EXPECT_TRUE(w.errors.empty()) << w.errors[0];
  EXPECT_GT(w.engine.FindObjectsOfType<game::ColFishMove>().size(), 4u);
  auto& res = ResourcesOf(w.engine);
  for (const content::FishEntry& f : content::FishCatalogue()) {
    SCOPED_TRACE(f.number);
    Prefab figure = res.LoadPrefab(game::FishPath("MoveFish", f.number));
    ASSERT_TRUE(figure);
    // Nine characters are "MoveFish/", so the figure's name must be the rest of its path, such as
    // "Fish07".
    EXPECT_EQ(figure.name(), game::FishPath("MoveFish", f.number).substr(9));
    Picture card = res.LoadPicture(game::FishPath("Collect", f.number));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(content::ArtSvg(w.engine.assets().Find(card)->name()).empty());
  }
  for (int i = 1; i <= 4; ++i) {
    Picture jet = res.LoadPicture("Anime/Fish34/Fish34_" + std::to_string(i));
    ASSERT_NE(jet, nullptr);
    EXPECT_FALSE(content::ArtSvg(w.engine.assets().Find(jet)->name()).empty());
  }
  EXPECT_EQ(res.LoadPicture("Collect/Fish50"), nullptr);
  EXPECT_FALSE(res.LoadPrefab("MoveFish/Fish00"));
  EXPECT_EQ(res.LoadPicture("Anime/Fish34/Fish34_5"), nullptr);
}

}  // namespace

#include "content/templates.h"
#include "enemies/enemy_move.h"

namespace {

TEST(FishCatalogue, FiftyFishWithTwoNamesEachAndTheEnemiesAmongThem) {
  const auto& book = content::FishCatalogue();
  ASSERT_EQ(book.size(), 50u);
  std::set<std::string> en, ja;
  for (size_t i = 0; i < book.size(); ++i) {
    const content::FishEntry& f = book[i];
    // Index 0 holds number 1 and index 48 number 49; the last, index 49, holds 99.
    EXPECT_EQ(f.number, i < 49 ? static_cast<int>(i) + 1 : 99) << "book order";
    EXPECT_FALSE(f.en.empty());
    EXPECT_FALSE(f.ja.empty());
    EXPECT_TRUE(en.insert(f.en).second) << "the name " << f.en << " is taken twice";
    EXPECT_TRUE(ja.insert(f.ja).second) << "the name " << f.ja << " is taken twice";
  }
  EXPECT_EQ(content::FindCatalogueFish(34)->role, content::FishRole::Octopus);
  EXPECT_EQ(content::FindCatalogueFish(50), nullptr);

  // every enemy of the game is a fish of the book, and its tag says what the book says
  World w;
  content::GameTemplates t = content::MakeGameTemplates(w.engine);
  ASSERT_GE(t.insects.size(), 5u);
  int good = 0, bad = 0;
  for (const Prefab& p : t.insects) {
    SCOPED_TRACE(p.name());
    // Checked before the number is read: "Fish12" without its first four characters gives 12,
    // while a name of another form could make the conversion throw.
    ASSERT_EQ(p.name().rfind("Fish", 0), 0u);
    const content::FishEntry* f = content::FindCatalogueFish(std::stoi(p.name().substr(4)));
    ASSERT_NE(f, nullptr);
    GameObject& o = w.engine.Instantiate(p, Vec3{0, 30, 0});
    const std::string tag = o.GetComponent<game::EnemyMove>()->ThisTag;
    // The octopus has a role of its own in the book but counts as good in play, so it must carry
    // the same tag as the good fish.
    const bool friendly = f->role == content::FishRole::Good || f->role == content::FishRole::Octopus;
    EXPECT_EQ(tag, friendly ? "enemygood" : "enemybad");
    (friendly ? good : bad) += 1;
  }
  EXPECT_GT(good, bad) << "more to shoot than to spare";
  EXPECT_GT(bad, 0);
}

}  // namespace
