#pragma once
// A turret's touch area (tagged "ShotArea"); also usable as an on-screen button's action.
#include "platform/behaviour.h"

namespace game {

class LaserIns;

class ButtonPuss : public platform::Behaviour {
  QB_BEHAVIOUR(ButtonPuss)
 public:
  platform::Ref<LaserIns> LaserInsSc;  // the turret a press fires

  void OnButton();
};

}  // namespace game
