#pragma once
// Shows its object only in one play mode (the moving base's markers belong to Special).
#include "core/game_manager.h"

namespace game {

class ShowInMode : public platform::Behaviour {
  QB_BEHAVIOUR(ShowInMode)
 public:
  Mode Only = Mode::Special;
  void Start() override { gameObject().SetActive(GameManager::Instance(engine())->PlayMode == Only); }
};

}  // namespace game
