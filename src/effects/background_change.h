#pragma once
// The background of single play shows the time of day. BackGroundSpChange fades
// to the next picture when the score asks for it; BackGroundChange picks one of
// two pictures by the screen layout.
#include <vector>

#include "core/time_of_day.h"
#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/sprite.h"

namespace game {

class BackGroundSpChange : public TimeOfDayView {
  QB_BEHAVIOUR(BackGroundSpChange)
 public:
  // drawn over the main background: it carries the outgoing picture during a fade
  platform::Ref<platform::SpriteRenderer> DammyBg;  // "Dammy": dummy
  // the backgrounds in time-of-day order (at least one)
  std::vector<platform::Picture> bgSp;
  platform::Ref<platform::SpriteRenderer> MainSp;
  int Num = 0;
  bool IsChange = false;
  bool WaitFlg = false;

  void Start() override;
  // next picture with a fade; a call during a fade leaves one change pending
  void Change() override;

 private:
  platform::Routine Fade();
};

class BackGroundChange : public platform::Behaviour {
  QB_BEHAVIOUR(BackGroundChange)
 public:
  platform::Picture Side = nullptr;
  platform::Picture Top = nullptr;
  platform::Ref<platform::SpriteRenderer> MainSprite;

  void Update() override;
};

}  // namespace game
