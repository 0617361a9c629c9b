#pragma once
// Turns the touches that begin on a turret's touch area into shots, one per touch,
// so several players can fire in the same frame. Starts the game music.
#include "platform/behaviour.h"

namespace game {

class TouchManager : public platform::Behaviour {
  QB_BEHAVIOUR(TouchManager)
 public:
  void Start() override;
  void Update() override;

 private:
  // Where the advertising front will be asked to show or hide a banner. There is no
  // ad front yet; this stays a no-op until it comes.
  void ShowBanner(int place, bool shown);
};

}  // namespace game
