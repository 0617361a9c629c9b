#pragma once
// Background fish schools: BackFishIns keeps one school crossing the screen,
// BackFishMove swims its leader across and lets the followers jostle behind.
#include "platform/behaviour.h"
#include "platform/prefab.h"

namespace game {

class BackFishMove;

class BackFishIns : public platform::Behaviour {
  QB_BEHAVIOUR(BackFishIns)
 public:
  platform::Prefab BackFish;  // one school: a leader with its followers as children
  bool Game = false;          // in a game scene schools come only while a game is in progress
  platform::Ref<platform::GameObject> InsObj;

  void Start() override { InsObj.Reset(); }
  void Update() override;
};

class BackFishMove : public platform::Behaviour {
  QB_BEHAVIOUR(BackFishMove)
 public:
  int InsPos = 0;    // 0 swims left, 1 swims right
  bool Top = false;  // this fish leads the school
  float Up = 0;
  float Rad = 0;
  float Speed = 0;
  float TimeCounter = 0;
  float Interval = 0;

  void Start() override;
  void Update() override;

 private:
  void Lead(float dt);
  void Follow(float dt);
};

}  // namespace game
