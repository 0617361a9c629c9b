#pragma once
// Flies an enemy across on a wavy line, makes it a target on entering the screen,
// plays its death when shot and turns an escape into a lost life.
#include <string>

#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/prefab.h"

namespace game {

struct FloatPair {
  float min = 0, max = 0;
};

class EnemyMove : public platform::Behaviour {
  QB_BEHAVIOUR(EnemyMove)
 public:
  static constexpr int POISON = 1;  // the value of Good that marks the poison enemy

  platform::Prefab MissText;
  std::string ThisTag;
  int Good = 0;  // its kind: POISON (1) marks the puffer
  // its number in the picture book (0: a creature the book does not hold)
  int BookNumber = 0;
  bool Hit = false;
  int CharaMove = 0;  // which way it flies: 0 to the left, anything else to the right
  platform::Picture SpImage = nullptr;
  platform::Prefab Pa;
  FloatPair SPEED{1, 2};
  FloatPair Length{1, 3};
  float Up = 0;
  float Speed = 0;
  float Rad = 0;
  platform::Ref<platform::Animator> Anime;
  bool IsHit = false;
  bool IsGameScene = true;
  // The poison enemy has touched the screen area but is not yet wholly in view: it
  // takes its target tag only once its picture is inside the view, so a drop already
  // on its way cannot meet it in the frame it shows at the edge.
  bool WaitsForView = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void Ded();

 private:
  // the enemy has left the screen: past its far edge, or fallen below it
  bool DesPosSelect() const;
  // its whole picture lies inside the view
  bool WhollyInView() const;
};

}  // namespace game
