#include "content/world_scenery.h"

#include "content/kit.h"
#include "effects/background_change.h"
#include "enemies/camel_ins.h"
#include "enemies/camel_move.h"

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
  });
}

}  // namespace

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
