#pragma once
// During the start countdown of a newcomer's first few games, a short line says what
// to do (by touch or by mouse and keys, as the player points), and at the first miss a
// label names the three circles as the lives. The games begun are counted in the saved
// records; after ShownGames of them neither is shown again.
#include "platform/behaviour.h"

namespace game {

class LifeControl;

class FirstGamesHint : public platform::Behaviour {
  QB_BEHAVIOUR(FirstGamesHint)
 public:
  platform::Ref<platform::GameObject> Line;  // the hint's lettering, hidden unless shown
  // the first of its lines as a touch screen's player reads it, and as a mouse and
  // keyboard's (one of the two is shown; none given: Line as it stands)
  platform::Ref<platform::GameObject> TouchWords, PointerWords;
  // the label by the lives, shown for LivesSeconds of play from the first miss
  platform::Ref<platform::GameObject> LivesLabel;
  platform::Ref<LifeControl> Lives;
  int ShownGames = 3;
  float FadeSeconds = 0.6f;  // it fades out once play begins
  float LivesSeconds = 4;

  void Start() override;
  void Update() override;

 private:
  bool firstGame_ = false;  // one of the first games
  bool showing_ = false;
  float fade_ = 1;
  bool livesShown_ = false;
  float livesLeft_ = 0;
};

}  // namespace game
