// The turret, its bullets and the score they earn, on a headless world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_manager.h"
#include "audio/audio_manager.h"
#include "content/kit.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "effects/background_change.h"
#include "enemies/camel_ins.h"
#include "enemies/enemy_move.h"
#include "enemies/ufo_move.h"
#include "platform/animator.h"
#include "platform/particles.h"
#include "shooting/battery_move.h"
#include "shooting/bullet_move.h"
#include "shooting/button_puss.h"
#include "shooting/decision_manager.h"
#include "shooting/hit_des_text.h"
#include "shooting/laser_ins.h"
#include "shooting/laser_move.h"
#include "shooting/laser_size_up.h"
#include "shooting/number_sprite.h"
#include "shooting/point.h"
#include "shooting/point_text.h"
#include "shooting/pop_up_object.h"
#include "shooting/syringe_rote.h"
#include "shooting/touch_manager.h"
#include "support/world.h"

using namespace platform;
using game::GameManager;

namespace {

// Units per second. The bullet prefab and the expected flight paths share it: 30 frames of a
// sixtieth of a second carry a bullet 3 units.
constexpr float kBulletSpeed = 6;

using testing_support::Events;

// Keeps repeats and the order of playing, so Count can tell how often a clip was played.
std::vector<std::string> SoundsPlayed(const std::string& trace) {
  std::vector<std::string> out;
  for (auto& e : Events(trace, "sound")) out.push_back(e["name"]);
  return out;
}

int Count(const std::vector<std::string>& v, const std::string& s) {
  int n = 0;
  for (auto& x : v) n += x == s;
  return n;
}

// Plain pointers to the parts of one turret, which live in the engine. The struct can be copied
// freely, but it must not be used after its world is gone.
struct Turret {
  GameObject* object = nullptr;
  game::SyringeRote* swing = nullptr;
  game::LaserIns* laser = nullptr;
  game::Point* point = nullptr;
  GameObject* area = nullptr;
};

// A game scene cut down to what a shot needs: game state, sounds, the judge pop-ups
// and a touch manager. Play is under way unless a test says otherwise.
struct ShootingWorld : testing_support::World {
  // The tests pause, end or switch the game through this pointer: NowGame is play under way,
  // GameFin the end sequence.
  GameManager* gm = nullptr;
  // In order of kind, with kind 1 at index 0, which is why the tests look up judge[kind - 1].
  std::vector<Picture> judge;
  // every clone, in the order made
  std::vector<Ref<GameObject>> bullets, popups;
  // One prefab serves all turrets, so a bullet can be told apart only by the Point it was given
  // when fired.
  Prefab bullet;

  // a barrel on its own, swinging at 90 degrees a second between -60 and 60
  game::SyringeRote& AddSwing(float start = 0, bool up = false) {
    game::SyringeRote* swing = nullptr;
    engine.Build([&] {
      swing = &engine.CreateObject("Barrel").AddComponent<game::SyringeRote>();
      swing->SPEED = 90;
      swing->MinRan = -60;
      swing->MaxRad = 60;
      swing->Rad = start;
      swing->Up = up;
    });
    return *swing;
  }

  // The prefab callbacks capture this and note each clone as it is made, so the world has to stay
  // where it is for as long as anything can be fired or popped up.
  ShootingWorld() {
    bullet = Prefab("Bullet", [this](GameObject& o) {
      Collider2D::Box(o, {0.2f, 0.2f});
      o.AddComponent<game::BulletMove>().SPEED = kBulletSpeed;
      bullets.emplace_back(o);
    });
    gm = &AddGameManager();
    gm->NowGame = true;
    // The clips are silent. Only their names matter, because the tests read the names of played
    // sounds from the trace.
    std::vector<const AudioClip*> se;
    for (const char* n : {"Shot", "Hit", "TherOutDed", "UFO", "UFO02", "UFOHit", "Siren", "se_voice"})
      se.push_back(engine.AddClip(AudioClip{n, std::vector<float>(4800, 0.f), 48000}));
    const AudioClip* music = engine.AddClip(AudioClip{"Game_BGM", std::vector<float>(48000, 0.f), 48000});
    for (const char* n : {"judge_1", "judge_2", "judge_3", "judge_4"}) judge.push_back(engine.assets().Svg(n));
    engine.Build([&] {
      auto& audio = engine.CreateObject("AudioManager").AddComponent<game::AudioManager>();
      audio.SEList = se;
      audio.BGMList = {music};
      auto& dm = engine.CreateObject("DecisionManager").AddComponent<game::DecisionManager>();
      dm.PopUpObject = Prefab("PopUp", [this](GameObject& o) {
        o.AddComponent<SpriteRenderer>();
        o.AddComponent<game::PopUpObject>();
        popups.emplace_back(o);
      });
      dm.JugeSp = judge;
      // the touch manager hides the banners before it starts the music
      engine.CreateObject("AdManager").AddComponent<game::AdManager>();
      engine.CreateObject("TouchManager").AddComponent<game::TouchManager>();
    });
  }

  // A turret whose barrel stands at `angle` (no swing) with its touch area at `areaAt`.
  Turret AddTurret(const std::string& name, Vec3 at, float angle, Vec3 areaAt = {0, -4, 0}) {
    Turret t;
    engine.Build([&] {
      t.object = &engine.CreateObject(name);
      t.object->transform().setLocalPosition(at);
      auto& muzzle = engine.CreateObject("FiringPos", t.object);
      // Speed 0 keeps the barrel at the given angle, and limits of a full circle either way keep
      // an angle such as 270 from counting as past a bound.
      t.swing = &t.object->AddComponent<game::SyringeRote>();
      t.swing->SPEED = 0;
      t.swing->MinRan = -360;
      t.swing->MaxRad = 360;
      t.swing->Rad = angle;
      t.laser = &t.object->AddComponent<game::LaserIns>();
      t.laser->Bullet = bullet;
      t.laser->FiringPos = muzzle;
      t.laser->ShotPa = &muzzle.AddComponent<ParticleSystem>();
      t.point = &t.object->AddComponent<game::Point>();
      t.area = &engine.CreateObject(name + "Area");
      // The tag is what makes the area answer a touch. An object with the same button and collider
      // but without it fires nothing, as a test below shows.
      t.area->setTag(game::Define::SHOT_AREA);
      t.area->transform().setLocalPosition(areaAt);
      Collider2D::Box(*t.area, {2, 2});
      t.area->AddComponent<game::ButtonPuss>().LaserInsSc = t.laser;
    });
    return t;
  }

  // An enemy on screen, already a target, that neither flies nor waves.
  game::EnemyMove& AddEnemy(Vec3 at, const std::string& tag) {
    // The enemy hangs where it is put: no gravity, no speed. Its tag decides what a hit does: good
    // ones pay, bad ones only sound, and "None" lets the bullet pass.
    game::EnemyMove* move = nullptr;
    GameObject* o = nullptr;
    engine.Build([&] {
      o = &engine.CreateObject("Enemy");
      o->transform().setLocalPosition(at);
      Collider2D::Box(*o, {0.8f, 0.8f});
      o->AddComponent<Rigidbody2D>().setGravityScale(0);
      move = &o->AddComponent<game::EnemyMove>();
      move->ThisTag = tag;
      move->SPEED = {0, 0};
      move->Length = {1, 1};
    });
    o->setTag(tag);  // as if it had entered the screen
    return *move;
  }

  // The touch is only queued here, converted from world to screen coordinates. It takes effect in
  // the next Step, so a test has to step before it looks for a shot.
  void Touch(int id, Vec3 world) {
    engine.input().Queue({InputEvent::Kind::Down, id, engine.WorldToScreen(world.xy()), {}});
  }
  void Release(int id) { engine.input().Queue({InputEvent::Kind::Up, id, {}, {}}); }

  // Read from the trace, so it counts shots over the whole life of the world, including those
  // whose bullets are gone.
  size_t Shots() const { return Events(trace, "shot").size(); }
  std::vector<int> Gains() const {
    std::vector<int> out;
    for (auto& e : Events(trace, "score")) out.push_back(e["gain"]);
    return out;
  }
  std::vector<int> PopUpKinds() const {
    std::vector<int> out;
    for (auto& e : Events(trace, "popup")) out.push_back(e["kind"]);
    return out;
  }
};

// ---------------------------------------------------------------- barrel swing

TEST(ShootingSwing, SweepsDownFirstAndTurnsOneStepPastTheLowerBound) {
  ShootingWorld w;
  game::SyringeRote* swing = &w.AddSwing();
  GameObject* barrel = &swing->gameObject();
  // 90 degrees a second at 0.1 seconds a frame is 9 degrees a step. From -54 the barrel goes to
  // -63, past the bound of -60, and only the next step turns back to -54: the angle is not
  // clamped.
  const float expected[] = {-9, -18, -27, -36, -45, -54, -63, -54, -45, -36};
  for (float angle : expected) {
    w.Step(1, 0.1);
    EXPECT_FLOAT_EQ(swing->Rad, angle);
    // The angle is compared with its sign: the transform has to give back -9, not 351.
    EXPECT_FLOAT_EQ(barrel->transform().eulerAngles().z, angle);
  }
  // a long run: past a bound for one frame at most, and always turning back
  float before = swing->Rad;
  for (int i = 0; i < 300; ++i) {
    w.Step(1, 0.1);
    // The value from the frame before is tested, since the frame that passes a bound still moves
    // outward and the turn shows only in the one after it.
    if (before < swing->MinRan) {
      EXPECT_GT(swing->Rad, before) << "frame " << i;
    }
    if (before > swing->MaxRad) {
      EXPECT_LT(swing->Rad, before) << "frame " << i;
    }
    // The margin of 9 is exactly one step, the furthest the barrel can overshoot before it turns.
    EXPECT_GE(swing->Rad, swing->MinRan - 9.0f);
    EXPECT_LE(swing->Rad, swing->MaxRad + 9.0f);
    before = swing->Rad;
  }
}

// One step from each start shows the two comparisons: -51 - 9 lands on -60 and flips Up, while 51
// + 9 lands on 60 and does not. Using the same comparison at both ends would change the sweep.
TEST(ShootingSwing, LowerBoundTurnsOnEqualityUpperBoundOnlyBeyond) {
  struct Case {
    float start;
    bool up;
    float after;
    bool upAfter;
  };
  const Case cases[] = {
      {-51, false, -60, true},  // lands on MinRan: turns
      {51, true, 60, true},     // lands on MaxRad: goes on
      {60, true, 69, false},    // beyond MaxRad: turns
      {-50, false, -59, false}, // above MinRan: goes on
  };
  for (const Case& c : cases) {
    ShootingWorld w;
    game::SyringeRote* swing = &w.AddSwing(c.start, c.up);
    w.Step(1, 0.1);
    EXPECT_FLOAT_EQ(swing->Rad, c.after) << "from " << c.start;
    EXPECT_EQ(swing->Up, c.upAfter) << "from " << c.start;
  }
}

// Two separate switches hold the barrel: NowGame for the whole game and Move for this turret's
// reload. Five frames would have turned it 45 degrees, and no turn is made up afterwards.
TEST(ShootingSwing, StandsStillOutsidePlayAndWhileReloading) {
  ShootingWorld w;
  game::SyringeRote* swing = &w.AddSwing();
  w.gm->NowGame = false;
  w.Step(5, 0.1);
  EXPECT_FLOAT_EQ(swing->Rad, 0);
  EXPECT_TRUE(swing->Move);
  w.gm->NowGame = true;
  swing->Move = false;
  w.Step(5, 0.1);
  EXPECT_FLOAT_EQ(swing->Rad, 0);
  swing->Move = true;
  w.Step(1, 0.1);
  EXPECT_FLOAT_EQ(swing->Rad, -9);
}

// ---------------------------------------------------------------- touch to shot

TEST(ShootingFire, ATouchFiresAlongTheBarrelAndTheReloadSwallowsTouches) {
  ShootingWorld w;
  Turret t = w.AddTurret("Turret", {1, -3, 0}, 70);
  // A step before the first touch gives the new objects a frame to start in; the music has begun
  // by then, and only once.
  w.Step();
  EXPECT_EQ(Count(SoundsPlayed(w.trace), "Game_BGM"), 1);

  w.Touch(0, t.area->transform().position());
  w.Step();
  w.Release(0);
  ASSERT_EQ(w.Shots(), 1u);
  GameObject* b = w.engine.Find("Bullet(Clone)");
  ASSERT_NE(b, nullptr);
  // The bullet's picture points up at rotation 0, while the barrel's angle is measured from the x
  // axis. So 90 is taken off: a barrel at 70 gives a bullet turned by -20.
  EXPECT_FLOAT_EQ(b->transform().eulerAngles().z, 70 - 90);
  EXPECT_EQ(b->GetComponent<game::BulletMove>()->PointSc.get(), t.point);
  EXPECT_EQ(Count(SoundsPlayed(w.trace), "Shot"), 1);
  EXPECT_FALSE(t.laser->ShootFlg);
  EXPECT_FALSE(t.swing->Move);

  // half way through the reload: lost, not queued
  w.StepSeconds(0.5);
  w.Touch(1, t.area->transform().position());
  w.Step();
  w.Release(1);
  // By now about 0.92 seconds have passed since the shot, and the turret is still reloading. The
  // 0.2 seconds that follow take it past the one-second mark, so the two checks bracket the
  // reload.
  w.StepSeconds(0.4);
  EXPECT_EQ(w.Shots(), 1u);
  EXPECT_FALSE(t.laser->ShootFlg);

  w.StepSeconds(0.2);
  EXPECT_TRUE(t.laser->ShootFlg);
  EXPECT_TRUE(t.swing->Move);
  EXPECT_EQ(w.Shots(), 1u);  // the lost touch did not fire on its own
  w.Touch(2, t.area->transform().position());
  w.Step();
  EXPECT_EQ(w.Shots(), 2u);
}

// Guards against state shared between turrets: both use the same bullet prefab and fire in one
// frame, yet angle and Point must come from the turret that fired.
TEST(ShootingFire, TwoTurretsFireInTheSameFrameEachForItsOwnScore) {
  ShootingWorld w;
  Turret left = w.AddTurret("Left", {-5, -3, 0}, 80, {-5, -4, 0});
  Turret right = w.AddTurret("Right", {5, -3, 0}, 100, {5, -4, 0});
  w.Step();
  w.Touch(0, left.area->transform().position());
  w.Touch(1, right.area->transform().position());
  w.Step();
  auto shots = Events(w.trace, "shot");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0]["frame"], shots[1]["frame"]);
  // each bullet flies along its own turret's barrel and scores for its turret
  ASSERT_EQ(w.bullets.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // The shots may come in either order, so the turret is looked up by the name in the event. The
    // bullet at the same index must belong to that shot.
    const Turret& turret = shots[i]["object"] == "Left" ? left : right;
    EXPECT_FLOAT_EQ(shots[i]["angle"].get<float>(), turret.swing->Rad);
    auto* move = w.bullets[i]->GetComponent<game::BulletMove>();
    EXPECT_EQ(move->PointSc.get(), turret.point);
    EXPECT_FLOAT_EQ(w.bullets[i]->transform().eulerAngles().z, turret.swing->Rad - 90);
  }
  EXPECT_NE(w.bullets[0]->GetComponent<game::BulletMove>()->PointSc.get(),
            w.bullets[1]->GetComponent<game::BulletMove>()->PointSc.get());
}

TEST(ShootingFire, TouchesOutsideAShotAreaOrOutsidePlayDoNothing) {
  ShootingWorld w;
  Turret t = w.AddTurret("Turret", {0, -3, 0}, 90);
  GameObject* other = nullptr;
  w.engine.Build([&] {
    other = &w.engine.CreateObject("Plain");
    other->transform().setLocalPosition({6, 0, 0});
    Collider2D::Box(*other, {2, 2});
    // Wired to a working laser on purpose, so that the missing tag is the only thing that can stop
    // the shot.
    other->AddComponent<game::ButtonPuss>().LaserInsSc = t.laser;  // not tagged ShotArea
  });
  w.Step();
  w.Touch(0, other->transform().position());
  w.Touch(1, {-6, 3, 0});  // empty sky
  w.Step();
  w.Release(0);
  w.Release(1);
  w.Step();
  EXPECT_EQ(w.Shots(), 0u);

  w.gm->NowGame = false;
  w.Touch(2, t.area->transform().position());
  w.Step();
  EXPECT_EQ(w.Shots(), 0u);
  // Calls the handler directly, past the touch lookup, so the check for play has to sit on this
  // path as well.
  t.area->GetComponent<game::ButtonPuss>()->OnButton();  // the button path checks play too
  EXPECT_EQ(w.Shots(), 0u);
}

// The full-screen Screen trigger stands at the touch area's depth: a touch still fires
// whichever of the two the scene builds first (the game looks in the touch layer only).
TEST(ShootingFire, TheTouchAreaFiresWhetherTheScreenTriggerIsBuiltBeforeOrAfterIt) {
  for (bool screenFirst : {true, false}) {
    ShootingWorld w;
    // Restricts touch lookups to one layer, so from here on an area must be put in that layer by
    // content::layer::Touch or no finger will find it.
    w.engine.SetTouchLayers(content::layer::kTouch);
    auto screen = [&] {
      w.engine.Build([&] {
        auto& o = w.engine.CreateObject("Screen");
        o.setTag(game::Define::SCREEN);
        content::layer::Screen(Collider2D::Box(o, {20, 11.25f}));
      });
    };
    if (screenFirst) screen();
    Turret t = w.AddTurret("Turret", {0, -3, 0}, 90);
    content::layer::Touch(*t.area->GetComponent<Collider2D>());
    if (!screenFirst) screen();
    w.Step();
    w.Touch(0, t.area->transform().position());
    w.Step();
    EXPECT_EQ(w.Shots(), 1u) << (screenFirst ? "Screen built first" : "Screen built last");
  }
}

TEST(ShootingFire, APauseDuringTheReloadHoldsTheBarrelForTheFullUnpausedTime) {
  ShootingWorld w;
  Turret t = w.AddTurret("Turret", {0, -3, 0}, 90);
  // AddTurret builds a barrel that stands still; speed and bounds are set again here so that a
  // hold during the reload can be told from having no swing at all.
  t.swing->SPEED = 90;
  t.swing->MinRan = -60;
  t.swing->MaxRad = 120;
  w.Step();
  // Fires without a touch. The reload and the hold on the barrel begin here, so the angle noted
  // next is the one it must keep.
  t.laser->CanShoot();
  float frozen = t.swing->Rad;
  w.StepSeconds(0.6);
  w.gm->NowGame = false;
  // With the time scale at 0 the three seconds add nothing to the reload. Play time is 0.6 + 0.3 =
  // 0.9 seconds at the first check, still loading, and 1.1 at the second, loaded.
  w.engine.time().setTimeScale(0);
  w.StepSeconds(3);
  w.engine.time().setTimeScale(1);
  w.gm->NowGame = true;
  w.StepSeconds(0.3);
  EXPECT_FALSE(t.laser->ShootFlg);
  EXPECT_FLOAT_EQ(t.swing->Rad, frozen);
  w.StepSeconds(0.2);
  EXPECT_TRUE(t.laser->ShootFlg);
  EXPECT_NE(t.swing->Rad, frozen);  // the swing took up where it stopped
}

// ---------------------------------------------------------------- bullets

TEST(ShootingBullet, FliesAlongItsAngleAndLeavesOnlyAboveOrBelowTheBand) {
  // Three angles climb out of the band, steeply or slowly, and 0 flies level, so only sideways
  // distance grows and no removal may happen.
  for (float angle : {90.0f, 30.0f, 150.0f, 0.0f}) {
    ShootingWorld w;
    Turret t = w.AddTurret("Turret", {0, 0, 0}, angle);
    w.Step();
    t.laser->CanShoot();
    // A Ref and not a plain pointer, because the bullet is destroyed while the test still watches
    // it; the Ref then reads as false.
    Ref<GameObject> b(w.engine.Find("Bullet(Clone)"));
    ASSERT_TRUE(b);
    w.Step(30);
    float a = angle * kDegToRad;
    Vec3 p = b->transform().position();
    // 3 units after 30 frames. At 30 degrees that is about 2.6 across and 1.5 up.
    float travelled = kBulletSpeed * 30 / 60.0f;
    EXPECT_NEAR(p.x, std::cos(a) * travelled, 1e-3) << angle;
    EXPECT_NEAR(p.y, std::sin(a) * travelled, 1e-3) << angle;
    float lastY = p.y;
    // 600 frames are ten seconds, or 60 units of flight: ample for the shallow 30-degree shots to
    // leave the band, and long enough to show that the level one stays.
    for (int i = 0; i < 600 && b; ++i) {
      lastY = b->transform().position().y;
      EXPECT_LE(std::fabs(lastY), game::BulletMove::REMOVE_BAND) << angle;
      w.Step();
    }
    if (angle == 0) {
      EXPECT_TRUE(b) << "a level bullet never leaves the band";
    } else {
      EXPECT_FALSE(b) << angle;
      // lastY is the height before the step in which the bullet vanished. One more step from there
      // must lie beyond the band, so it was not removed early.
      EXPECT_GT(lastY + kBulletSpeed * std::sin(a) / 60, game::BulletMove::REMOVE_BAND) << angle;
    }
  }
}

TEST(ShootingBullet, StandsStillWhilePausedAndFliesOnAfterTheEnd) {
  ShootingWorld w;
  Turret t = w.AddTurret("Turret", {0, 0, 0}, 90);
  w.Step();
  t.laser->CanShoot();
  GameObject* b = w.engine.Find("Bullet(Clone)");
  w.gm->NowGame = false;  // paused
  w.Step(20);
  EXPECT_FLOAT_EQ(b->transform().position().y, 0);
  // NowGame is still false here. GameFin alone lets the bullet fly on, which is how a pause
  // differs from the end of the game: 10 frames make 1 unit.
  w.gm->GameFin = true;  // the game-over sequence runs
  w.Step(10);
  EXPECT_NEAR(b->transform().position().y, kBulletSpeed * 10 / 60.0f, 1e-4);
}

// A good hit pays 200, and each further one by the same bullet 50 more: 200, 250, 300, in all 750.
// A bad enemy ahead of a good one pays nothing, shows no pop-up and does not raise the combo, so
// the good one still pays 200.
TEST(ShootingBullet, OneBulletScoresByCombo) {
  struct Case {
    std::vector<std::string> tags;  // enemies along the path, nearest first
    std::vector<int> gains;
    std::vector<int> kinds;
    int badSounds;
  };
  const Case cases[] = {
      {{"enemygood", "enemygood", "enemygood"}, {200, 250, 300}, {1, 2, 3}, 0},
      {{"enemybad", "enemygood"}, {200}, {1}, 1},
      {{"None", "enemygood", "enemygood"}, {200, 250}, {1, 2}, 0},
  };
  for (const Case& c : cases) {
    ShootingWorld w;
    Turret t = w.AddTurret("Turret", {0, 0, 0}, 90);
    std::vector<game::EnemyMove*> enemies;
    // Spaced 2 units apart straight above the barrel, so the one bullet meets them in the order of
    // the tags.
    for (size_t i = 0; i < c.tags.size(); ++i) enemies.push_back(&w.AddEnemy({0, 2.0f * (i + 1), 0}, c.tags[i]));
    w.Step();
    t.laser->CanShoot();
    w.StepSeconds(1.5);
    EXPECT_EQ(w.Gains(), c.gains);
    EXPECT_EQ(w.PopUpKinds(), c.kinds);
    int total = 0;
    for (int g : c.gains) total += g;
    EXPECT_EQ(t.point->Score, total);
    auto sounds = SoundsPlayed(w.trace);
    EXPECT_EQ(Count(sounds, "TherOutDed"), c.badSounds);
    EXPECT_EQ(Count(sounds, "Hit"), static_cast<int>(c.gains.size()));
    for (size_t i = 0; i < enemies.size(); ++i) {
      bool target = c.tags[i] != "None";
      EXPECT_EQ(enemies[i]->IsHit, target) << i;
      EXPECT_EQ(enemies[i]->Hit, target) << i;
      // A struck enemy loses its collider, so it cannot be hit again. One tagged "None" keeps it
      // and both flags stay false.
      EXPECT_EQ(enemies[i]->gameObject().GetComponent<Collider2D>()->enabled(), !target) << i;
    }
    // each pop-up stands at its enemy and carries the picture of its kind
    ASSERT_EQ(w.popups.size(), c.kinds.size());
    for (size_t i = 0; i < w.popups.size(); ++i) {
      ASSERT_TRUE(w.popups[i]);
      EXPECT_EQ(w.popups[i]->GetComponent<SpriteRenderer>()->picture, w.judge[c.kinds[i] - 1]);
      EXPECT_FLOAT_EQ(w.popups[i]->transform().position().z, -3);
    }
  }
}

// The bullet meets an ordinary enemy first and the UFO second. Both count as hit and sound, but
// only the UFO gives points, a fixed 3000 with pop-up kind 4.
TEST(ShootingBullet, AfterTheEndOnlyTheBonusUfoStillPays) {
  ShootingWorld w;
  Turret t = w.AddTurret("Turret", {0, 0, 0}, 90);
  game::EnemyMove& enemy = w.AddEnemy({0, 2, 0}, "enemygood");
  GameObject* ufo = nullptr;
  w.engine.Build([&] {
    ufo = &w.engine.CreateObject("UFO");
    ufo->transform().setLocalPosition({0, 4, 0});
    Collider2D::Box(*ufo, {1, 0.6f});
    ufo->AddComponent<Rigidbody2D>().setGravityScale(0);
    ufo->AddComponent<game::UFOMove>();
  });
  ufo->setTag(game::Define::ENEMY_SPECIAL);
  // the game is over (the UFO no longer flies); a bullet is still on its way
  w.gm->NowGame = false;
  // Both flags are needed: NowGame false stops ordinary play, and GameFin true keeps the bullet
  // flying, as it would stand still in a pause.
  w.gm->GameFin = true;
  w.Step();
  t.laser->CanShoot();
  w.StepSeconds(1.5);

  EXPECT_TRUE(enemy.IsHit);
  EXPECT_EQ(w.Gains(), std::vector<int>{3000});
  EXPECT_EQ(w.PopUpKinds(), std::vector<int>{4});
  EXPECT_EQ(t.point->Score, 3000);
  EXPECT_EQ(Count(SoundsPlayed(w.trace), "Hit"), 2);
  EXPECT_EQ(ufo->tag(), game::Define::NONE);
  // Two hits and still 0: after the end neither the enemy nor the UFO feeds the combo.
  EXPECT_EQ(w.bullets.at(0)->GetComponent<game::BulletMove>()->Combo, 0);
  ASSERT_EQ(w.popups.size(), 1u);
  EXPECT_EQ(w.popups[0]->GetComponent<SpriteRenderer>()->picture, w.judge[3]);
}

// ---------------------------------------------------------------- score

struct ScoreWorld : ShootingWorld {
  // A lone turret whose points are given by ScoreUp, with no shots involved. The background and
  // camel parts are there but have nothing to change, so a change of time of day makes them report
  // errors that the tests have to expect.
  game::Point* point = nullptr;
  game::NumberSprite* text = nullptr;
  explicit ScoreWorld(bool withText = true) {
    engine.Build([&] {
      auto& turret = engine.CreateObject("Turret");
      point = &turret.AddComponent<game::Point>();
      point->BGSc = &engine.CreateObject("Background").AddComponent<game::BackGroundSpChange>();
      point->CamelInsSc = &engine.CreateObject("Camel").AddComponent<game::CamelIns>();
      // Without the text NumSp stays unset, which the "no counting text" case relies on: points
      // still add up, but the time of day does not move.
      if (withText) {
        auto& label = engine.CreateObject("Score");
        label.AddComponent<UIText>();
        text = &label.AddComponent<game::NumberSprite>();
        point->NumSp = text;
      }
    });
    Step();
  }
};

// Each change moves the next threshold up by 5000, and one gain makes at most one change. 4900 +
// 5200 = 10100 passes both 5000 and 10000 but changes once; the next gain, even of 1, makes the
// second change.
TEST(ShootingScore, EveryFiveThousandPointsMoveTheTimeOfDayOnceAGain) {
  struct Case {
    const char* name;
    std::vector<int> gains;
    bool vs;
    bool text;
    int score;
    int changes;
    int zone;  // GameManager.TimeZone afterwards (it starts at 2 here)
  };
  const Case cases[] = {
      {"4800 then 250", {4800, 250}, false, true, 5050, 1, 1},
      {"next change needs 10000", {4800, 250, 4000}, false, true, 9050, 1, 1},
      {"two thresholds in one gain", {4900, 5200}, false, true, 10100, 1, 1},
      {"the second follows on any gain", {4900, 5200, 1}, false, true, 10101, 2, 2},
      {"night turns to morning", {5000, 5000, 5000, 5000}, false, true, 20000, 4, 0},
      {"versus keeps its time", {4800, 250}, true, true, 5050, 0, 2},
      {"no counting text, no change", {6000}, false, false, 6000, 0, 2},
      {"never below zero", {100, -500}, false, true, 0, 0, 2},
  };
  for (const Case& c : cases) {
    ScoreWorld w(c.text);
    // the score's world has no camels nor backgrounds for a new time of day to change
    w.ExpectErrors("CamelIns");
    w.ExpectErrors("BackGroundSpChange");
    w.gm->VsMode = c.vs;
    // The carried value must not be built on: the first change gives 1, not 3, the second gives 2,
    // and four changes end at 0. Where nothing changes, the 2 stays.
    w.gm->TimeZone = 2;  // carried over from an earlier game
    for (int g : c.gains) w.point->ScoreUp(g);
    EXPECT_EQ(w.point->Score, c.score) << c.name;
    EXPECT_EQ(w.point->ChangeNum, c.changes) << c.name;
    EXPECT_EQ(w.gm->TimeOfDaySteps, c.changes) << c.name << ": the game state's count, the fireworks' pace";
    EXPECT_EQ(w.gm->TimeZone, c.zone) << c.name;
    EXPECT_EQ(static_cast<int>(Events(w.trace, "time_of_day").size()), c.changes) << c.name;
    auto scores = Events(w.trace, "score");
    // One event for each call, also for the gain of -500 that the floor at zero cuts short.
    ASSERT_EQ(scores.size(), c.gains.size()) << c.name;
    EXPECT_EQ(scores.back()["object"], "Turret");
    EXPECT_EQ(scores.back()["score"], c.score);
    if (c.text) {
      EXPECT_EQ(w.text->Number, c.score) << c.name;
    }
  }
}

TEST(ShootingScore, TheTextCountsInFifteenthsAndSettlesOnTheTarget) {
  ScoreWorld w;
  UIText* label = w.text->DisText.get();
  EXPECT_EQ(label->text, "0");
  // The score is 200 at once, but the text only starts on its way there; ten holds the distance
  // still to be counted.
  w.point->ScoreUp(200);
  EXPECT_EQ(w.text->ten, 200);
  std::vector<std::string> shown;
  for (int i = 0; i < 20; ++i) {
    w.Step();
    if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
  }
  std::vector<std::string> expected;
  // The step is the whole part of 200 / 15, which is 13. Sixteen steps reach 208, past the target,
  // and that overshoot is really shown for a frame before the text settles on 200.
  for (int v = 200 / 15; v < 200 + 200 / 15; v += 200 / 15) expected.push_back(std::to_string(v));
  expected.push_back("200");
  EXPECT_EQ(expected.front(), "13");
  EXPECT_EQ(expected[expected.size() - 2], "208");
  EXPECT_EQ(shown, expected);

  // a gain while counting counts on from what is shown
  w.point->ScoreUp(250);
  EXPECT_EQ(w.text->ten, 250);
  w.Step(3);
  w.point->ScoreUp(300);
  // The three gains add up to 750. The distance is measured anew from the number on show, so the
  // unfinished part of the 250 is neither lost nor counted twice.
  EXPECT_EQ(w.text->ten, 750 - w.text->DisNumber);
  w.Step(40);
  EXPECT_EQ(label->text, "750");
}

// Only the drawn text is capped. Score and the text's own Number keep the full 1200000, so
// anything that reads them is not affected by the six digits.
TEST(ShootingScore, AScoreAboveSixDigitsIsKeptWhileTheTextStopsAt999999) {
  ScoreWorld w;
  w.ExpectErrors("CamelIns");
  w.ExpectErrors("BackGroundSpChange");
  w.point->ScoreUp(1200000);
  w.Step(30);
  EXPECT_EQ(w.point->Score, 1200000);
  EXPECT_EQ(w.text->Number, 1200000);
  EXPECT_EQ(w.text->DisText->text, "999999");
}

TEST(ShootingScore, PointTextShowsOneTurretOrTheSumOfTwo) {
  struct Case {
    bool one;
    int turrets;
    const char* shown;
  };
  // One set to false shows the first turret alone, 1200. Set to true with two turrets it shows
  // 1200 + 800 = 2000, and with three it leaves the label as it was.
  const Case cases[] = {{false, 2, "1200"}, {true, 2, "2000"}, {true, 3, "-"}};
  for (const Case& c : cases) {
    ShootingWorld w;
    UIText* label = nullptr;
    const int scores[] = {1200, 800, 50};
    const char* names[] = {"P1", "P2", "P3"};
    w.engine.Build([&] {
      auto& o = w.engine.CreateObject("Total");
      // The "-" is a marker that no score could produce, so finding it again proves that the label
      // was never written.
      label = &o.AddComponent<UIText>("-", 40);
      auto& pt = o.AddComponent<game::PointText>();
      pt.One = c.one;
      pt.Syuuter.clear();
      for (int i = 0; i < c.turrets; ++i) {
        auto& turret = w.engine.CreateObject(names[i]);
        turret.AddComponent<game::Point>().Score = scores[i];
        pt.Syuuter.emplace_back(turret);
      }
    });
    w.Step(2);
    EXPECT_EQ(label->text, c.shown) << c.one << " " << c.turrets;
  }
}

// ---------------------------------------------------------------- judge pop-ups

TEST(ShootingPopUp, KindPicksItsPictureAndALongComboShowsTheLast) {
  ShootingWorld w;
  auto dm = game::DecisionManager::Instance(w.engine);
  const int kinds[] = {1, 2, 4, 7};
  const size_t pictures[] = {0, 1, 3, 3};  // 7 is past the end of four pictures
  // The z of 9 is there to be ignored. The event keeps the kind as asked, 7 included, while the
  // picture is held to the last of the four.
  for (int kind : kinds) dm->PopUp({1.5f, 2.25f, 9}, kind);
  auto events = Events(w.trace, "popup");
  ASSERT_EQ(events.size(), 4u);
  ASSERT_EQ(w.popups.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i]["kind"], kinds[i]);
    EXPECT_EQ(events[i]["x"], 1.5);
    EXPECT_EQ(events[i]["y"], 2.25);
    EXPECT_EQ(w.popups[i]->GetComponent<SpriteRenderer>()->picture, w.judge[pictures[i]]) << kinds[i];
    Vec3 p = w.popups[i]->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 2.25f);
    EXPECT_FLOAT_EQ(p.z, -3);  // in front of the enemies, whatever z was asked
  }
}

// Follows one pop-up through its two seconds. The swelling is over within the first 0.2 seconds;
// the rise of one unit a second and the fade run on evenly to the end.
TEST(ShootingPopUp, SwellsBackRisesAndFadesOverTwoSeconds) {
  ShootingWorld w;
  game::DecisionManager::Instance(w.engine)->PopUp({0, 1, 0}, 1);
  Ref<GameObject> popup = w.popups.at(0);
  w.Step();
  Vec3 s = popup->transform().localScale();
  EXPECT_GT(s.x, 1.4f);  // swollen to 1.5, shrinking on the exponential ease-in
  // Only x and y shrink back to 1. z keeps the 1.5 throughout, as the second look shows.
  EXPECT_FLOAT_EQ(s.z, 1.5f);
  w.StepSeconds(0.2);
  s = popup->transform().localScale();
  EXPECT_FLOAT_EQ(s.x, 1);
  EXPECT_FLOAT_EQ(s.y, 1);
  EXPECT_FLOAT_EQ(s.z, 1.5f);
  w.StepSeconds(0.8);  // one second in all
  // Half the life is gone, so the alpha is near a half. The tolerance covers the extra frame
  // already stepped.
  EXPECT_NEAR(popup->GetComponent<SpriteRenderer>()->color.a, 0.5f, 0.02f);
  EXPECT_NEAR(popup->transform().position().y, 2, 0.02f);
  w.StepSeconds(0.9);
  EXPECT_TRUE(popup);
  // The two checks around this line bracket the end: at about 1.92 seconds the pop-up is still
  // there, at about 2.12 it has been destroyed.
  w.StepSeconds(0.2);
  EXPECT_FALSE(popup);
}

// A hit up by the HUD: the pop-up swells in and rises with its top never above the
// ceiling, at every size it takes, and a low one rises freely.
TEST(ShootingPopUp, ItsTopNeverRisesAboveTheCeiling) {
  // The first starts above the ceiling of 4, the second would rise past it, from 3.4 towards 5.4,
  // and the third stays well below.
  struct Case {
    float y;
    bool reachesCeiling;
  } cases[] = {{5.2f, true}, {3.4f, true}, {0, false}};
  for (const Case c : cases) {
    SCOPED_TRACE(c.y);
    ShootingWorld w;
    constexpr float kCeiling = 4;
    auto dm = game::DecisionManager::Instance(w.engine);
    dm->PopUpObject = Prefab("PopUp", [&w](GameObject& o) {
      // The sprite is 0.8 high, which the top is worked out from below: half of it, 0.4, times the
      // current scale. Change one and the other must follow.
      o.AddComponent<SpriteRenderer>(nullptr, Vec2{0, 0.8f}, 0);
      o.AddComponent<game::PopUpObject>().Ceiling = kCeiling;
      w.popups.emplace_back(o);
    });
    dm->PopUp({9.5f, c.y, 0}, 1);
    Ref<GameObject> popup = w.popups.at(0);
    float highest = -100;
    for (int f = 0; f < 120 && popup; ++f) {
      w.Step();
      // The loop condition was tested before the step, and the pop-up can be destroyed within it,
      // so it has to be checked again before it is used.
      if (!popup) break;
      const float top = popup->transform().position().y + 0.4f * popup->transform().lossyScale().y;
      EXPECT_LE(top, kCeiling + 1e-4f) << "frame " << f;
      highest = std::max(highest, top);
    }
    if (c.reachesCeiling) EXPECT_NEAR(highest, kCeiling, 1e-3f);
    else EXPECT_LT(highest, 2.5f) << "it rose two units at most, as ever";
  }
}

TEST(ShootingPopUp, GrowingTextGrowsHoldsAndFades) {
  ShootingWorld w;
  game::HitDesText* text = nullptr;
  w.engine.Build([&] {
    auto& o = w.engine.CreateObject("Grow");
    o.AddComponent<SpriteRenderer>();
    text = &o.AddComponent<game::HitDesText>();
    text->UpSizeSpeed = 3;  // 1.5 in half a second
  });
  Ref<GameObject> o(text->gameObject());
  w.Step();
  // One frame at speed 3 gives a size of 0.05, so the text starts from nothing and not at full
  // size.
  EXPECT_GT(o->transform().localScale().x, 0);
  EXPECT_LT(o->transform().localScale().x, 0.1f);
  // Past the half second of growth. From here the text holds at full alpha for a while, still
  // doing so at about 0.82 seconds, is fading at 1.32 and gone at 2.02.
  w.StepSeconds(0.6);
  EXPECT_TRUE(text->FadeOut);
  EXPECT_GE(text->Size, game::HitDesText::FULL_SIZE);
  EXPECT_FLOAT_EQ(o->transform().localScale().z, 1);
  w.StepSeconds(0.2);  // still holding
  EXPECT_FLOAT_EQ(text->Alpha, 1);
  w.StepSeconds(0.5);
  EXPECT_LT(text->Alpha, 0.75f);
  EXPECT_FLOAT_EQ(o->GetComponent<SpriteRenderer>()->color.a, text->Alpha);
  w.StepSeconds(0.7);
  EXPECT_FALSE(o);
}

// ---------------------------------------------------------------- moving base and the rest

struct BaseWorld : ShootingWorld {
  // Valid only in Special mode. In the other modes the component takes itself off the base, so
  // this pointer must not be used there.
  game::BatteryMove* move = nullptr;
  GameObject* base = nullptr;
  GameObject* plain = nullptr;
  GameObject* special = nullptr;
  Animator* wheels = nullptr;
  // The x of the three stops. The base is built at the first, so its first move leads to index 1.
  const float markers[3] = {-4, 0, 4};
  explicit BaseWorld(game::Mode mode) {
    // Set before the base is built, so the component finds the mode in place however early it
    // looks.
    gm->PlayMode = mode;
    engine.Build([&] {
      base = &engine.CreateObject("Battery");
      base->transform().setLocalPosition({-4, -3, 0});
      plain = &engine.CreateObject("DodaiDef", base);
      special = &engine.CreateObject("DodaiSp", base);
      wheels = &special->AddComponent<Animator>();
      move = &base->AddComponent<game::BatteryMove>();
      move->DodaiDef = plain;
      move->DodaiSp = special;
      move->Anime = wheels;
      move->Pos.clear();
      for (float x : markers) {
        auto& m = engine.CreateObject("Marker");
        m.transform().setLocalPosition({x, -3.5f, 0});
        move->Pos.emplace_back(m);
      }
    });
  }
  float x() const { return base->transform().position().x; }
};

// Outside Special the component picks the plain stand, leaves the wheels off and removes itself.
// The twenty seconds are longer than a full round of waiting and gliding, so a move could not be
// missed.
TEST(ShootingBase, OutsideSpecialTheBaseNeverMovesAndShowsTheDefaultStand) {
  for (game::Mode mode : {game::Mode::Nomal, game::Mode::Hard}) {
    BaseWorld w(mode);
    w.Step();
    EXPECT_TRUE(w.plain->activeSelf());
    EXPECT_FALSE(w.special->activeSelf());
    EXPECT_FALSE(w.wheels->enabled());
    EXPECT_EQ(w.base->GetComponent<game::BatteryMove>(), nullptr);
    w.StepSeconds(20);
    EXPECT_FLOAT_EQ(w.x(), -4);
  }
}

// A round is three seconds of waiting and ten of gliding. The five seconds before play starts must
// not count, or the base would already be moving at the first check.
TEST(ShootingBase, InSpecialTheBaseVisitsTheMarkersInTurnEveryThirteenSeconds) {
  BaseWorld w(game::Mode::Special);
  w.gm->NowGame = false;  // the countdown does not count
  w.StepSeconds(5);
  w.gm->NowGame = true;
  EXPECT_FALSE(w.plain->activeSelf());
  EXPECT_TRUE(w.special->activeSelf());
  EXPECT_FALSE(w.wheels->enabled());
  w.StepSeconds(2.9);
  EXPECT_FLOAT_EQ(w.x(), -4);
  EXPECT_FALSE(w.move->MoveFlag);
  w.StepSeconds(0.2);
  EXPECT_TRUE(w.move->MoveFlag);
  EXPECT_TRUE(w.wheels->enabled());
  EXPECT_GT(w.wheels->speed, 0);
  // exponential ease-out over ten seconds: most of the way in the first second or two
  const double into[] = {0.5, 1.5, 4};  // seconds into the move
  // The last look came 3.1 seconds into play, so the glide is already 0.1 seconds old, and each
  // wait below is measured from there.
  double elapsed = 0.1;
  for (double t : into) {
    w.StepSeconds(t - elapsed);
    elapsed = t;
    // The ease-out over 4 units and 10 seconds, written out: at 1.5 seconds 1 - 2^-1.5 is about
    // 0.65, which puts the base near -1.41. The 0.06 allows for the time being cut into frames.
    double expected = -4 + 4 * (1 - std::pow(2.0, -10 * t / 10));
    EXPECT_NEAR(w.x(), expected, 0.06) << t;
  }
  EXPECT_TRUE(w.wheels->enabled());
  w.StepSeconds(10.1 - elapsed);  // the ten-second glide is over
  EXPECT_FLOAT_EQ(w.x(), 0);
  EXPECT_FALSE(w.move->MoveFlag);
  EXPECT_FALSE(w.wheels->enabled());
  // From index 1 on to 2, then round to 0 and 1 again. Each look comes a full round after the
  // last, just after a glide has ended, so the base stands exactly on its marker.
  const int visits[] = {2, 0, 1};
  for (int marker : visits) {
    w.StepSeconds(13);
    EXPECT_EQ(w.move->PosNum, marker);
    EXPECT_FLOAT_EQ(w.x(), w.markers[marker]);
  }
}

TEST(ShootingLaser, MovesAFixedStepPerFrameAlongItsHeadingAndSwellsOnItsTags) {
  ShootingWorld w;
  GameObject* laser = nullptr;
  w.engine.Build([&] {
    laser = &w.engine.CreateObject("Laser");
    laser->transform().setLocalEulerAngles({0, 0, 90});
    laser->AddComponent<game::LaserMove>().SPEED = 0.5f;
    Collider2D::Box(*laser, {0.5f, 0.5f});
    laser->AddComponent<game::LaserSizeUp>();
  });
  w.Step(4, 0.01);
  // Eight frames of 0.5 make 4 units although the frame times differ tenfold. Unlike the bullet's,
  // this speed is a distance for each frame, not for each second.
  w.Step(4, 0.1);  // per frame, whatever the frame time
  EXPECT_NEAR(laser->transform().position().y, 4.0f, 1e-4);
  EXPECT_NEAR(laser->transform().position().x, 0, 1e-4);
  w.gm->NowGame = false;
  w.Step(4);
  EXPECT_NEAR(laser->transform().position().y, 4.0f, 1e-4);

  const char* tags[] = {"enemygood", "Hart"};
  // Touching "enemygood" leaves the size at 1, while "Hart" swells it to 3 on all axes. The laser
  // stands still at height 4 by then, where both things are placed.
  const float scales[] = {1, 3};
  for (int i = 0; i < 2; ++i) {
    w.engine.Build([&] {
      auto& o = w.engine.CreateObject("Thing");
      o.setTag(tags[i]);
      o.transform().setLocalPosition({0, 4, 0});
      Collider2D::Box(o, {1, 1});
      o.AddComponent<Rigidbody2D>().setGravityScale(0);
    });
    w.Step(2);
    EXPECT_FLOAT_EQ(laser->transform().localScale().x, scales[i]) << tags[i];
    EXPECT_FLOAT_EQ(laser->transform().localScale().z, scales[i]) << tags[i];
  }
}

}  // namespace

// Versus: a finger's touch belongs to the area it began on. Four fingers that come down
// in one frame on four seats' areas fire four turrets in that frame, whether the turrets
// or the full-screen trigger were built first; a finger sliding onto another seat's area
// fires nothing there, and two fingers on one area fire it once (the reload swallows
// the second, as in single play).
TEST(ShootingFire, FourFingersOnFourSeatsFireFourTurretsInOneFrame) {
  for (bool screenFirst : {true, false}) {
    SCOPED_TRACE(screenFirst ? "Screen built first" : "Screen built last");
    ShootingWorld w;
    w.engine.SetTouchLayers(content::layer::kTouch);
    auto screen = [&] {
      w.engine.Build([&] {
        auto& o = w.engine.CreateObject("Screen");
        o.setTag(game::Define::SCREEN);
        content::layer::Screen(Collider2D::Box(o, {20, 11.25f}));
      });
    };
    if (screenFirst) screen();
    // The seats run round the screen, two at the bottom and two at the top. The bottom barrels
    // point up at 90 and the top ones down at 270, all into the field.
    const Vec3 seats[] = {{-5, -4.5f, 0}, {5, -4.5f, 0}, {5, 4.5f, 0}, {-5, 4.5f, 0}};
    std::vector<Turret> turrets;
    for (int n = 1; n <= 4; ++n) {
      const Vec3 at = seats[n - 1];
      turrets.push_back(w.AddTurret("Syringe" + std::to_string(n), at, at.y < 0 ? 90.0f : 270.0f, at));
      content::layer::Touch(*turrets.back().area->GetComponent<Collider2D>());
      // The player number is what the vs_shot events carry, so the set of players below proves
      // that four different turrets fired and not one of them twice.
      turrets.back().laser->Player = n;
    }
    if (!screenFirst) screen();
    w.Step();
    for (int n = 0; n < 4; ++n) w.Touch(10 + n, seats[n]);
    w.Step();
    auto shots = Events(w.trace, "vs_shot");
    ASSERT_EQ(shots.size(), 4u);
    std::set<int> players;
    for (auto& s : shots) {
      players.insert(s["player"].get<int>());
      EXPECT_EQ(s["frame"], shots[0]["frame"]) << "all in the same frame";
    }
    EXPECT_EQ(players, (std::set<int>{1, 2, 3, 4}));
    for (int n = 0; n < 4; ++n) w.Release(10 + n);
    w.StepSeconds(1.5);

    // a finger down on seat 1's area slides onto seat 2's: nothing more fires there
    const size_t before = w.Shots();
    w.Touch(20, {-4.5f, -4.5f, 0});
    w.Step();
    EXPECT_EQ(w.Shots(), before + 1);
    // Waiting out the reload matters: if seat 2 were still loading, a slide that wrongly fired
    // would be swallowed and the test would pass for the wrong reason.
    w.StepSeconds(1.5);  // both turrets loaded again
    w.engine.input().Queue({InputEvent::Kind::Move, 20, w.engine.WorldToScreen({5, -4.5f}), {}});
    w.Step();
    // A second move, now within seat 2's area, covers a finger that is already over the area when
    // the frame begins.
    w.engine.input().Queue({InputEvent::Kind::Move, 20, w.engine.WorldToScreen({5.2f, -4.4f}), {}});
    w.Step();
    EXPECT_EQ(w.Shots(), before + 1) << "a slide onto another seat is not a touch there";
    w.Release(20);
    w.Step();

    // two fingers on one area in one frame: one shot
    w.Touch(30, {5, 4.5f, 0});
    w.Touch(31, {5.3f, 4.2f, 0});
    w.Step();
    EXPECT_EQ(w.Shots(), before + 2);
  }
}
