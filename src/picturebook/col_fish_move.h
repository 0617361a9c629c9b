#pragma once
// One fish of the picture book: drifts across on a gentle bob, shows in colour
// when collected (a black silhouette otherwise) and, when collected, opens its
// large card on a touch.
#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class ColPanel;
class PersonalityMove;
class StartPanel;

class ColFishMove : public platform::Behaviour {
  QB_BEHAVIOUR(ColFishMove)
 public:
  static constexpr int OCTOPUS = 34;

  int CharacterNumber = 0;
  int InsPos = 0;  // 0 enters at the right and swims left; 1 enters at the left
  platform::Picture Syaku = nullptr;  // declared, not used
  float Speed = 0;
  float Rad = 0;
  float Up = 0;
  int Get = 0;  // the saved collection value; only 1 counts as collected
  bool Collected() const { return Get == COLLECTED; }
  static constexpr int COLLECTED = 1;
  bool Dis = false;  // the help card is up

  void Start() override;
  void Update() override;
  void OnTouchDown() override;

 private:
  // the card's parts on "FishPanel", found once
  platform::Ref<platform::UIImage> cardImage_;
  platform::Ref<ColPanel> card_;
  platform::Ref<StartPanel> help_;
  platform::Ref<PersonalityMove> octopus_;  // number 34 swims by its own steps
};

}  // namespace game
