#include "content/world_scenery.h"

#include <iterator>
#include <string>

#include "content/kit.h"
#include "effects/background_change.h"
#include "enemies/back_fish.h"
#include "enemies/camel_ins.h"
#include "enemies/camel_move.h"
#include "enemies/firefly_act.h"
#include "enemies/item_move.h"
#include "enemies/sprite_move.h"
#include "platform/animator.h"

namespace content {

using namespace platform;

namespace {

const char* const kBackgrounds[] = {"bg_morning", "bg_noon", "bg_sunset", "bg_night"};
constexpr Vec2 kBackgroundSize{20.02f, 11.25f};

// The ridge crest of the backgrounds lies at about y -2.45; a camel stands on it.
constexpr float kWalkY = -1.85f;
constexpr float kWalkEnd = 8;
constexpr Vec3 kHighPoint{0.6f, -1.62f, 45};
constexpr Vec2 kCamelSize{1.6f, 1.2f};
// walking back to the right, a camel keeps a little nearer, on the sand before the ridge
constexpr Vec2 kReturnLane{-0.4f, -2};
constexpr float kWalkFps = 3;   // a slow pace: a half-leg takes 15 to 25 s
constexpr float kFallFps = 5;

Prefab CamelTemplate(const char* name, const char* art) {
  return Prefab(name, [art = std::string(art)](GameObject& o) {
    auto& e = o.engine();
    // at the right end of the walk: the first leg starts there
    o.transform().setLocalPosition({kWalkEnd, kWalkY, 44});
    auto& sprite = AddSprite(o, art + "_walk_1", kCamelSize, order::kScenery);
    auto& anim = o.AddComponent<Animator>();
    anim.AddState("Walk", {sprite.picture, e.assets().Svg(art + "_walk_2")}, kWalkFps);
    anim.AddState("DedAnime", {e.assets().Svg(art + "_fall_1"), e.assets().Svg(art + "_fall_2"),
                               e.assets().Svg(art + "_fall_3")}, kFallFps, false);
    auto& walk = o.AddComponent<game::CamelMove>();
    walk.RightMax = {kWalkEnd, kWalkY, 44};
    walk.LeftMax = {-kWalkEnd, kWalkY, 44};
    walk.ReturnLane = kReturnLane;
  });
}

// Fireflies rest in the grass on the dunes; each glows at a pace of its own.
struct FireflySpot {
  Vec2 at;
  float speed;
};
constexpr FireflySpot kFireflies[] = {{{-8.2f, -3.1f}, 0.9f}, {{-5.1f, -2.75f}, 1.2f}, {{-2.6f, -3.35f}, 1.0f},
                                      {{3.4f, -3.2f}, 1.3f},   {{5.9f, -2.7f}, 0.8f},   {{8.4f, -3.4f}, 1.1f}};
constexpr Vec2 kFireflySize{0.36f, 0.3f};
constexpr float kHaloSize = 2.2f;  // across, at the halo's full scale of 7
constexpr float kHaloScale = 7;

constexpr Vec2 kSchoolFishSize{0.62f, 0.39f};
constexpr Color kFarWater = Color::Hex(0x2F7FA8, 0.38f);  // far away, seen through the haze
const Vec2 kFollowers[] = {{0.9f, 0.45f}, {1.5f, -0.4f}, {2.3f, 0.2f}, {2.9f, -0.7f}};

void Firefly(Engine& e, const FireflySpot& spot, int index) {
  auto& o = e.CreateObject("Firefly" + std::to_string(index));
  o.transform().setLocalPosition({spot.at.x, spot.at.y, 40});
  AddSprite(o, "firefly", kFireflySize, order::kScenery + 2);
  // it takes part in no contact: the collider only says when it could be touched
  layer::Touch(Collider2D::Box(o, kFireflySize));
  auto& halo = e.CreateObject("Light", &o);
  halo.transform().setLocalPosition({-0.1f, 0.02f, 0.1f});
  halo.transform().setLocalScale({kHaloScale, kHaloScale, 1});
  // the glow is drawn at its full size when the halo is at its full scale, so it is
  // rasterised for that size and never blown up
  auto& glow = SpriteChild(halo, "Glow", "firefly_halo", {kHaloSize, kHaloSize}, {}, order::kScenery + 1);
  glow.transform().setLocalScale({1 / kHaloScale, 1 / kHaloScale, 1});
  glow.GetComponent<SpriteRenderer>()->color = Color::White(0.7f);
  auto& act = o.AddComponent<game::FireflyAct>();
  act.LightObj = Ref<GameObject>(halo);
  act.SPEED = spot.speed;
}

}  // namespace

Prefab BackSchool() {
  return Prefab("BackFish", [](GameObject& o) {
    auto& e = o.engine();
    AddSprite(o, "school_fish", kSchoolFishSize, order::kScenery - 5).color = kFarWater;
    auto& lead = o.AddComponent<game::BackFishMove>();
    lead.Top = true;
    for (size_t i = 0; i < std::size(kFollowers); ++i) {
      auto& f = e.CreateObject("Follower" + std::to_string(i), &o);
      f.transform().setLocalPosition({kFollowers[i].x, kFollowers[i].y, 0.05f * static_cast<float>(i + 1)});
      const float s = 0.8f + 0.07f * static_cast<float>(i);
      AddSprite(f, "school_fish", kSchoolFishSize * s, order::kScenery - 5).color = kFarWater;
      f.AddComponent<game::BackFishMove>();
    }
  });
}

void BuildAmbient(Engine& e, GameObject& turretBase) {
  for (size_t i = 0; i < std::size(kFireflies); ++i) Firefly(e, kFireflies[i], static_cast<int>(i));

  auto& schools = e.CreateObject("BackFishIns");
  auto& ins = schools.AddComponent<game::BackFishIns>();
  ins.BackFish = BackSchool();
  ins.Game = true;

  // the crab keeps beside the base, gliding after it when the base rides in Special
  auto& spot = e.CreateObject("CrabSpot", &turretBase);
  spot.transform().setLocalPosition({-1.55f, -0.5f, 0});
  auto& crab = e.CreateObject("Crab");
  crab.transform().setLocalPosition({turretBase.transform().position().x - 1.55f, turretBase.transform().position().y - 0.5f, 2});
  AddSprite(crab, "crab", {0.62f, 0.43f}, order::kTurret - 2);
  auto& glide = crab.AddComponent<game::SpriteMove>();
  glide.target = Ref<GameObject>(spot);
  glide.EASING = 1.5f;

  // one tumbleweed rolls across the middle dune during the game
  auto& weed = e.CreateObject("Tumbleweed");
  weed.transform().setLocalPosition({9.4f, -3.55f, 3});
  AddSprite(weed, "tumbleweed", {0.7f, 0.7f}, order::kScenery + 3);
  weed.AddComponent<game::ItemMove>().Speed = -0.8f;
  weed.AddComponent<game::ItemRote>().Rote = 1.2f;
}

game::BackGroundSpChange& BuildTimeOfDay(Engine& e) {
  auto& bg = e.CreateObject("BackGround");
  bg.transform().setLocalPosition({0, 0, 50});
  auto& main = AddSprite(bg, kBackgrounds[0], kBackgroundSize, order::kBackground);
  // the cover sits just in front of the main picture and under everything else
  auto& cover = SpriteChild(bg, "DammyBg", kBackgrounds[0], kBackgroundSize, {0, 0, -0.5f}, order::kBackground);
  auto& change = bg.AddComponent<game::BackGroundSpChange>();
  change.MainSp = Ref<SpriteRenderer>(main);
  change.DammyBg = Ref<SpriteRenderer>(cover.GetComponent<SpriteRenderer>());
  for (const char* name : kBackgrounds) change.bgSp.push_back(e.assets().Svg(name));
  return change;
}

game::CamelIns& BuildCamels(Engine& e) {
  auto& top = e.CreateObject("TopObj");
  top.transform().setLocalPosition(kHighPoint);
  AddSprite(top, "high_point", {0.62f, 0.78f}, order::kScenery - 1);

  auto& obj = e.CreateObject("CamelIns");
  auto& ins = obj.AddComponent<game::CamelIns>();
  ins.CamelPrefab = {CamelTemplate("Camel", "camel"), CamelTemplate("Camel2", "camelb")};
  ins.TopObj = Ref<GameObject>(top);
  return ins;
}

}  // namespace content
