#pragma once
// The moving base of the Special mode: every 13 s of play the turret glides sideways
// to the next marker; the wheels turn with the speed of the glide.
#include <vector>

#include "platform/animator.h"
#include "platform/behaviour.h"

namespace game {

class BatteryMove : public platform::Behaviour {
  QB_BEHAVIOUR(BatteryMove)
 public:
  std::vector<platform::Ref<platform::GameObject>> Pos = std::vector<platform::Ref<platform::GameObject>>(4);
  platform::Ref<platform::GameObject> DodaiDef;  // base of the Nomal and Hard modes
  platform::Ref<platform::GameObject> DodaiSp;   // base of the Special mode
  platform::Ref<platform::Animator> Anime;
  bool MoveFlag = false;
  int PosNum = 0;
  float TimeCounter = 0;
  static constexpr float Interval = 3;   // rest between two moves
  static constexpr float MoveTime = 10;  // length of one move
  float TankPos = 0;  // the turret's x where its last move ended
  float SpeedSaport = 100;  // x distance per frame -> wheel animation speed

  void Start() override;
  void Update() override;
  void AnimeEnd();

 private:
  void MoveStart(int marker);
};

}  // namespace game
