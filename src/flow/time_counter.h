#pragma once
// The game clock: whole seconds left in two digit pictures; at 0 the game ends
// through the game-over sequence.
#include <vector>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class GameOverText;

class TimeCounter : public platform::Behaviour {
  QB_BEHAVIOUR(TimeCounter)
 public:
  platform::Ref<GameOverText> Ent;
  std::vector<platform::Ref<platform::UIImage>> CountObj;  // 0: ones digit, 1: tens digit
  std::vector<platform::Picture> NumberSp;                 // digits 0 to 9
  platform::Ref<platform::GameObject> FirstNum;            // the ones digit, centred when alone
  float Timer = 3;                                         // seconds left
  bool IsDis = false;

  static constexpr int ONES = 0;
  static constexpr int TENS = 1;

  void Start() override;
  void Update() override;
};

}  // namespace game
