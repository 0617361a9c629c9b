#pragma once
// A fish that bobs up and down where it floats; a touch stops it, the next one
// lets it go on from the same phase.
#include "platform/behaviour.h"

namespace game {

class FishMove : public platform::Behaviour {
  QB_BEHAVIOUR(FishMove)
 public:
  float Speed = 0;     // radians per second
  float Interval = 0;  // seconds before the bob starts
  float Rad = 0;
  float TimeCounter = 0;
  bool Move = false;

  void Start() override;
  void Update() override;
  void OnTouchDown() override { Move = !Move; }
};

}  // namespace game
