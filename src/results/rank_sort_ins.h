#pragma once
// The versus result's ranking: the players' frames trade places so that the best
// score stands first, and once the best frame has counted up the winner is crowned,
// gold for a single winner, silver for each player who shares the top.
#include <array>
#include <vector>

#include "platform/behaviour.h"

namespace game {

class VSResultText;

class RankSortIns : public platform::Behaviour {
  QB_BEHAVIOUR(RankSortIns)
 public:
  static constexpr int MAX_FRAMES = 4;

  std::vector<platform::Ref<platform::GameObject>> Frame = std::vector<platform::Ref<platform::GameObject>>(4);
  platform::Ref<platform::GameObject> Gold;
  std::vector<platform::Ref<platform::GameObject>> Silber = std::vector<platform::Ref<platform::GameObject>>(4);
  std::vector<platform::Ref<platform::GameObject>> Other = std::vector<platform::Ref<platform::GameObject>>(5);
  int Length = 0;
  std::array<int, MAX_FRAMES> Score{};
  int RepeatNum = 0;
  std::array<platform::Vec3, MAX_FRAMES> FramePos{};

  // Switched on after the frames (a later sibling, or with the frames' Number taken):
  // the scores are read here.
  void OnEnable() override;
  void Update() override;

 private:
  int Frames();  // Length held to what the frames can take
  platform::Ref<VSResultText> best_;  // the first frame's count, found at the sort
  bool crowned_ = false;
  bool lengthReported_ = false, silberReported_ = false;
};

}  // namespace game
