/*
 * Turns catalogue numbers into art names and resource paths into fish pictures and figures. The
 * two loaders registered at the end parse a path with NumberAfter, then fetch a card or jet frame,
 * or build a picture-book figure. A path they don't recognise gives a null picture or an empty
 * prefab.
 */
#include "content/fish_figures.h"

#include <cstdio>
#include <cstdlib>

#include "content/art/art.h"
#include "content/kit.h"
#include "enemies/personality_move.h"
#include "platform/animator.h"
#include "platform/resources.h"

namespace content {

using namespace platform;

namespace {

constexpr int kOctopus = 34;
// a little larger than in play: the book is for looking at them
constexpr Vec2 kBookFishSize{1.9f, 1.19f};
constexpr Vec2 kBookFishCollider{1.6f, 1.0f};
constexpr float kSwimFps = 4;

// "Fish07" -> 7, or -1 when the text after the prefix is not two digits
int NumberAfter(std::string_view path, std::string_view prefix) {
  // substr clamps its length, so a path shorter than the prefix simply fails to match.
  if (path.substr(0, prefix.size()) != prefix) return -1;
  std::string_view digits = path.substr(prefix.size());
  if (digits.size() != 2 || digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9') return -1;
  const int n = (digits[0] - '0') * 10 + (digits[1] - '0');
  // A well-formed number that the catalogue lacks is refused like a malformed one.
  return FindCatalogueFish(n) ? n : -1;
}

std::string TwoDigits(const char* prefix, int number, const char* suffix = "") {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02d%s", prefix, number, suffix);
  return buf;
}

Prefab BookFigure(int number) {
  return Prefab(TwoDigits("Fish", number), [number](GameObject& o) {
    auto& e = o.engine();
    auto& sprite = AddSprite(o, FishArt(number, 0), kBookFishSize, order::kEnemies);
    if (number == kOctopus) {
      // the octopus changes its own pictures as it jets
      o.AddComponent<game::PersonalityMove>();
    } else {
      // The first frame reuses the picture the sprite already holds; only the second is looked up.
      o.AddComponent<Animator>().AddState("Swim", {sprite.picture, e.assets().Svg(FishArt(number, 1))}, kSwimFps);
    }
    // touched to open its card
    layer::Touch(Collider2D::Box(o, kBookFishCollider));
  });
}

}  // namespace

// Any frame other than 0 gives the second picture, and the octopus ignores the frame.
std::string FishArt(int number, int frame) {
  if (number == kOctopus) return "octopus_1";
  return TwoDigits("fish_", number, frame == 0 ? "_a" : "_b");
}

std::string CardArt(int number) { return TwoDigits("card_", number); }

void RegisterFishResources(Engine& engine) {
  auto& res = ResourcesOf(engine);
  // The engine is held by reference, so it must outlive this loader.
  res.SetPictureLoader([&engine](std::string_view path) -> Picture {
    if (int n = NumberAfter(path, "Collect/Fish"); n > 0) return engine.assets().Svg(CardArt(n));
    constexpr std::string_view jet = "Anime/Fish34/Fish34_";
    // The length test comes first, so back() is the one character after the prefix: a path ending
    // in "Fish34_3" gives "octopus_3".
    if (path.size() == jet.size() + 1 && path.substr(0, jet.size()) == jet && path.back() >= '1' && path.back() <= '4')
      return engine.assets().Svg(std::string("octopus_") + path.back());
    return nullptr;
  });
  res.SetPrefabLoader([](std::string_view path) -> Prefab {
    if (int n = NumberAfter(path, "MoveFish/Fish"); n > 0) return BookFigure(n);
    return Prefab();
  });
}

}  // namespace content
