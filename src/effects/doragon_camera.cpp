#include "effects/doragon_camera.h"

#include "platform/time.h"

#include "core/game_manager.h"

namespace game {

namespace {
constexpr int kSlideSpeed = 8;       // units per second
constexpr float kArrivalX = 0.5f;
}  // namespace

void DoragonCamera::Start() {
  if (Counter) Counter->SetActive(false);
  Speed = kSlideSpeed;
  Alpha = 0;
  // Set here, so the arrival step below stays asleep unless a scene clears it.
  ModeChange = true;
  First = true;
}

void DoragonCamera::Update() {
  auto& tf = transform();
  if (tf.position().x > kArrivalX) {
    // not clamped: the slide may end a little left of the arrival point
    tf.Translate({-Speed * engine().time().deltaTime(), 0, 0});
    if (SSButton) SSButton->SetActive(false);
    return;
  }
  if (!ModeChange) {
    if (SSButton) SSButton->SetActive(true);
    GameManager::Instance(engine())->NowGame = true;
    ModeChange = true;
  }
}

}  // namespace game
