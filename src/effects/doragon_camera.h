#pragma once
// Slides its object to the left at the start of a scene, hiding a button while
// it moves.
#include "platform/assets.h"
#include "platform/behaviour.h"

namespace game {

class DoragonCamera : public platform::Behaviour {
  QB_BEHAVIOUR(DoragonCamera)
 public:
  platform::Ref<platform::GameObject> Counter;
  bool ModeChange = false;
  platform::Picture GSText = nullptr;  // not used
  platform::Ref<platform::GameObject> SSButton;
  int DoragonScore = 0;  // not used
  int Speed = 0;
  float Alpha = 0;  // set, never read
  bool First = false;  // set, never read

  void Start() override;
  void Update() override;
};

}  // namespace game
