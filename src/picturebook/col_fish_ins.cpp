/*
 * Fills the picture book's background with swimming fish. Start loads the figures once; Update
 * counts time and spawns a pair whenever the interval has passed. Spawn draws a figure, a side and
 * a height, then hands the side to the movement component and keeps a reference to it in
 * swimming_.
 */
#include "picturebook/col_fish_ins.h"

#include <algorithm>
#include <cstdio>

#include "enemies/personality_move.h"
#include "menus/menu_focus.h"
#include "picturebook/col_fish_move.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/time.h"

namespace game {

namespace {
constexpr int kFishPerSpawn = 2;
constexpr int kLastFish = 99;  // index 0 of the draw
constexpr float kEdge = 10;
constexpr float kMaxHeight = 4;
constexpr float kDepth = 5;
constexpr float kTurnedAround = 180;  // about the vertical axis, for a fish entering at the left
constexpr int kFromRight = 0, kFromLeft = 1;
}  // namespace

// The number is padded to two digits: "MoveFish" and 7 give "MoveFish/Fish07".
std::string FishPath(const char* folder, int number) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s/Fish%02d", folder, number);
  return buf;
}

void ColFishIns::Start() {
  // Starts full, so the first frame with any time in it spawns a pair without waiting.
  TimeCounter = TimeInterval;
  Length = FISH_COUNT;
  auto& res = platform::ResourcesOf(engine());
  // Slot 0 holds fish 99; every other slot holds the fish of its own number.
  for (int i = 0; i < FISH_COUNT; ++i) figures_[i] = res.LoadPrefab(FishPath("MoveFish", i == 0 ? kLastFish : i));
}

void ColFishIns::Update() {
  TimeCounter += engine().time().deltaTime();
  if (TimeCounter > TimeInterval) {
    // each fish on its own: a broken figure costs that one fish only
    for (int i = 0; i < kFishPerSpawn; ++i) engine().Guard(className(), "Spawn", [&] { Spawn(); });
    TimeCounter = 0;
  }
}

void ColFishIns::Spawn() {
  auto& rnd = engine().random();
  const int index = rnd.Range(0, Length - 1);
  const int side = rnd.Range(kFromRight, kFromLeft);
  const float y = rnd.Range(-kMaxHeight, kMaxHeight);
  // From the left a fish starts at x -10 and is turned by 180 degrees; from the right it starts at
  // x 10, unturned.
  const platform::Vec3 at{side == kFromLeft ? -kEdge : kEdge, y, kDepth};
  const platform::Vec3 turn{0, side == kFromLeft ? kTurnedAround : 0, 0};
  const platform::Prefab& figure = figures_[index < FISH_COUNT ? index : 0];
  // Thrown before anything is created, so a missing figure leaves no half-made fish behind.
  if (!figure) throw std::runtime_error("no fish figure at " + FishPath("MoveFish", index == 0 ? kLastFish : index));
  auto& fish = engine().Instantiate(figure, at, turn);
  auto& move = fish.AddComponent<ColFishMove>();
  move.InsPos = side;
  // the fish that went are let go as new ones come
  swimming_.erase(std::remove_if(swimming_.begin(), swimming_.end(), [](const auto& f) { return !f; }), swimming_.end());
  swimming_.emplace_back(move);
  if (FocusRing) {
    auto& mark = engine().CreateObject(MenuFocus::FOCUS_MARK, &fish);
    auto* body = fish.GetComponent<platform::SpriteRenderer>();
    // One order above the body, so the ring is drawn over its own fish; it stays hidden for now.
    mark.AddComponent<platform::SpriteRenderer>(FocusRing, FocusRingSize, body ? body->sortingOrder + 1 : 0);
    mark.SetActive(false);
  }
  if (auto* octopus = fish.GetComponent<PersonalityMove>()) octopus->SwimInBook(side);
}

}  // namespace game
