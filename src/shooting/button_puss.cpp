/*
 * Hands a press to the turret's CanShoot, but only while NowGame is set.
 */
#include "shooting/button_puss.h"

#include "core/game_manager.h"
#include "shooting/laser_ins.h"

namespace game {

void ButtonPuss::OnButton() {
  if (GameManager::Instance(engine())->NowGame) platform::Require(LaserInsSc, "the touch area's LaserInsSc").CanShoot();
}

}  // namespace game
