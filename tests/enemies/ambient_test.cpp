// The creatures that bring the scenes to life: fireflies at night, the octopus's
// jets, a bobbing fish, background schools, drifting items, swinging lights and
// a glider.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "enemies/back_fish.h"
#include "enemies/enemy_move.h"
#include "enemies/firefly_act.h"
#include "enemies/item_move.h"
#include "enemies/light_move.h"
#include "enemies/personality_move.h"
#include "enemies/sprite_move.h"
#include "picturebook/fish_move.h"
#include "platform/resources.h"
#include "support/world.h"

namespace {

using namespace platform;
using testing_support::World;

// The base of the worlds below. It opens an empty scene under the given name, runs a frame so that
// the load is done, and only then adds the manager with a game in progress. What the derived
// worlds build comes later still, so it meets both from its first frame.
struct Ambient : World {
  game::GameManager* gm = nullptr;
  explicit Ambient(const char* scene = "GameScene") {
    // the scene's name is what some creatures read, so the tests run inside one
    engine.RegisterScene(scene, [](Engine&) {});
    engine.LoadScene(scene);
    Step();
    gm = &AddGameManager();
    gm->NowGame = true;
  }
  // A touch is a Down and an Up with a frame after each, so one Tap costs two frames of game time,
  // which checks on moving things must count. The Down is aimed at where the object stands at that
  // moment.
  void Tap(GameObject& o) {
    engine.input().Queue({InputEvent::Kind::Down, 7, engine.ScreenPositionOf(o), {}});
    Step();
    engine.input().Queue({InputEvent::Kind::Up, 7, {}, {}});
    Step();
  }
};

// ---------------------------------------------------------------- fireflies

struct FireflyWorld : Ambient {
  game::FireflyAct* fly = nullptr;
  SpriteRenderer* body = nullptr;
  SpriteRenderer* halo = nullptr;
  Collider2D* collider = nullptr;
  GameObject* light = nullptr;
  FireflyWorld() {
    engine.Build([&] {
      auto& o = engine.CreateObject("Firefly");
      body = &o.AddComponent<SpriteRenderer>();
      collider = &Collider2D::Box(o, {0.3f, 0.3f});
      light = &engine.CreateObject("Light", &o);
      halo = &light->AddComponent<SpriteRenderer>();
      // Alpha 0.5 here and scale 7 below are the halo's full state, from which its fade is
      // measured. When the body is at 0.5, the halo is at 0.5 - 0.25 = 0.25 and its scale at 7 -
      // 3.5 = 3.5.
      halo->color = Color::White(0.5f);
      light->transform().setLocalScale({7, 7, 1});
      fly = &o.AddComponent<game::FireflyAct>();
      fly->LightObj = light;
    });
    // This frame lets the firefly settle into its daytime state, with the halo switched off,
    // before a test looks at it.
    Step();
  }
};

TEST(Fireflies, ByDayTheyRestPlainAndAtNightTheyDimAndBrightenInTurns) {
  FireflyWorld w;
  EXPECT_FALSE(w.light->activeSelf()) << "no halo by day";
  w.StepSeconds(2);
  EXPECT_FLOAT_EQ(w.body->color.a, 1);
  EXPECT_TRUE(w.collider->enabled());

  // The firefly treats TimeZone 3 as the night and shines for as long as it lasts.
  w.gm->TimeZone = 3;
  w.Step();
  EXPECT_TRUE(w.fly->IsShining);
  EXPECT_TRUE(w.light->activeSelf());
  // The collider does not simply follow the brightness. It is off here although the alpha is still
  // above 0.95, while on the way back up it comes on as soon as the alpha has passed 0.2.
  EXPECT_FALSE(w.collider->enabled()) << "off from the start of the night";
  EXPECT_GT(w.body->color.a, 0.95f) << "it starts from full brightness";
  w.StepSeconds(0.5);
  const float a = w.body->color.a;
  EXPECT_NEAR(a, 0.5f, 0.05f);
  EXPECT_NEAR(w.halo->color.a, 0.5f - (1 - a) / 2, 0.01f) << "the halo fades at half the rate";
  EXPECT_NEAR(w.light->transform().localScale().x, 7 - 7 * (1 - a), 0.05f) << "and shrinks by 7 a second";
  w.StepSeconds(1.0);  // faded out, now resting dark
  EXPECT_LT(w.body->color.a, 0.01f);
  EXPECT_FALSE(w.collider->enabled());
  // This brings the night to about 2.4 s: one second of fading, a dark rest, and the start of the
  // climb. At about 3.2 s, after the next wait, the firefly is nearly at full brightness again.
  w.StepSeconds(0.9);  // resting, then brightening
  EXPECT_GT(w.body->color.a, 0.2f);
  EXPECT_TRUE(w.collider->enabled()) << "on again once above 0.2";
  w.StepSeconds(0.8);
  EXPECT_GT(w.body->color.a, 0.95f);
  EXPECT_NEAR(w.light->transform().localScale().x, 7, 0.5f) << "the halo grows back to about 7";
}

TEST(Fireflies, LeavingTheNightMidFadeSnapsBackToPlainDaylight) {
  FireflyWorld w;
  w.gm->TimeZone = 3;
  // At 0.6 s the alpha is near 0.4, on its way down. The ASSERT below ends the test if it is not,
  // since a return to daylight from full brightness would prove nothing.
  w.StepSeconds(0.6);
  ASSERT_LT(w.body->color.a, 0.5f);
  w.gm->TimeZone = 0;
  w.Step();
  EXPECT_FALSE(w.fly->IsShining);
  EXPECT_EQ(w.body->color, Color::White());
  EXPECT_TRUE(w.collider->enabled());
  EXPECT_FALSE(w.light->activeSelf());
  // Five seconds are longer than a whole round of fading, resting and brightening, so a fade left
  // running would change the colour by then.
  w.StepSeconds(5);
  EXPECT_EQ(w.body->color, Color::White()) << "no fade goes on after the night";
}

// ---------------------------------------------------------------- octopus

struct OctopusWorld : Ambient {
  std::vector<Picture> frames;  // Fish34_1 .. _4
  explicit OctopusWorld(const char* scene = "GameScene") : Ambient(scene) {
    for (int i = 1; i <= 4; ++i) frames.push_back(engine.assets().Svg("jet" + std::to_string(i)));
    // Serves the four jet pictures by the last character of the path: one ending in 3 gives '3' -
    // '1' = 2, so frames[2]. A character outside 1 to 4 makes at() throw, and a path with another
    // beginning loads nothing. The loader is set before any enemy is built, so the pictures are
    // there when asked for.
    ResourcesOf(engine).SetPictureLoader([this](std::string_view path) -> Picture {
      const std::string prefix = "Anime/Fish34/Fish34_";
      if (path.substr(0, prefix.size()) != prefix) return nullptr;
      return frames.at(path.back() - '1');
    });
  }
  // an enemy with the octopus's behaviour, flying left or right
  GameObject& Enemy(const std::string& name, int charaMove = 0) {
    GameObject* o = nullptr;
    engine.Build([&] {
      o = &engine.CreateObject(name);
      o->transform().setLocalPosition({0, 0, 5});
      o->AddComponent<SpriteRenderer>();
      auto& move = o->AddComponent<game::EnemyMove>();
      move.SPEED = {2, 3};
      move.ThisTag = "enemygood";
      o->AddComponent<game::PersonalityMove>();
    });
    // Set after Build but before the caller's first Step. A direction read while the object was
    // being built would still be the default one.
    o->GetComponent<game::EnemyMove>()->CharaMove = charaMove;
    return *o;
  }
};

TEST(Octopus, JetsUpAndForwardThenSinksWithThePictureSequenceOncePerJet) {
  OctopusWorld w;
  GameObject& o = w.Enemy("Fish34(Clone)");
  w.Step();
  auto* move = o.GetComponent<game::EnemyMove>();
  EXPECT_FLOAT_EQ(move->Speed, 0) << "only the jets move it sideways";
  auto* sprite = o.GetComponent<SpriteRenderer>();
  std::vector<int> shown;  // each change of picture, as its frame number 1..4
  Vec3 start = o.transform().position();
  Vec3 afterJet{};
  // 240 frames are 4 s, two rounds of a one-second jet and a one-second sink. Each round moves the
  // octopus 2 units left and returns it to its height.
  for (int f = 0; f < 240; ++f) {
    w.Step();
    // With the step before the loop this is the 60th frame, the end of the first jet and the
    // highest point before it sinks.
    if (f == 58) afterJet = o.transform().position();
    // A picture is noted only when it differs from the last one noted, so one held for many frames
    // counts once and the order is kept.
    for (int i = 0; i < 4; ++i)
      if (sprite->picture == w.frames[i] && (shown.empty() || shown.back() != i + 1)) shown.push_back(i + 1);
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 4, 3, 2, 1, 4}));
  // the first second is a jet: 2 units left and 1 up (the enemy's own wave is flat here)
  EXPECT_NEAR(afterJet.x - start.x, -2, 0.1f);
  EXPECT_NEAR(afterJet.y - start.y, 1, 0.1f);
  // jet and sink: two cycles leave it 4 units left at its starting height
  EXPECT_NEAR(o.transform().position().x - start.x, -4, 0.15f);
  EXPECT_NEAR(o.transform().position().y - start.y, 0, 0.15f);
}

TEST(Octopus, OneSentFromTheLeftJetsToTheRight) {
  OctopusWorld w;
  GameObject& o = w.Enemy("Fish34(Clone)", 1);
  // A full jet covers about 2 units in this second, so the bound of 1.5 below leaves some slack
  // while still demanding most of a jet.
  w.StepSeconds(1);
  EXPECT_EQ(o.GetComponent<game::PersonalityMove>()->InsPos, 1);
  EXPECT_GT(o.transform().position().x, 1.5f);
}

TEST(Octopus, StandsStillWhileNoGameIsInProgress) {
  OctopusWorld w;
  GameObject& o = w.Enemy("Fish34(Clone)");
  w.gm->NowGame = false;
  w.StepSeconds(2);
  // The comparison is exact, so neither the jet, the sinking nor the enemy's own wave may move it
  // by even one step.
  EXPECT_EQ(o.transform().position(), (Vec3{0, 0, 5}));
}

TEST(Octopus, OnlyANumberedCreatureCanCarryItAndOnlyTheOctopusKeepsIt) {
  struct Case {
    const char* name;
    bool keeps;
    bool error;
  } cases[] = {{"Fish34(Clone)", true, false}, {"Fish07(Clone)", false, false}, {"Octopus(Clone)", false, true}};
  for (const Case& c : cases) {
    OctopusWorld w;
    if (c.error) w.ExpectErrors("names no creature number");
    GameObject& o = w.Enemy(c.name);
    // Read before the first step, because the octopus's behaviour sets Speed to 0 once it runs. A
    // creature that drops the behaviour must be left with the value read here.
    const float speed = o.GetComponent<game::EnemyMove>()->Speed;
    // Only the behaviour is removed, not the enemy that carried it, so o can still be used after
    // these frames.
    w.Step(2);
    EXPECT_EQ(o.GetComponent<game::PersonalityMove>() != nullptr, c.keeps) << c.name;
    EXPECT_EQ(w.ErrorsHave("names no creature number"), c.error) << c.name;
    if (!c.keeps) {
      EXPECT_FLOAT_EQ(o.GetComponent<game::EnemyMove>()->Speed, speed) << c.name << " keeps its own speed";
    }
  }
  // The number is read from the end of the name, with (Clone) set aside. No digits, or digits
  // followed by another letter, is an error and not a partial match: Fish3x does not give 3.
  EXPECT_EQ(game::CreatureNumber("Fish07(Clone)"), 7);
  EXPECT_EQ(game::CreatureNumber("Fish99"), 99);
  EXPECT_THROW(game::CreatureNumber("Fish(Clone)"), std::invalid_argument);
  EXPECT_THROW(game::CreatureNumber("Fish3x"), std::invalid_argument);
}

// ---------------------------------------------------------------- bobbing fish

TEST(BobbingFish, ATouchFreezesItAndTheNextResumesFromTheSamePhase) {
  Ambient w;
  GameObject* o = nullptr;
  game::FishMove* bob = nullptr;
  w.engine.Build([&] {
    o = &w.engine.CreateObject("Bob");
    Collider2D::Box(*o, {1, 1});
    bob = &o->AddComponent<game::FishMove>();
    // Once the interval is over, Rad grows by Speed / 60 = 0.05 a frame.
    bob->Speed = 3;
    bob->Interval = 0.5f;
  });
  w.StepSeconds(0.4);
  EXPECT_FLOAT_EQ(o->transform().position().y, 0) << "the bob waits for its interval";
  w.StepSeconds(0.6);
  EXPECT_GT(bob->Rad, 0);
  w.Tap(*o);
  EXPECT_FALSE(bob->Move);
  const float rad = bob->Rad, y = o->transform().position().y;
  w.StepSeconds(2);
  EXPECT_FLOAT_EQ(bob->Rad, rad);
  EXPECT_FLOAT_EQ(o->transform().position().y, y);
  // Resuming does not wait for the interval again. The two frames of the tap already add 2 * 0.05
  // = 0.1, so the frame of the Down counts as well, whereas a new wait of 0.5 s would take 30
  // frames.
  w.Tap(*o);
  EXPECT_TRUE(bob->Move);
  EXPECT_NEAR(bob->Rad, rad + 2 * 3.0f / 60, 1e-4f) << "on from where it stopped (two frames of the tap)";
}

// ---------------------------------------------------------------- background schools

struct SchoolWorld : Ambient {
  game::BackFishIns* ins = nullptr;
  explicit SchoolWorld(bool game, const char* scene = "GameScene") : Ambient(scene) {
    // No Step follows the Build, so a test can still change NowGame before the releaser has its
    // first frame.
    engine.Build([&] {
      ins = &engine.CreateObject("BackFishIns").AddComponent<game::BackFishIns>();
      ins->Game = game;
      ins->BackFish = Prefab("BackFish", [](GameObject& o) {
        o.AddComponent<game::BackFishMove>().Top = true;
        auto& f = o.engine().CreateObject("Follower", &o);
        f.transform().setLocalPosition({1, 0, 0});
        f.AddComponent<game::BackFishMove>();
      });
    });
  }
  std::vector<GameObject*> Schools() {
    std::vector<GameObject*> out;
    // Lead and follower carry the same component. Counting only those with Top set makes a school
    // one entry, whatever follows it.
    for (auto* m : engine.FindObjectsOfType<game::BackFishMove>())
      if (m->Top) out.push_back(&m->gameObject());
    return out;
  }
};

TEST(Schools, OneSchoolAtATimeCrossesAndTheNextFollowsOnTheNextFrame) {
  SchoolWorld w(true);
  w.Step(2);  // released, then started
  auto first = w.Schools();
  ASSERT_EQ(first.size(), 1u);
  auto* lead = first[0]->GetComponent<game::BackFishMove>();
  const Vec3 at = first[0]->transform().position();
  // A school starts at 10 or -10 and has made at most one step since, 3 / 60 = 0.05 at the highest
  // speed, hence the tolerance of 0.06.
  EXPECT_NEAR(std::abs(at.x), 10, 0.06f);
  EXPECT_EQ(at.z, 7);
  EXPECT_NEAR(at.y, std::round(at.y), 0.06f) << "a whole-number height";
  // Side, InsPos and rotation go together: a school that starts on the left has InsPos 1 and is
  // turned by 180 degrees, one on the right has 0 for both.
  EXPECT_EQ(lead->InsPos, at.x < 0 ? 1 : 0);
  EXPECT_EQ(first[0]->transform().localEulerAngles().y, at.x < 0 ? 180 : 0);
  EXPECT_GE(lead->Speed, 1);
  EXPECT_LE(lead->Speed, 3);
  Ref<GameObject> school(first[0]);
  // a school needs 20 / Speed seconds at most to cross; none other comes meanwhile
  for (int f = 0; f < 60 * 25 && school; ++f) {
    w.Step();
    // Asked again because the Step just made may have removed the school, and its follower with
    // it.
    if (school) {
      EXPECT_EQ(w.Schools().size(), 1u);
      GameObject* follower = school->children()[0];
      // The local position is relative to the lead, so these bounds hold however far the school
      // has swum. The follower is built at (1, 0), inside them.
      const Vec3 p = follower->transform().localPosition();
      ASSERT_GE(p.x, -1);
      ASSERT_LE(p.x, 3);
      ASSERT_LE(std::abs(p.y), 5);
    }
  }
  EXPECT_FALSE(school) << "removed past the far edge";
  w.Step();
  EXPECT_EQ(w.Schools().size(), 1u) << "the next one is on its way";
}

TEST(Schools, InAGameNoneComesWhilePausedButOtherScenesKeepThemComing) {
  {
    SchoolWorld w(true);
    // Switched off before the first frame, so not even one school may slip out. Once NowGame is
    // back, a single frame is enough, so the releaser has to keep checking it.
    w.gm->NowGame = false;
    w.StepSeconds(1);
    EXPECT_TRUE(w.Schools().empty());
    w.gm->NowGame = true;
    w.Step();
    EXPECT_EQ(w.Schools().size(), 1u);
  }
  {
    // With Game false the releaser pays no heed to NowGame: under the same stopped game, its first
    // frame already brings a school.
    SchoolWorld w(false, "Picturebook");
    w.gm->NowGame = false;
    w.Step();
    EXPECT_EQ(w.Schools().size(), 1u);
  }
}

// ---------------------------------------------------------------- items, lights, gliders

TEST(Items, ADriftingItemMovesWhileInViewAndIsRemovedOnceOut) {
  Ambient w;
  GameObject *cam = nullptr, *item = nullptr;
  w.engine.Build([&] {
    cam = &w.engine.CreateObject("Main Camera");
    // The camera stands off centre so that the limit is seen to follow it. Measured from zero the
    // limit would be -10, and the item, which gets to about -9, would not be removed.
    cam->transform().setLocalPosition({2, 0, -10});
    item = &w.engine.CreateObject("Item");
    item->transform().setLocalPosition({-6, 1, 0});
    item->AddComponent<game::ItemMove>().Speed = -2;
    item->AddComponent<game::ItemRote>().Rote = 3;
  });
  Ref<GameObject> ref(item);
  w.StepSeconds(1);
  EXPECT_NEAR(item->transform().position().x, -8, 0.05f);
  EXPECT_NEAR(item->transform().localEulerAngles().z, 180, 1e-3f) << "3 degrees a frame";
  w.gm->NowGame = false;
  w.StepSeconds(1);
  EXPECT_NEAR(item->transform().position().x, -8, 0.05f) << "it waits while no game runs";
  w.gm->NowGame = true;
  w.StepSeconds(0.5);  // past x = camera - 10 = -8
  // These frames leave time for the removal to take effect after the item has passed the limit.
  w.Step(2);
  EXPECT_FALSE(ref);
}

TEST(Lights, TheyTurnAfterPassingABoundAndAllSwingAlike) {
  Ambient w;
  game::LightMove* swing = nullptr;
  std::vector<GameObject*> lamps;
  w.engine.Build([&] {
    auto& o = w.engine.CreateObject("Lights");
    // The swing starts from this rotation: 4, then 4.5, 5 and 5.5. At exactly 5 it carries on,
    // because it turns only when past the bound, and so it overshoots by one step of 0.5 before
    // coming back to 5.
    o.transform().setLocalEulerAngles({0, 0, 4});
    swing = &o.AddComponent<game::LightMove>();
    swing->MaxRad = 5;
    swing->MinRad = -5;
    swing->SPEED = 30;  // half a degree a frame
    for (int i = 0; i < 2; ++i) {
      // The lamps get no rotation of their own, so their matching Angle later shows that they are
      // set to it and not merely turned by the same steps.
      lamps.push_back(&w.engine.CreateObject("Lamp" + std::to_string(i)));
      swing->LightObj.push_back(lamps.back());
    }
  });
  w.Step();
  EXPECT_NEAR(swing->Angle, 4.5f, 1e-4f) << "from its own rotation";
  w.Step(2);
  EXPECT_NEAR(swing->Angle, 5.5f, 1e-4f) << "one step past the bound";
  EXPECT_FALSE(swing->Up);
  w.Step();
  EXPECT_NEAR(swing->Angle, 5.0f, 1e-4f);
  for (auto* lamp : lamps) EXPECT_FLOAT_EQ(lamp->transform().localEulerAngles().z, swing->Angle);
  // 24 frames are 12 degrees of travel. From 5 the angle passes the lower bound, turns at about
  // -5.5 as it did above, and ends near -4.
  w.StepSeconds(0.4);
  EXPECT_LT(swing->Angle, 0);
}

TEST(Gliders, AGliderEasesAfterItsTargetAndOutsideTheGameEndsOnArrival) {
  for (const char* scene : {"GameScene", "TitleScene"}) {
    SCOPED_TRACE(scene);
    Ambient w(scene);
    GameObject *target = nullptr, *glider = nullptr;
    w.engine.Build([&] {
      target = &w.engine.CreateObject("Target");
      target->transform().setLocalPosition({4, 2, 0});
      glider = &w.engine.CreateObject("Glider");
      glider->transform().setLocalPosition({0, 0, 3});
      auto& g = glider->AddComponent<game::SpriteMove>();
      g.target = target;
    });
    // In TitleScene the glider is destroyed during the three seconds below, after which the plain
    // pointer must not be used; ref tells whether it still exists.
    Ref<GameObject> ref(glider);
    w.Step();
    // Each frame closes 2/60 of the distance that is left, so the first step is 4 * 2/60 = 0.133
    // and later ones shrink. Depth is left out of the easing: the target is at z 0, yet the glider
    // stays at 3.
    EXPECT_NEAR(glider->transform().position().x, 4 * 2.0f / 60, 1e-4f);
    EXPECT_EQ(glider->transform().position().z, 3);
    w.StepSeconds(3);
    // After 181 frames about 4 * (29/30)^181 = 0.009 units are left. Easing like this only draws
    // closer and closer, so arrival has to mean near enough, not equal. In GameScene the glider
    // stays and keeps following.
    EXPECT_EQ(static_cast<bool>(ref), std::string(scene) == "GameScene");
    if (ref) {
      EXPECT_NEAR(glider->transform().position().x, 4, 0.02f);
    }
  }
}

}  // namespace
