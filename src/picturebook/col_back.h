#pragma once
// The picture book's back control: returns to the scene it came from.
#include <string>

#include "platform/behaviour.h"

namespace game {

class ColBack : public platform::Behaviour {
  QB_BEHAVIOUR(ColBack)
 public:
  static constexpr float FADE_INTERVAL = 0.5f;

  std::string Stage;  // the scene to return to

  void BackStage();
};

}  // namespace game
