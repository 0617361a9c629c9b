#pragma once
// Fades the background to the next time of day.
// The fade itself comes with the time-of-day backgrounds; until then a call changes nothing.
#include "platform/engine.h"

namespace game {

class BackGroundSpChange : public platform::Behaviour {
  QB_BEHAVIOUR(BackGroundSpChange)
 public:
  void Change() {}
};

}  // namespace game
