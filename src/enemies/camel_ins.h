#pragma once
// Sends a camel across the horizon at each change of time of day: the two looks
// take turns, and a scene sends 51 at most. A camel sets off only once the others
// are clear of where it starts; until then it waits its turn.
#include <array>
#include <vector>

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
  // how far (world units) every other camel must be from the start before the next
  // sets off: they all keep one pace, so they stay at least this far apart
  float Spacing = 2.4f;

  void Ins();
  void Update() override;
  // camels asked for that have not set off yet
  int waiting() const { return waiting_; }

 private:
  bool StartIsClear() const;
  void Release();
  int waiting_ = 0;
  std::vector<platform::Ref<platform::GameObject>> released_;
  float startX_ = 0;  // where the first one set off (the template's place)
};

}  // namespace game
