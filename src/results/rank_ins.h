#pragma once
// Single play's rank marks: one, two or three by the score, brought in one after
// another when the result panel comes up. Each drops in large, shrinks into place
// while it fades in, then bursts and sounds "rank3".
#include <array>

#include "platform/behaviour.h"
#include "platform/particles.h"

namespace game {

class Point;

class RankIns : public platform::Behaviour {
  QB_BEHAVIOUR(RankIns)
 public:
  std::array<platform::Ref<platform::GameObject>, 3> Rank;  // the marks, first to third
  platform::Ref<Point> PointSc;  // the score the marks are given for
  std::array<platform::Ref<platform::ParticleSystem>, 3> RankPa;  // the burst of each mark
  int ShowNum = 0;
  float StartSize = 5;

  // the least score for one, two and three marks
  static constexpr std::array<int, 3> THRESHOLDS{5000, 10000, 15000};
  static constexpr float DROP = 50;        // reference units a mark starts below its place
  static constexpr float SETTLE_TIME = 0.35f;
  static constexpr float FADE_PACE = 3;    // opacity per second

  // how many marks a score earns
  static int MarksFor(int score);

  void OnEnable() override;

 private:
  platform::Routine Rankpush();
};

}  // namespace game
