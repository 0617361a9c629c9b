#include "enemies/light_move.h"

#include "platform/time.h"

namespace game {

void LightMove::Update() {
  const float step = SPEED * engine().time().deltaTime();
  Angle += Up ? step : -step;
  // turned after the step, so a swing may pass its bound by one frame
  if (Angle > MaxRad) Up = false;
  if (Angle < MinRad) Up = true;
  for (auto& light : LightObj) {
    auto& tf = light->transform();
    platform::Vec3 r = tf.localEulerAngles();
    tf.setLocalEulerAngles({r.x, r.y, Angle});
  }
}

}  // namespace game
