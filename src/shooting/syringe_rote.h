#pragma once
// The barrel swing: the player never aims, the barrel sweeps between two angles on
// its own and a shot freezes it where it stands.
#include "platform/behaviour.h"

namespace game {

class SyringeRote : public platform::Behaviour {
  QB_BEHAVIOUR(SyringeRote)
 public:
  float SPEED = 0;  // degrees per second
  int MinRan = 0;   // lower bound, degrees
  int MaxRad = 0;   // upper bound, degrees
  float Rad = 0;    // current barrel angle, degrees
  bool Move = false;
  bool Up = false;  // starts falling: the first sweep goes towards the lower bound

  void Start() override;
  void Update() override;
};

}  // namespace game
