#pragma once
// Releases the single-player enemies in waves at a pace that rises with play time,
// now and then a rescue creature, and the bonus UFO on two timers of its own.
#include <array>
#include <deque>
#include <vector>

#include "core/singleton.h"

#include "platform/prefab.h"

namespace game {

class EnemyIns : public SingletonBehaviour<EnemyIns> {
  QB_BEHAVIOUR(EnemyIns)
 public:
  // starting wave interval by play mode number (Nomal, Hard, Special)
  static constexpr std::array<float, 3> START_INTERVAL{4.0f, 2.0f, 3.0f};
  // every SPEED_UP_PERIOD seconds of play the wave interval shrinks by INTERVAL_STEP, down to MIN_INTERVAL
  static constexpr float SPEED_UP_PERIOD = 30, INTERVAL_STEP = 0.5f, MIN_INTERVAL = 1;
  // the heights a wave's enemies are released at, at the edge of the play area
  static constexpr float MIN_HEIGHT = -1.5f, MAX_HEIGHT = 3.5f;

  bool InsFlg = false;
  float InsInterval = START_INTERVAL[0];
  std::vector<platform::Prefab> Insect;  // the regular fish: score when hit, cost a life when they get away
  platform::Prefab BounsChara;    // the bonus UFO on the wide arc ("Bouns": bonus)
  platform::Prefab BounsChara02;  // the small darting bonus saucer
  platform::Prefab Mash;          // the poison puffer: shooting it ends the game
  float BounsCharaWidth = 3;      // a bonus appears up to this far either side of the centre
  float BounsCharaMaxHight = 10;  // and up to this high ("Hight": high)
  std::deque<platform::Ref<platform::GameObject>> Food;  // the enemies released and still flying
  float TimeCounter = 10;
  float GameTime = 0;
  float BeforeInsPos = 0;
  bool RescueInsFlg = true;
  float RescueInsTime = 0;
  // the wave at the word "Go" holds no rescue creature: nobody has seen the field yet
  bool FirstWaveFlg = true;
  int BeforeKind = -1;
  int InsKind = -1;
  float Bo_TimeCounter = 0;
  float Bo_InsInterval = 0;
  float Bo_TimeCounter02 = 0;
  float Bo_InsInterval02 = 0;

  void Awake() override;
  void Update() override;

 private:
  void IntervalChange();
  void TimeCount();
  void ReleaseWave();
  void EnemyInstate();
  void ReleaseBonus();
  void ReleaseBonus02();
  // a scene without enemy templates is reported once, not at every attempt
  bool noInsectReported_ = false;
};

}  // namespace game
