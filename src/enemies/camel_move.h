#pragma once
// Walks one camel back and forth along the dunes, over the high point on every
// leg, until the game ends; then it plays its fall where it stands, for good.
#include <string>

#include "platform/animator.h"
#include "platform/behaviour.h"

namespace game {

class CamelMove : public platform::Behaviour {
  QB_BEHAVIOUR(CamelMove)
 public:
  enum class MoveState { Stop = 0, Right = 1, Left = 2 };
  // Every camel keeps the same pace, so camels that set off apart stay apart (at
  // paces of their own the quick ones caught up and walked on top of the slow).
  static constexpr float MOVETIME = 20;

  platform::Ref<platform::GameObject> TopObj;
  std::string DedAnimeName = "DedAnime";  // its fall when the game ends ("Ded": dead)
  float movetime = MOVETIME;  // one half-leg, seconds
  float Size = 1;       // x scale at Init, used when turning
  platform::Ref<platform::Animator> MyAnime;
  platform::Vec3 RightMax{8, -4, 1};  // local
  platform::Vec3 LeftMax{-8, -4, 1};  // local
  MoveState MState = MoveState::Stop;
  // A walk back to the right keeps to a lane of its own, this far (y, then depth) from
  // the walking line: nearer the viewer and drawn in front, so camels walking opposite
  // ways pass one before the other instead of through each other. A camel steps into
  // its lane at the start of a walk, in the first LANE_STEP seconds of the climb.
  platform::Vec2 ReturnLane{0, 0};
  static constexpr float LANE_STEP = 0.6f;

  void Init();
  // to the left end via the high point
  void Move();
  // to the right end via the high point
  void MoveBack();
  void Update() override;

 private:
  void Walk(MoveState to, platform::Vec3 end);
  float lineZ_ = 0;  // the walking line's depth, where the camel was made
};

}  // namespace game
