#pragma once
// Moves its object a fixed distance per frame along its own heading. No object of the
// game carries it at present; it is kept for laser-style shots.
#include "core/singleton.h"

namespace game {

class LaserMove : public SingletonBehaviour<LaserMove> {
  QB_BEHAVIOUR(LaserMove)
 public:
  float SPEED = 0;  // world units per frame, not scaled by frame time

  void Update() override;
};

}  // namespace game
