#pragma once
// A score text that counts up to its value in about 15 frames instead of jumping.
#include <string>

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class NumberSprite : public platform::Behaviour {
  QB_BEHAVIOUR(NumberSprite)
 public:
  int Number = 0;                          // the value to reach
  platform::Ref<platform::UIText> DisText;  // the text on the same object
  int DisNumber = 0;                       // the value shown now
  int ten = 100;                           // distance to count, taken when the target was set

  static constexpr int COUNT_FRAMES = 15;  // one fifteenth of the distance per frame
  static constexpr int MAX_SHOWN = 999999; // six digits at most

  void Start() override;
  void Update() override;
  void ScoreChange(int Score);

 private:
  void Show();
  int shown_ = -1;  // what the text last got, so a steady value writes nothing
};

}  // namespace game
