#pragma once
// Releases the enemies of the versus scenes: one or two at a fixed interval, any
// kind, from either side, and nothing else (no speed-up, no rescue creature, no
// bonus UFO). The clones are its children.
#include <vector>

#include "platform/behaviour.h"
#include "platform/prefab.h"

namespace game {

class EnemyInsVs : public platform::Behaviour {
  QB_BEHAVIOUR(EnemyInsVs)
 public:
  std::vector<platform::Prefab> Insect;  // the enemy kinds, each with an EnemyMove
  float TimeInterval = 2;                // seconds between two waves
  float TimeCounter = 0;                 // seconds since the last wave

  // where a spawn stands: at the edge it flies in from, at a height of the middle band
  static constexpr float SIDE_X = 10;
  static constexpr float MIN_HEIGHT = -2, MAX_HEIGHT = 2;
  static constexpr float DEPTH = 5;

  void Awake() override;
  void Update() override;

 private:
  void ReleaseWave();
  void InsChara();
  bool noInsectReported_ = false;
};

}  // namespace game
