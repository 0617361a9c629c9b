#pragma once
// The three life crosses of single play; ends the game on the third miss or a shot poison enemy.
#include <array>

#include "core/game_end.h"
#include "core/game_manager.h"
#include "core/singleton.h"


namespace game {

class LifeControl : public SingletonBehaviour<LifeControl> {
  QB_BEHAVIOUR(LifeControl)
 public:
  std::array<platform::Ref<platform::GameObject>, 3> Cross;
  platform::Ref<platform::GameObject> EndText;
  int Num = 0;
  platform::Ref<GameEnd> Ent;  // the game-over line on EndText

  void Awake() override;
  void Update() override;
  void CrossIns();
  void Ded_Poizun();
  void EndIns();

 private:
  // ends the game through Ent and records why in the game state
  void EndGame(End why);
  void ReportNoEnd();
  bool endMissing_ = false;  // a scene-data slip: said at the start and at each end it cannot make
};

}  // namespace game
