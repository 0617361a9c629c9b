#pragma once
// Sends a camel across the horizon at each change of time of day: the two looks
// take turns, and a scene sends 51 at most.
#include <array>

#include "platform/behaviour.h"
#include "platform/prefab.h"

namespace game {

class CamelIns : public platform::Behaviour {
  QB_BEHAVIOUR(CamelIns)
 public:
  static constexpr int MAX_INDEX = 50;  // InsNum above this releases nothing

  // the two camel looks; each carries a CamelMove and an animator
  std::array<platform::Prefab, 2> CamelPrefab;
  platform::Ref<platform::GameObject> TopObj;
  int Kind = 0;
  int InsNum = 0;

  void Ins();
};

}  // namespace game
