#pragma once
// The 30-second clock: a number and a draining gauge per second; at its end a finish
// picture fades in and play stops, without the game-over sequence.
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class TimerCountDown : public platform::Behaviour {
  QB_BEHAVIOUR(TimerCountDown)
 public:
  platform::Ref<platform::GameObject> Frame;  // the gauge
  platform::Ref<platform::GameObject> Timer;  // carries the number text
  platform::Ref<platform::GameObject> Fin;    // carries the finish picture
  platform::Ref<platform::UIImage> Main;      // the gauge's image
  float Fill = 1;
  platform::Ref<platform::UIText> TimeCount;
  int NowTime = 30;
  float Alpha = 0;
  bool Display = false;

  static constexpr int START_SECONDS = 30;
  static constexpr float CLOSE_WAIT = 1;

  void OnEnable() override;
  void Update() override;

 private:
  platform::Routine Close();
  platform::Ref<platform::UIImage> finImage_;
  bool closing_ = false;
  int shown_ = -1;
};

}  // namespace game
