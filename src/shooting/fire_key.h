#pragma once
// Lets a keyboard fire a turret: a key press acts as a touch on its touch area.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "shooting/button_puss.h"

namespace game {

class FireKey : public platform::Behaviour {
  QB_BEHAVIOUR(FireKey)
 public:
  std::vector<std::string> Keys;
  platform::Ref<ButtonPuss> Area;
  void Update() override {
    auto& in = engine().input();
    for (auto& k : Keys)
      if (in.GetKeyDown(k.c_str())) {
        Area->OnButton();
        return;
      }
  }
};

}  // namespace game
