#pragma once
// Removes its object a set time after counting starts (hit effects, bursts).
#include "platform/behaviour.h"

namespace game {

class LimitDelete : public platform::Behaviour {
  QB_BEHAVIOUR(LimitDelete)
 public:
  bool IsCount = false;
  float TimeLimit = 0;
  float TimeCounter = 0;

  void LimitStart(float limit) {
    IsCount = true;
    TimeLimit = limit;
  }
  void Update() override;
};

}  // namespace game
