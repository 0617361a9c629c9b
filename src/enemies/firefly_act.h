#pragma once
// A creature of the dunes that glows at night: while the time of day is night it
// dims and brightens in turns, its halo shrinking and growing with it. Any other
// time of day it sits plain, opaque and without a halo.
#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/sprite.h"

namespace game {

class FireflyAct : public platform::Behaviour {
  QB_BEHAVIOUR(FireflyAct)
 public:
  static constexpr int NIGHT = 3;

  float SPEED = 1;  // fade rate, per second
  platform::Ref<platform::GameObject> LightObj;  // the halo, a child with its own sprite
  platform::Ref<platform::SpriteRenderer> LightSp;
  platform::Ref<platform::SpriteRenderer> MySp;
  platform::Ref<platform::Collider2D> MyCollider;
  float MaxSize = 7;  // halo growth per second, scale units
  bool IsShining = false;

  void Start() override;
  void Update() override;

 private:
  platform::Routine FadeOut();
  platform::Routine FadeIn();
};

}  // namespace game
