#pragma once
// Glides after a target, closing a share of the distance each second. Outside the
// single-player scene it is removed once it has arrived.
#include "platform/behaviour.h"

namespace game {

class SpriteMove : public platform::Behaviour {
  QB_BEHAVIOUR(SpriteMove)
 public:
  platform::Ref<platform::GameObject> target;
  float EASING = 2;
  float ArrivalThreshold = 0.5f;
  platform::Ref<platform::GameObject> Pos;  // the target being followed

  void Update() override;
};

}  // namespace game
