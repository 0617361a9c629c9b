#pragma once
// Shows the judge pop-up for a scoring hit.
#include <vector>

#include "core/singleton.h"

#include "platform/assets.h"
#include "platform/prefab.h"

namespace game {

class DecisionManager : public SingletonBehaviour<DecisionManager> {
  QB_BEHAVIOUR(DecisionManager)
 public:
  platform::Prefab PopUpObject;  // the judge pop-up's template
  std::vector<platform::Picture> JugeSp;  // entry k - 1 is the picture of pop-up kind k

  void PopUp(platform::Vec3 position, int combo);
};

}  // namespace game
