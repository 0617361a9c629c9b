#pragma once
// Sends a camel across the horizon at each change of time of day.
// The walk itself comes with the camel walker; until then a call sends nothing.
#include "platform/engine.h"

namespace game {

class CamelIns : public platform::Behaviour {
  QB_BEHAVIOUR(CamelIns)
 public:
  void Ins() {}
};

}  // namespace game
