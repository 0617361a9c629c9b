#pragma once
// Two companions of an enemy that make it fade in and out.
#include "platform/behaviour.h"
#include "platform/sprite.h"

namespace game {

class EnemyMove;

// Per-frame blinking with timed holds at both ends.
class EnemyStealth : public platform::Behaviour {
  QB_BEHAVIOUR(EnemyStealth)
 public:
  platform::Ref<class EnemyMove> EnemyMove;
  platform::Ref<platform::SpriteRenderer> EnemyRenderer;
  float Ach = 1;
  int State = 0;
  float AchValue = 0.0065f;
  float AchMinValue = 0;
  float AchMaxValue = 1;
  float Timer = 0;
  float StayMinTimer = 1;
  float StayMaxTimer = 0.25f;

  void Awake() override;
  void Update() override;
};

// Timed fades; a shot enemy becomes fully visible while it falls.
class Stealth : public platform::Behaviour {
  QB_BEHAVIOUR(Stealth)
 public:
  float Stealthinterval = 1;
  float Alphe = 1;  // the opacity being faded ("Alphe": alpha)
  platform::Ref<platform::SpriteRenderer> MainSprite;

  void Awake() override;
  void BulletHit();

 private:
  platform::Routine ColorChange(bool IsOn);
};

}  // namespace game
