#pragma once
// Lights that swing together between two angles, like lamps on a line in the wind.
#include <vector>

#include "platform/behaviour.h"

namespace game {

class LightMove : public platform::Behaviour {
  QB_BEHAVIOUR(LightMove)
 public:
  std::vector<platform::Ref<platform::GameObject>> LightObj;
  float MaxRad = 0;  // degrees
  float MinRad = 0;  // degrees
  float SPEED = 1;   // degrees per second
  float Angle = 0;
  bool Up = true;

  void Start() override { Angle = transform().localEulerAngles().z; }
  void Update() override;
};

}  // namespace game
