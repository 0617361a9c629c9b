#pragma once
// Swells its object when it touches a target of the "Enemy" or "Hart" tags. No object
// of the game carries either tag today; kept with LaserMove.
#include "platform/behaviour.h"
#include "platform/physics.h"

namespace game {

class LaserSizeUp : public platform::Behaviour {
  QB_BEHAVIOUR(LaserSizeUp)
 public:
  static constexpr const char* TAG_ENEMY = "Enemy";
  static constexpr const char* TAG_HART = "Hart";
  static constexpr float GROWN_SCALE = 3;

  void OnTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace game
