#include "content/templates.h"

#include <cstdlib>
#include <string>

#include "content/art/art.h"
#include "content/kit.h"
#include "core/define.h"
#include "core/texts.h"
#include "effects/fireworks.h"
#include "effects/poison_stop.h"
#include "enemies/enemy_move.h"
#include "enemies/personality_move.h"
#include "enemies/stealth.h"
#include "enemies/ufo_move.h"
#include "platform/animator.h"
#include "shooting/bullet_move.h"
#include "shooting/hit_des_text.h"
#include "shooting/pop_up_object.h"

namespace content {

using namespace platform;
using T = game::TextId;

namespace {

constexpr Vec2 kBulletSize{0.36f, 0.58f};

// Enemies are about a twentieth of the screen wide and take 6 to 12 s to cross.
constexpr Vec2 kFishSize{1.36f, 0.85f};
constexpr Vec2 kFishCollider{1.1f, 0.62f};

Prefab HitEffect(unsigned colour) {
  return Prefab("HitEffect", [colour](GameObject& o) {
    AddBurst(o, "particle_star", 14, Color::Hex(colour), 2.5f, 5.5f, 0.25f, 0.5f, 0.55f);
    auto& ring = o.engine().CreateObject("Ring", &o);
    AddBurst(ring, "particle_soft", 8, Color::Hex(palette::kCream, 0.9f), 1.0f, 2.0f, 0.5f, 0.8f, 0.35f);
  });
}

// The shot puffer says what it was: POISON pops up where it was hit while the field
// stands still under a purple tint.
Prefab PoisonEffect(Engine& e) {
  const std::string word = game::TextOf(e, T::Poison);
  return Prefab("PoisonEffect", [word](GameObject& o) {
    AddBurst(o, "particle_star", 18, Color::Hex(palette::kLime), 2.5f, 6, 0.25f, 0.5f, 0.6f);
    auto& ring = o.engine().CreateObject("Ring", &o);
    AddBurst(ring, "particle_soft", 10, Color::Hex(palette::kPoison, 0.9f), 1.0f, 2.5f, 0.5f, 0.9f, 0.5f);
    auto& text = o.engine().CreateObject("PoisonWord", &o);
    AddLettering(text, word, 1.1f, order::kTexts, Lettering(palette::kLime, palette::kOutline)).keepInView = true;
    o.AddComponent<game::PoisonStop>().Word = Ref<GameObject>(text);
  });
}

Prefab MissTextTemplate(Engine& e) {
  std::string text = game::TextOf(e, T::Miss);
  return Prefab("MissText", [text](GameObject& o) {
    AddLettering(o, text, 0.9f, order::kTexts, Lettering(palette::kRed));
    auto& grow = o.AddComponent<game::HitDesText>();
    grow.UpSizeSpeed = 6;
    grow.DesInterval = 0.3f;
    grow.FadeSpeed = 1;
  });
}

struct FishRecipe {
  const char* name;
  const char* frameA;
  const char* frameB;
  const char* tag;
  int good;
  unsigned burst;
  float speedMin, speedMax, wave;
  enum Extra { None, Stealthy, Blinking, Octopus } extra;
  Vec2 size = kFishSize;
  Vec2 collider = kFishCollider;
};

// "Fish07" is the book's 7; the puffer is the book's poison fish
int BookNumberOf(const std::string& name) {
  if (name.rfind("Fish", 0) == 0) return std::atoi(name.c_str() + 4);
  for (const FishEntry& f : FishCatalogue())
    if (f.role == FishRole::Poison) return f.number;
  return 0;
}

Prefab FishTemplate(const FishRecipe& r, Prefab missText, Prefab hitEffect) {
  return Prefab(r.name, [r, missText, hitEffect](GameObject& o) {
    auto& e = o.engine();
    auto& sprite = AddSprite(o, r.frameA, r.size, order::kEnemies);
    // the octopus swims by its own frames, so it has no animator to overrule them
    if (r.extra != FishRecipe::Octopus) {
      auto& anim = o.AddComponent<Animator>();
      anim.AddState("Swim", {sprite.picture, e.assets().Svg(r.frameB)}, 4);
    }
    layer::Enemy(Collider2D::Box(o, r.collider));
    o.AddComponent<Rigidbody2D>().setGravityScale(0);
    auto& move = o.AddComponent<game::EnemyMove>();
    move.MissText = missText;
    move.ThisTag = r.tag;
    move.Good = r.good;
    move.Pa = hitEffect;
    move.SPEED = {r.speedMin, r.speedMax};
    move.Length = {1, 3};
    move.Up = r.wave;
    move.BookNumber = BookNumberOf(r.name);
    if (r.extra == FishRecipe::Stealthy) o.AddComponent<game::Stealth>().Stealthinterval = 1.2f;
    if (r.extra == FishRecipe::Blinking) o.AddComponent<game::EnemyStealth>();
    if (r.extra == FishRecipe::Octopus) o.AddComponent<game::PersonalityMove>();
  });
}

Prefab BulletTemplate() {
  return Prefab("Bullet", [](GameObject& o) {
    AddSprite(o, "bullet", kBulletSize, order::kBullets);
    layer::Bullet(Collider2D::Box(o, kBulletCollider));
    o.AddComponent<game::BulletMove>().SPEED = kBulletSpeed;
  });
}

Prefab UfoBurst() {
  return Prefab("UFOBurst", [](GameObject& o) {
    AddBurst(o, "particle_star", 30, Color::Hex(palette::kYellow), 3, 8, 0.3f, 0.7f, 0.9f);
    auto& ring = o.engine().CreateObject("Ring", &o);
    AddBurst(ring, "particle_ring", 6, Color::Hex(palette::kCream), 1.5f, 3, 0.8f, 1.6f, 0.6f);
    auto& smoke = o.engine().CreateObject("Smoke", &o);
    AddBurst(smoke, "particle_soft", 16, Color::Hex(0xB9B3C9, 0.8f), 0.5f, 2, 0.6f, 1.1f, 1.2f);
  });
}

Prefab UfoTemplate() {
  // the template stands at the centre of the arc, about one radius below the view,
  // so the flight shows the top of the circle and leaves past x = +/-15
  return Prefab("UFO", [](GameObject& o) {
    o.transform().setLocalPosition({0, -16.5f, 6});
    AddSprite(o, "ufo", {1.9f, 1.05f}, order::kUfo);
    layer::Enemy(Collider2D::Box(o, {1.7f, 0.8f}));
    o.AddComponent<Rigidbody2D>().setGravityScale(0);
    o.setTag(game::Define::NONE);
    auto& ufo = o.AddComponent<game::UFOMove>();
    ufo.BreakEffect = UfoBurst();
    ufo.ThisTag = game::Define::ENEMY_SPECIAL;
    ufo.MovePattern = 0;
    ufo.Angle_up = 11;
  });
}

Prefab UfoSmallTemplate() {
  return Prefab("UFO02", [](GameObject& o) {
    AddSprite(o, "ufo_small", {1.5f, 0.875f}, order::kUfo);
    layer::Enemy(Collider2D::Box(o, {1.4f, 0.7f}));
    o.AddComponent<Rigidbody2D>().setGravityScale(0);
    o.setTag(game::Define::NONE);
    auto& trail = o.engine().CreateObject("Afterimage", &o);
    trail.transform().setLocalPosition({0.6f, 0, 0.1f});
    auto& ghost = AddSprite(trail, "ufo_afterimage", {2.4f, 0.84f}, order::kUfo - 1);
    ghost.color = Color::Hex(0xF7A8E0, 0.55f);
    auto& sparkle = AddStream(trail, "particle_star", 24, Color::Hex(0xFFD6F4), 0.6f, 0.12f, 0.26f);
    sparkle.sortingOrder = order::kUfo - 1;
    sparkle.startSpeed = {0.2f, 0.8f};
    sparkle.radius = 0.4f;
    trail.SetActive(false);
    auto& ufo = o.AddComponent<game::UFOMove>();
    ufo.BreakEffect = UfoBurst();
    ufo.ThisTag = game::Define::ENEMY_SPECIAL;
    ufo.AfterimageEffect = Ref<GameObject>(trail);
    ufo.MoveInterval = 0.2f;
  });
}

// The HUD's plates reach down to this world y (276 of the reference screen's 375 above
// the middle): a judge pop-up rises no higher, and is drawn in front of them.
constexpr float kUnderHud = 4.05f;

Prefab PopUpTemplate() {
  return Prefab("PopUp", [](GameObject& o) {
    auto& sprite = o.AddComponent<SpriteRenderer>(nullptr, Vec2{0, 0.8f}, order::kPopups);
    sprite.keepInView = true;
    sprite.overUi = true;
    o.AddComponent<game::PopUpObject>().Ceiling = kUnderHud;
  });
}

Prefab RocketTemplate() {
  return Prefab("Rocket", [](GameObject& o) {
    auto& e = o.engine();
    auto& rocket = o.AddComponent<game::FireworksEffects>();
    rocket.mMoveSpeed = 15;
    rocket.mDestroyTime = 2.6f;
    rocket.mWaitTime = 0.5f;
    auto& trail = AddStream(e.CreateObject("Trail", &o), "particle_soft", 60, Color::White(), 0.5f, 0.14f, 0.26f);
    trail.overUi = true;  // the display goes up in front of the dimmed field, behind the result panel
    trail.duration = 0.2f;
    trail.startSpeed = {0.1f, 0.5f};
    trail.coneAngle = 60;
    trail.gravityModifier = 0.05f;
    trail.sizeEnd = 0.3f;
    // the burst waits for the rocket to call it
    auto& burst = AddBurst(e.CreateObject("Burst", &o), "particle_star", 80, Color::White(), 3, 5.5f, 0.24f, 0.46f, 1.9f);
    burst.playOnAwake = false;
    burst.overUi = true;
    burst.gravityModifier = 0.08f;
    burst.drag = 1.4f;
    burst.sizeEnd = 0.5f;
    rocket.mAfterEffect = &trail;
    rocket.mEffect = &burst;
  });
}

}  // namespace

GameTemplates MakeGameTemplates(Engine& engine) {
  GameTemplates t;
  t.missText = MissTextTemplate(engine);
  t.bullet = BulletTemplate();
  // Every enemy is a fish of the picture book (its number names the template), so
  // the book shows what the player meets: five friendly kinds to three bad ones.
  const FishRecipe kinds[] = {
      {"Fish01", "fish_01_a", "fish_01_b", game::Define::ENEMY_GOOD, 0, palette::kOrange, 1.8f, 2.8f, 2.0f, FishRecipe::None},
      {"Fish02", "fish_02_a", "fish_02_b", game::Define::ENEMY_GOOD, 0, palette::kYellow, 2.0f, 3.2f, 2.6f, FishRecipe::None},
      {"Fish03", "fish_03_a", "fish_03_b", game::Define::ENEMY_GOOD, 0, palette::kTeal, 1.7f, 2.6f, 1.6f, FishRecipe::Stealthy},
      {"Fish15", "fish_15_a", "fish_15_b", game::Define::ENEMY_GOOD, 0, 0x5BB8F0, 1.9f, 3.0f, 2.2f, FishRecipe::None},
      {"Fish34", "octopus_1", nullptr, game::Define::ENEMY_GOOD, 0, 0xF27A5E, 1.8f, 2.8f, 1.0f, FishRecipe::Octopus},
      {"Fish07", "fish_07_a", "fish_07_b", game::Define::ENEMY_BAD, 0, 0x7D8A99, 1.8f, 2.8f, 2.2f, FishRecipe::None},
      {"Fish13", "fish_13_a", "fish_13_b", game::Define::ENEMY_BAD, 0, 0x4E6A8C, 1.6f, 2.4f, 1.2f, FishRecipe::Blinking},
      {"Fish21", "fish_21_a", "fish_21_b", game::Define::ENEMY_BAD, 0, 0x4E6A8C, 1.7f, 2.6f, 1.8f, FishRecipe::None},
  };
  for (auto& k : kinds) t.insects.push_back(FishTemplate(k, t.missText, HitEffect(k.burst)));
  // The puffer keeps a speed of its own, well above every fish's: one released beside a fish is clear of it within
  // a second, so a drop through that fish does not run on into it. Round and bristling, it is drawn larger than
  // the fish; what a drop can touch is its body, not its spines.
  t.mash = FishTemplate({"Mash", "puffer_a", "puffer_b", game::Define::ENEMY_BAD, 1, palette::kPoison, 4.4f, 5.0f, 1.4f,
                         FishRecipe::None, {1.45f, 1.24f}, {0.9f, 0.78f}},
                        t.missText, PoisonEffect(engine));
  t.ufo = UfoTemplate();
  t.ufoSmall = UfoSmallTemplate();
  t.popUp = PopUpTemplate();
  t.rocket = RocketTemplate();
  bool en = game::Define::IsEnglishLanguage(engine);
  const T judges[] = {T::JudgeGood, T::JudgeGreat, T::JudgeExcellent, T::JudgeFantastic, T::JudgeAmazing, T::JudgeLegendary};
  const unsigned colours[] = {palette::kYellow, palette::kOrange, palette::kTeal, 0xF28CD2, 0x9EE05A, 0xFFE27A};
  for (size_t i = 0; i < std::size(judges); ++i)
    t.judgePictures.push_back(engine.assets().Text(game::TextOf(judges[i], en), Lettering(colours[i])));
  return t;
}

}  // namespace content
