#pragma once
// Sends the picture book's fish across, two at a time: a random number each, from
// a random side.
#include <vector>

#include "picturebook/col_fish_move.h"
#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/prefab.h"

namespace game {

class ColFishIns : public platform::Behaviour {
  QB_BEHAVIOUR(ColFishIns)
 public:
  static constexpr int FISH_COUNT = 50;  // 1..49 and 99 (drawn as index 0)

  float TimeInterval = 0;  // seconds between pairs
  float TimeCounter = 0;
  int Length = 0;
  // The keyboard's focus mark each fish carries, hidden (a MenuFocus shows it on the
  // focused one): its picture and size in world units; none, no mark.
  platform::Picture FocusRing = nullptr;
  platform::Vec2 FocusRingSize{};

  void Start() override;
  void Update() override;
  // the fish swimming now, in the order they came (a fish gone reads empty)
  const std::vector<platform::Ref<ColFishMove>>& Swimming() const { return swimming_; }

 private:
  void Spawn();
  std::vector<platform::Ref<ColFishMove>> swimming_;
  // "MoveFish/Fish01".. by index, index 0 being "MoveFish/Fish99"; looked up once
  platform::Prefab figures_[FISH_COUNT];
};

// The resource path of a fish figure or card: "MoveFish/Fish07", "Collect/Fish99".
std::string FishPath(const char* folder, int number);

}  // namespace game
