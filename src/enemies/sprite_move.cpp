/*
 * Each frame of a running game covers part of the remaining gap to the target, so the glide slows
 * as it nears.
 */
#include "enemies/sprite_move.h"

#include "platform/time.h"

#include <cmath>

#include "core/define.h"
#include "core/game_manager.h"

namespace game {

void SpriteMove::Update() {
  if (!GameManager::Instance(engine())->NowGame) return;
  Pos = target;
  const platform::Vec3 goal = Pos->transform().position();
  auto& tf = transform();
  platform::Vec3 p = tf.position();
  // With EASING 2 and a 0.02 s frame the share is 0.04: a gap of 10 shrinks to 9.6.
  const float share = EASING * engine().time().deltaTime();
  p.x += (goal.x - p.x) * share;
  p.y += (goal.y - p.y) * share;
  tf.setPosition(p);
  const bool arrived = std::abs(goal.x - p.x) <= ArrivalThreshold && std::abs(goal.y - p.y) <= ArrivalThreshold;
  if (arrived && engine().sceneName() != Define::SCENE_GAME) engine().Destroy(gameObject());
}

}  // namespace game
