#pragma once
// The result panel's numbers: the game's score and the mode's best, both counting
// up, and the time played.
#include <array>
#include <string>

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class Point;
class Tank_TimeCount;

// Shared by both count-ups: the least time between two steps.
inline constexpr float kCountUpInterval = 1.0f / 30.0f;

// One step of a count-up display; true once it has landed on the target.
bool CountUpStep(int& shown, int target, float& counter, float dt);

class ScoreText : public platform::Behaviour {
  QB_BEHAVIOUR(ScoreText)
 public:
  static constexpr float Interval = kCountUpInterval;
  platform::Ref<platform::GameObject> NewRecord;
  platform::Ref<Point> PointSc;  // the score shown
  platform::Ref<platform::UIText> ScoreDis;
  int HSDate = 0;
  int Number = 0;
  bool Finish = false;
  int BeforNumber = 0;  // the number the count-up starts from ("Befor": before)
  float TImeCounter = 0;  // the count-up's clock, seconds

  void OnEnable() override;
  void Start() override;
  void Update() override;
};

class BestScore : public platform::Behaviour {
  QB_BEHAVIOUR(BestScore)
 public:
  static constexpr float Interval = kCountUpInterval;
  platform::Ref<platform::UIText> BestScoreText;
  int Number = 0;
  int BeforNumber = 0;  // the number the count-up starts from ("Befor": before)
  float TImeCounter = 0;  // the count-up's clock, seconds
  bool ScoreUpFlg = true;

  void Start() override;
  void Update() override;

 private:
  std::string key_;  // the mode's best-score key, made once
};

class DisTime : public platform::Behaviour {
  QB_BEHAVIOUR(DisTime)
 public:
  platform::Ref<Tank_TimeCount> TmSc;  // the game's elapsed play time
  std::array<platform::Ref<platform::UIText>, 4> Tx;  // ones of seconds first
  int Number = 0;

  void OnEnable() override;
};

}  // namespace game
