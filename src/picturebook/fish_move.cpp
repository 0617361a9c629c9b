#include "picturebook/fish_move.h"

#include "platform/time.h"

#include <cmath>

namespace game {

namespace {
constexpr float kBobScale = 100;  // per frame on purpose, not scaled by the frame time
}

void FishMove::Start() {
  Rad = 0;
  TimeCounter = 0;
  Move = true;
}

void FishMove::Update() {
  if (!Move) return;
  const float dt = engine().time().deltaTime();
  TimeCounter += dt;
  // once started the phase advances every frame: the counter is never reset
  if (TimeCounter > Interval) Rad += Speed * dt;
  auto& tf = transform();
  tf.Translate({0, std::sin(Rad) / kBobScale, 0});
}

}  // namespace game
