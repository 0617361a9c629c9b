#include "shooting/syringe_rote.h"

#include "platform/time.h"

#include "core/game_manager.h"

namespace game {

void SyringeRote::Start() { Move = true; }

void SyringeRote::Update() {
  if (!GameManager::Instance(engine())->NowGame || !Move) return;
  float step = SPEED * engine().time().deltaTime();
  Rad = Up ? Rad + step : Rad - step;
  // The bound is not clamped: the barrel may overshoot by one step and turns on the
  // next frame. The lower bound turns on equality, the upper one only beyond it.
  if (Rad > MaxRad) {
    Up = false;
  } else if (Rad <= MinRan) {
    Up = true;
  }
  transform().setEulerAngles({0, 0, Rad});
}

}  // namespace game
