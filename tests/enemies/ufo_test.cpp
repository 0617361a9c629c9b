/*
 * Exercises UFOMove in both of its patterns, and the spawner that releases them, by stepping an
 * engine world frame by frame. UfoArena builds the two prefabs and hands out released copies, and
 * a probe on the copy writes its last position into the arena's map, so that a test can still read
 * it once the object is gone. The tests then compare public fields, tags, trace events, sound
 * counts and the game manager's flags. The release helpers stand in for EnemyIns, which has a test
 * of its own. The last test puts a shooting collider in the way and checks both orders of
 * creation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "enemies/enemy_ins.h"
#include "enemies/limit_delete.h"
#include "enemies/ufo_move.h"
#include "enemies_fixture.h"

using namespace enemy_test;
using game::UFOMove;

namespace {

// Notes where its object stood when it was removed.
class RemovalProbe : public platform::Behaviour {
  QB_BEHAVIOUR(RemovalProbe)
 public:
  // Must be set before the object is destroyed, since OnDestroy writes through it unchecked.
  std::map<uint64_t, Vec3>* out = nullptr;
  void OnDestroy() override { (*out)[gameObject().id()] = transform().position(); }
};

// Pattern 0's prefab stands here, so a copy made without a position is expected to take it as
// StartPos.
constexpr Vec3 kArcCentre{0, -16.5f, 6};

struct UfoArena : Arena {
  std::map<uint64_t, Vec3> removedAt;

  UfoArena() : Arena("GameScene") {}

  // Just the name and the local position depend on the argument. MovePattern is 0 in both prefabs,
  // so whoever releases a UFO02 has to set the special pattern; the spawner test thereby shows
  // that the value comes from EnemyIns and not from the prefab.
  Prefab Ufo(int pattern) {
    // The build function outlives this call, so it captures the map's address by value; a
    // reference to this local would dangle.
    auto* removed = &removedAt;
    return Prefab(pattern == 0 ? "UFO" : "UFO02", [pattern, removed](GameObject& o) {
      if (pattern == 0) o.transform().setLocalPosition(kArcCentre);
      o.AddComponent<platform::SpriteRenderer>();
      platform::Collider2D::Box(o, {1.7f, 0.8f});
      o.AddComponent<platform::Rigidbody2D>().setGravityScale(0);
      o.setTag(game::Define::NONE);
      auto& trail = o.engine().CreateObject("Afterimage", &o);
      trail.SetActive(false);
      auto& u = o.AddComponent<UFOMove>();
      u.BreakEffect = Prefab("Burst", [](GameObject&) {});
      u.ThisTag = game::Define::ENEMY_SPECIAL;
      u.MovePattern = 0;
      u.Angle_up = 30;
      u.AfterimageEffect = platform::Ref<GameObject>(trail);
      o.AddComponent<RemovalProbe>().out = removed;
    });
  }
  UFOMove& ReleaseDefault() {
    auto& u = *w.engine.Instantiate(Ufo(0)).GetComponent<UFOMove>();
    u.Init();
    return u;
  }
  // MovePattern is set first so that Init and Fade both run with the special pattern. Right after
  // Fade the tests already expect the target tag, the 0.7 scale and an opacity near zero.
  UFOMove& ReleaseSpecial(Vec3 at) {
    auto& u = *w.engine.Instantiate(Ufo(1), at, Vec3{}).GetComponent<UFOMove>();
    u.MovePattern = UFOMove::PATTERN_SPECIAL;
    u.Init();
    u.Fade();
    return u;
  }
  bool Playing(std::string_view name) const {
    for (auto& s : audio->seSources)
      if (s->clip && s->clip->name == name && s->isPlaying()) return true;
    return false;
  }
  // Each comparison adds 0 or 1, so n is the number of events that match both the pattern and the
  // word.
  int UfoEvents(int pattern, std::string_view what) const {
    int n = 0;
    for (auto& e : Events("ufo")) n += e["pattern"] == pattern && e["what"] == what;
    return n;
  }
};

// The direction differs from copy to copy, so eight are released, and the asserts on the reversed
// count demand at least one of each kind; otherwise one branch of the checks would go unused.
TEST(UfoMove, DefaultArcIsATargetFromTheScreenOnAndLeavesPastFifteenEitherWay) {
  UfoArena a;
  struct Flight {
    platform::Ref<GameObject> obj;
    // The Ref turns false with the object, so the id is kept apart as the key into removedAt.
    uint64_t id;
    bool reverse;
    Vec3 start;
    float lastX = 0;
  };
  std::vector<Flight> flights;
  for (int i = 0; i < 8; ++i) {
    auto& u = a.ReleaseDefault();
    EXPECT_EQ(u.StartPos, kArcCentre) << "the template's place is the arc's centre";
    flights.push_back({platform::Ref<GameObject>(u.gameObject()), u.gameObject().id(), u.IsReverse, {}});
  }
  a.w.Step(1);
  int reversed = 0;
  for (auto& f : flights) {
    f.start = f.obj->transform().position();
    // plain flights start on the right of the circle, reversed ones on the left
    EXPECT_NEAR(f.start.x, f.reverse ? -20.5f : 20.5f, 0.05f);
    EXPECT_EQ(f.obj->tag(), game::Define::NONE) << "not a target off the screen";
    reversed += f.reverse;
  }
  ASSERT_GT(reversed, 0);
  ASSERT_LT(reversed, 8);

  // lastX is read before the step and so ends as the position one step before removal. A plain
  // flight last seen at -14.9 and removed at -15.1 passes; one removed at -14.9 fails.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    for (auto& f : flights)
      if (f.obj) f.lastX = f.obj->transform().position().x;
    a.w.Step(1);
  }
  for (auto& f : flights) {
    ASSERT_FALSE(f.obj);
    ASSERT_TRUE(a.removedAt.count(f.id));
    const Vec3 at = a.removedAt[f.id];
    // A reversed flight begins near -20.5, already beyond 15 on its own side, so the limit has to
    // count on the far side alone.
    if (f.reverse) {
      EXPECT_GT(at.x, 15);
      EXPECT_LE(f.lastX, 15) << "not removed before it got there";
    } else {
      EXPECT_LT(at.x, -15);
      EXPECT_GE(f.lastX, -15);
    }
  }
  EXPECT_EQ(a.UfoEvents(0, "enter"), 8);
  EXPECT_EQ(a.UfoEvents(0, "leave"), 8);
  EXPECT_EQ(a.SoundCount("UFO"), 8) << "the sound starts as it enters the screen";
  // The flag and the sound are shared by the eight flights, so they are checked after the last one
  // has gone.
  EXPECT_FALSE(a.gm->UFOSEFlag);
  EXPECT_FALSE(a.Playing("UFO"));
}

TEST(UfoMove, SpecialIsATargetAtOnceAndEveryDashHeadsForTheMiddle) {
  UfoArena a;
  // One start in each quarter around the point (0, 1), where the sign checks below divide the
  // field.
  const Vec3 starts[] = {{-6, -3, 6}, {6, 7, 6}, {-4, 6, 6}, {5, -2, 6}};
  struct Saucer {
    UFOMove* u;
    platform::Ref<GameObject> obj;
    Vec3 before;
    Vec3 vec;
    int dashes = 0;
  };
  std::vector<Saucer> saucers;
  for (Vec3 s : starts) {
    auto& u = a.ReleaseSpecial(s);
    EXPECT_EQ(u.gameObject().tag(), game::Define::ENEMY_SPECIAL);
    EXPECT_EQ(u.transform().localScale(), (Vec3{0.7f, 0.7f, 1}));
    EXPECT_LT(u.MySprite->color.a, 0.05f) << "it fades in from nothing (its first step has run)";
    // Read before the field is overwritten, since this is the lifetime drawn at release.
    EXPECT_GE(u.UFOLifeTime, 0.3f);
    EXPECT_LE(u.UFOLifeTime, 3.0f);
    u.UFOLifeTime = 1e9f;  // many dashes
    saucers.push_back({&u, platform::Ref<GameObject>(u.gameObject()), {}, {}});
  }
  EXPECT_EQ(a.SoundCount("UFO02"), 4);
  EXPECT_TRUE(a.gm->UFO02SEFlag);
  EXPECT_EQ(a.UfoEvents(1, "enter"), 4);

  for (int frame = 0; frame < 60 * 8; ++frame) {
    for (auto& s : saucers) s.before = s.obj->transform().position();
    a.w.Step(1);
    for (auto& s : saucers) {
      // A new dash is recognised by a changed Vec. Two equal draws in a row would count as one,
      // and a Vec still at zero counts as none.
      Vec3 v = s.u->Vec;
      if (v == s.vec) {
        // still in the same dash or in a stop
        if (s.u->UFOImpermanentStopTime > 0) { EXPECT_EQ(s.obj->transform().position(), s.before); }
        continue;
      }
      s.vec = v;
      ++s.dashes;
      // The signs are dropped before adding: (5, -3) gives 8 and passes, (4, 3) gives 7 and fails.
      EXPECT_GE(std::abs(v.x) + std::abs(v.y), 8.0f);
      // Judged by the position before the step, where the dash was chosen; after it the saucer may
      // already be across the middle. From (-6, -3) both components must be zero or more.
      if (s.before.x < 0) {
        EXPECT_GE(v.x, 0);
      } else {
        EXPECT_LE(v.x, 0);
      }
      if (s.before.y < 1) {
        EXPECT_GE(v.y, 0);
      } else {
        EXPECT_LE(v.y, 0);
      }
    }
  }
  // Without this the loop could pass with no dash ever checked.
  for (auto& s : saucers) EXPECT_GT(s.dashes, 10);
}

TEST(UfoMove, SpecialBlinksAndCannotBeHitUnderHalfOpacity) {
  UfoArena a;
  auto& u = a.ReleaseSpecial({0, 2, 6});
  u.UFOLifeTime = 1e9f;
  GameObject* trail = u.AfterimageEffect.get();
  int offFrames = 0, onAgain = 0;
  bool wasOff = false;
  float prevAlpha = 1;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    a.w.Step(1);
    if (!u.MoveFlg) continue;  // fading in: it is a target from the start
    const float alpha = u.MySprite->color.a;
    const bool on = u.MyCollider->enabled();
    // switched off once the fade-out passes half, on again once the fade-in does
    if (alpha < 0.5f - 4.0f / 60 - 1e-3f) { EXPECT_FALSE(on) << "opacity " << alpha; }
    // Between about 0.432 (0.5 - 0.067 - 0.001) and 1 neither check applies, so the test does not
    // depend on the exact frame of the switch.
    if (alpha > 1) { EXPECT_TRUE(on); }
    if (!on) {
      ++offFrames;
      wasOff = true;
      // Two frames in a row below zero are asked for, which leaves the frame that first crosses
      // zero free to finish switching things off.
      if (alpha < 0 && prevAlpha < 0) {
        // invisible and silent until it returns
        EXPECT_FALSE(a.gm->UFO02SEFlag);
        EXPECT_FALSE(trail->activeSelf());
      }
    } else if (wasOff && alpha > 1) {
      // Counted once for each return: wasOff is cleared here and set again only by a frame with
      // the collider off.
      ++onAgain;
      wasOff = false;
      EXPECT_TRUE(a.gm->UFO02SEFlag);
      EXPECT_TRUE(trail->activeSelf());
    }
    prevAlpha = alpha;
  }
  EXPECT_GT(offFrames, 30);
  EXPECT_GE(onAgain, 2);
  // One play at release and one for each of the two returns make 3.
  EXPECT_GE(a.SoundCount("UFO02"), 3) << "again at each return";
}

TEST(UfoMove, SpecialFadesAwayAfterItsLifetime) {
  UfoArena a;
  auto& u = a.ReleaseSpecial({2, 2, 6});
  platform::Ref<GameObject> obj(u.gameObject());
  const float life = u.UFOLifeTime;
  // half a second in, the life time, then at most half a second out
  a.w.StepSeconds(life + 0.45);
  // With a life of 2 s this looks at 2.45 s, before the fade-out can begin at 2.5 s, and the next
  // check at 3.2 s, after it must have ended at 3 s.
  EXPECT_TRUE(obj);
  a.w.StepSeconds(0.75);
  EXPECT_FALSE(obj);
  EXPECT_EQ(a.UfoEvents(1, "leave"), 1);
  EXPECT_FALSE(a.gm->UFO02SEFlag);
  EXPECT_FALSE(a.Playing("UFO02"));
}

TEST(UfoMove, ShotStopsItsOwnSoundClearsItsOwnFlagAndFalls) {
  for (int pattern : {0, 1}) {
    SCOPED_TRACE("pattern " + std::to_string(pattern));
    UfoArena a;
    auto& u = pattern == 0 ? a.ReleaseDefault() : a.ReleaseSpecial({0, 3, 6});
    // the top of the arc, inside the screen
    u.StartPos = {0, 3 - u.radius, 6};
    // At 90 degrees the height is StartPos.y + radius = (3 - radius) + radius = 3.
    u.Angle = 90;
    a.w.Step(2);
    if (pattern == 0) { EXPECT_EQ(u.gameObject().tag(), game::Define::ENEMY_SPECIAL); }
    // both sounds running and flagged, whoever started them
    if (!a.Playing("UFO")) a.audio->PlaySE("UFO");
    if (!a.Playing("UFO02")) a.audio->PlaySE("UFO02");
    a.gm->UFOSEFlag = a.gm->UFO02SEFlag = true;
    // Taken after the sound was started by hand, so the last check sees only plays that follow the
    // shot.
    const int ufoSounds = a.SoundCount("UFO");
    platform::Ref<GameObject> obj(u.gameObject());

    u.Ded();
    const char* own = pattern == 0 ? "UFO" : "UFO02";
    const char* other = pattern == 0 ? "UFO02" : "UFO";
    EXPECT_FALSE(a.Playing(own));
    EXPECT_TRUE(a.Playing(other));
    EXPECT_FALSE(pattern == 0 ? a.gm->UFOSEFlag : a.gm->UFO02SEFlag);
    EXPECT_TRUE(pattern == 0 ? a.gm->UFO02SEFlag : a.gm->UFOSEFlag);
    EXPECT_TRUE(a.Playing("UFOHit"));
    EXPECT_EQ(a.UfoEvents(pattern, "hit"), 1);
    EXPECT_TRUE(u.HitFlg);
    EXPECT_EQ(obj->tag(), game::Define::NONE);
    EXPECT_FLOAT_EQ(obj->GetComponent<platform::Rigidbody2D>()->gravityScale(), 1);
    EXPECT_FALSE(u.IsRoutineRunning("FadeIn"));
    GameObject* burst = a.w.engine.Find("Burst(Clone)");
    ASSERT_NE(burst, nullptr);
    // Held as a Ref because the burst, with its limit of 2 s, should be gone after the wait of 3 s
    // below.
    platform::Ref<GameObject> burstRef(*burst);
    EXPECT_FLOAT_EQ(burst->GetComponent<game::LimitDelete>()->TimeLimit, 2);

    // shrinking inside the screen area must not make it a target again
    a.w.Step(20);
    EXPECT_EQ(obj->tag(), game::Define::NONE);
    // Twenty steps since the shot give 20 degrees, one degree a step.
    EXPECT_FLOAT_EQ(obj->transform().localEulerAngles().z, 20);
    a.gm->NowGame = false;  // the end of the game: no turn, no shrink, no removal
    const Vec3 scale = obj->transform().localScale();
    a.w.Step(20);
    EXPECT_EQ(obj->transform().localScale(), scale);
    a.gm->NowGame = true;
    a.w.StepSeconds(3);
    EXPECT_FALSE(obj) << "removed below y = -6";
    EXPECT_FALSE(burstRef);
    EXPECT_EQ(a.SoundCount("UFO"), ufoSounds) << "a shot UFO never enters the screen again";
  }
}

TEST(UfoMove, StandsStillWhileNoGameIsInProgress) {
  UfoArena a;
  auto& plain = a.ReleaseDefault();
  auto& sp = a.ReleaseSpecial({1, 1, 6});
  a.w.StepSeconds(1);
  a.gm->NowGame = false;
  const Vec3 p0 = plain.transform().position(), p1 = sp.transform().position();
  a.w.StepSeconds(2);
  EXPECT_EQ(plain.transform().position(), p0);
  EXPECT_EQ(sp.transform().position(), p1);
}

TEST(UfoSpawner, BothTimersBringTheirOwnPatternAlsoWithWavesOff) {
  UfoArena a;
  game::EnemyIns* ins = nullptr;
  Prefab plain = a.Ufo(0), special = a.Ufo(1);
  a.w.engine.Build([&] {
    ins = &a.w.engine.CreateObject("EnemyIns").AddComponent<game::EnemyIns>();
    ins->BounsChara = plain;
    ins->BounsChara02 = special;
  });
  EXPECT_GE(ins->Bo_InsInterval, 20);
  EXPECT_LE(ins->Bo_InsInterval, 60);
  EXPECT_GE(ins->Bo_InsInterval02, 20);
  EXPECT_LE(ins->Bo_InsInterval02, 100);
  // With the waves off and short waits in place of the drawn ones, the releases fall at known
  // times: the 0.5 s timer before the look at 0.6 s, the 0.75 s timer before the look at 0.85 s.
  ins->InsFlg = false;
  ins->Bo_InsInterval = 0.5f;
  ins->Bo_InsInterval02 = 0.75f;

  a.w.StepSeconds(0.6);
  GameObject* u0 = a.w.engine.Find("UFO(Clone)");
  ASSERT_NE(u0, nullptr);
  auto* m0 = u0->GetComponent<UFOMove>();
  EXPECT_EQ(m0->MovePattern, UFOMove::PATTERN_DEFAULT);
  EXPECT_EQ(m0->StartPos, kArcCentre);
  // The wait was 0.5, so a value from 20 to 60 shows that the release drew a new one.
  EXPECT_GE(ins->Bo_InsInterval, 20);
  EXPECT_LE(ins->Bo_InsInterval, 60);

  a.w.StepSeconds(0.25);
  GameObject* u1 = a.w.engine.Find("UFO02(Clone)");
  ASSERT_NE(u1, nullptr);
  auto* m1 = u1->GetComponent<UFOMove>();
  Vec3 p = u1->transform().position();
  EXPECT_EQ(p.z, 6);
  EXPECT_LE(std::abs(p.x), ins->BounsCharaWidth);
  EXPECT_GE(p.y, 0);
  EXPECT_LE(p.y, ins->BounsCharaMaxHight);
  EXPECT_EQ(m1->MovePattern, UFOMove::PATTERN_SPECIAL);
  EXPECT_EQ(u1->tag(), game::Define::ENEMY_SPECIAL);
  // Release was due at about 0.75 s and this is 0.85 s, so the fade-in has had roughly a tenth of
  // a second.
  EXPECT_LT(m1->MySprite->color.a, 0.5f) << "fading in";
  EXPECT_TRUE(m1->IsRoutineRunning("FadeIn"));
  EXPECT_GE(ins->Bo_InsInterval02, 20);
  EXPECT_LE(ins->Bo_InsInterval02, 100);
  EXPECT_TRUE(ins->Food.empty()) << "no waves while InsFlg is off";
}

}  // namespace

namespace {
// Shoots what it touches as a drop does: the UFO's death, at the contact.
class DropProbe : public platform::Behaviour {
  QB_BEHAVIOUR(DropProbe)
 public:
  int shots = 0;
  void OnTriggerEnter2D(platform::Collider2D& c) override {
    // The tag is read at the moment of contact, so a UFO whose tag is already NONE is not shot
    // again.
    if (!c.gameObject().CompareTag(game::Define::ENEMY_SPECIAL)) return;
    ++shots;
    c.gameObject().GetComponent<UFOMove>()->Ded();
  }
};
}  // namespace

TEST(UfoMove, ShotInTheStepItFirstMeetsTheScreenItStaysShot) {
  // A darting UFO is a target from its first frame, so a drop can meet it in the very
  // physics step in which it first touches the screen area; whichever contact comes
  // first, a shot UFO never becomes a target again nor starts the arc's hum.
  for (bool dropFirst : {true, false}) {
    SCOPED_TRACE(dropFirst ? "drop made first" : "UFO made first");
    UfoArena a;
    a.w.Step();
    DropProbe* probe = nullptr;
    auto drop = [&] {
      a.w.engine.Build([&] {
        auto& b = a.w.engine.CreateObject("Drop");
        // Same x and y as the UFO but z 0 against its 6: 2D colliders ignore depth, so the two
        // overlap.
        b.transform().setPosition({1, 3, 0});
        platform::Collider2D::Box(b, {0.3f, 0.5f});
        probe = &b.AddComponent<DropProbe>();
      });
    };
    if (dropFirst) drop();
    auto& u = a.ReleaseSpecial({1, 3, 6});
    if (!dropFirst) drop();
    platform::Ref<GameObject> obj(u.gameObject());
    a.w.Step(3);
    ASSERT_TRUE(obj);
    EXPECT_EQ(probe->shots, 1);
    EXPECT_TRUE(u.HitFlg);
    EXPECT_EQ(obj->tag(), game::Define::NONE);
    EXPECT_EQ(a.SoundCount("UFO"), 0);
    EXPECT_FALSE(a.gm->UFOSEFlag);
  }
}
