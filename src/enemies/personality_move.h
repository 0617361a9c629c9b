#pragma once
// The octopus's own way of swimming (creature number 34): a jet up and forward
// while its picture runs through the jet frames, then a slow sink. On any other
// enemy the behaviour removes itself.
#include <string>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/resources.h"
#include "platform/sprite.h"

namespace game {

class EnemyMove;

class PersonalityMove : public platform::Behaviour {
  QB_BEHAVIOUR(PersonalityMove)
 public:
  static constexpr int OCTOPUS = 34;

  int Number = 0;  // parsed from the object's name: "Fish34" gives 34
  float Timer = 0;
  float Interval = 0;
  int InsPos = 0;  // 0 heading left, 1 heading right; larger values do not move
  bool One = false;

  void Start() override;
  void Update() override;
  // one frame of octopus movement
  void OctopusMove();
  // The picture book swims it (its fish mover calls OctopusMove) from the side it
  // entered: the book's builder says so before the first frame.
  void SwimInBook(int insPos) {
    drivenByBook_ = true;
    InsPos = insPos;
  }

 private:
  // The jet frames as a timed sequence on game time. It runs in the frame step
  // rather than as a routine: it starts every two seconds, and a routine would cost
  // an allocation each time.
  void OctpusSpriteChange();
  void AdvanceSpriteChange(float dt);
  int changeStep_ = -1;  // -1: not running; else the frames shown so far
  float changeTime_ = 0;
  bool drivenByBook_ = false;  // the picture book's fish mover calls OctopusMove
  void Show(platform::Picture p);
  // the four pictures, looked up once
  platform::Picture frames_[4] = {};
  platform::Ref<platform::SpriteRenderer> sprite_;
  platform::Ref<EnemyMove> enemy_;  // set when it flies as an enemy
};

// The number in a creature's name: "Fish07(Clone)" gives 7. Throws when what is
// left after removing "(Clone)" and "Fish" is not a whole number.
int CreatureNumber(const std::string& objectName);

}  // namespace game
