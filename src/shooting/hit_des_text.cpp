/*
 * Update grows the sprite until Size reaches FULL_SIZE, then hands over to the Fade routine, which
 * destroys the object.
 */
#include "shooting/hit_des_text.h"

#include "platform/sprite.h"
#include "platform/time.h"

namespace game {

void HitDesText::Start() {
  TimeCounter = 0;
  Size = 0;
  transform().setLocalScale({0, 0, 1});
  SpRen = gameObject().GetComponentRef<platform::SpriteRenderer>();
}

void HitDesText::Update() {
  if (FadeOut) return;
  float dt = engine().time().deltaTime();
  TimeCounter += dt;
  if (Size < FULL_SIZE) {
    Size += UpSizeSpeed * dt;
    transform().setLocalScale({Size, Size, 1});
  } else {
    // Set before the routine starts, so later updates return early and Fade starts only once.
    FadeOut = true;
    StartRoutine("Fade", Fade());
  }
}

platform::Routine HitDesText::Fade() {
  co_await platform::Seconds{HOLD_TIME};
  while (Alpha >= 0) {
    // Starting from 1, the fade takes about one second.
    Alpha -= engine().time().deltaTime();
    SpRen->color = platform::Color::White(Alpha);
    co_await platform::NextFrame{};
  }
  engine().Destroy(gameObject());
}

}  // namespace game
