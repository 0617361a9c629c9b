#pragma once
// Lets a keyboard or a game controller fire a turret: a key press, or the south
// button of the player's controller, acts as a touch on its touch area.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/input.h"
#include "shooting/button_puss.h"

namespace game {

class FireKey : public platform::Behaviour {
  QB_BEHAVIOUR(FireKey)
 public:
  std::vector<std::string> Keys;
  platform::Ref<ButtonPuss> Area;
  int Player = 0;  // whose controller fires it
  void Update() override {
    auto& in = engine().input();
    if (in.ControllerButtonDown(Player, platform::ControllerButton::South)) {
      Area->OnButton();
      return;
    }
    for (auto& k : Keys)
      if (in.GetKeyDown(k.c_str())) {
        Area->OnButton();
        return;
      }
  }
};

}  // namespace game
