/*
 * While NowGame holds, each update turns the z angle into a unit direction and moves SPEED along
 * it.
 */
#include "shooting/laser_move.h"

#include <cmath>

#include "core/game_manager.h"


namespace game {

void LaserMove::Update() {
  if (!GameManager::Instance(engine())->NowGame) return;
  float a = transform().eulerAngles().z * platform::kDegToRad;
  transform().Translate(platform::Vec3{std::cos(a), std::sin(a), 0} * SPEED);
}

}  // namespace game
