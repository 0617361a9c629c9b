#pragma once
// The two-step start countdown; play begins when the second text has faded.
// Lives on the object named "Text_Start", where resume finds it.
#include <array>

#include "platform/behaviour.h"
#include "platform/sprite.h"

namespace game {

class StartCount : public platform::Behaviour {
  QB_BEHAVIOUR(StartCount)
 public:
  std::array<platform::Ref<platform::SpriteRenderer>, 2> Sprite;  // taken from StartText
  float FirstSize = 0;     // x scale at which a text stops growing
  float Speed = 0;         // scale per second
  float TimeInterval = 0;  // kept with the scene's settings; the opening wait is OPENING_WAIT
  float ColorSpeed = 0;    // opacity per second while a text fades
  bool IsPlay = true;      // false holds the countdown (pause)
  bool Fin = false;
  std::array<platform::Ref<platform::GameObject>, 2> StartText;
  std::array<float, 2> Alpha{1, 1};
  int Num = 0;

  static constexpr float OPENING_WAIT = 1;
  static constexpr float SECOND_TEXT_PACE = 1.5f;  // the second text grows and fades faster

  void Start() override;

 private:
  platform::Routine CountDown();
};

}  // namespace game
