#pragma once
// During the start countdown of a newcomer's first few games, a short line says what
// to do. The games begun are counted in the saved records; after ShownGames of them
// the line is not shown again.
#include "platform/behaviour.h"

namespace game {

class FirstGamesHint : public platform::Behaviour {
  QB_BEHAVIOUR(FirstGamesHint)
 public:
  platform::Ref<platform::GameObject> Line;  // the hint's lettering, hidden unless shown
  int ShownGames = 3;
  float FadeSeconds = 0.6f;  // it fades out once play begins

  void Start() override;
  void Update() override;

 private:
  bool showing_ = false;
  float fade_ = 1;
};

}  // namespace game
