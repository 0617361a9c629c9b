#include "shooting/button_puss.h"

#include "core/game_manager.h"
#include "shooting/laser_ins.h"

namespace game {

void ButtonPuss::OnButton() {
  if (GameManager::Instance(engine())->NowGame) LaserInsSc->CanShoot();
}

}  // namespace game
