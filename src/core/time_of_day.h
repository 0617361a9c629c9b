#pragma once
// What shows the time of day of single play (the sky, effects/background_change.h),
// as the score sees it: every 5000 points the score moves it on to the next picture.
#include "platform/behaviour.h"

namespace game {

class TimeOfDayView : public platform::Behaviour {
 public:
  // the next time of day
  virtual void Change() = 0;
};

}  // namespace game
