#pragma once
// Drifting and spinning decorations: ItemMove carries an item sideways across the
// view while a game is in progress and removes it once it has left; ItemRote
// turns its object a fixed angle every frame.
#include "platform/behaviour.h"
#include "platform/sprite.h"

namespace game {

class ItemMove : public platform::Behaviour {
  QB_BEHAVIOUR(ItemMove)
 public:
  platform::Ref<platform::SpriteRenderer> MainSprite;
  float Speed = 0;  // units per second; negative moves left

  void Start() override;
  void Update() override;

 private:
  platform::Ref<platform::GameObject> camera_;  // "Main Camera", found once
};

class ItemRote : public platform::Behaviour {
  QB_BEHAVIOUR(ItemRote)
 public:
  float Rote = 0;  // degrees per frame, not scaled by the frame time

  void Update() override { transform().RotateZ(Rote); }
};

}  // namespace game
