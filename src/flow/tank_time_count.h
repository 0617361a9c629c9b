#pragma once
// The elapsed play time, shown as minutes and seconds.
#include <array>

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class Tank_TimeCount : public platform::Behaviour {
  QB_BEHAVIOUR(Tank_TimeCount)
 public:
  std::array<platform::Ref<platform::UIText>, 4> MyText;  // ones of seconds first
  float TimeCount = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game
