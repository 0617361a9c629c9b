/*
 * Makes a sprite shrink from a swollen start, rise and fade, then destroys its object. Start sets
 * the size and the tween, Update moves and fades it, and both end by holding its top under
 * Ceiling.
 */
#include <cmath>

#include "platform/easing.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "shooting/pop_up_object.h"

namespace game {

void PopUpObject::Start() {
  MySprite = gameObject().GetComponentRef<platform::SpriteRenderer>();
  Size = transform().localScale();
  transform().setLocalScale(Size * SWELL);
  // only x and y shrink back; z keeps the swell, which nothing flat can see
  engine().tweens().Scale(gameObject(), {Size.x, Size.y}, SWELL_TIME, platform::Ease::InExpo);
  KeepUnderCeiling();
}

void PopUpObject::KeepUnderCeiling() {
  const float half = MySprite ? MySprite->size.y * std::abs(transform().lossyScale().y) / 2 : 0;
  platform::Vec3 p = transform().position();
  if (p.y + half <= Ceiling) return;
  // With Ceiling 4 and half 0.5, a centre at 3.8 goes to 3.5.
  p.y = Ceiling - half;
  transform().setPosition(p);
}

void PopUpObject::Update() {
  float dt = engine().time().deltaTime();
  platform::Color c = MySprite->color;
  c.a -= FADE_PER_SECOND * dt;
  MySprite->color = c;
  if (c.a <= 0) engine().Destroy(gameObject());
  transform().Translate({0, RISE_PER_SECOND * dt, 0});
  KeepUnderCeiling();
}

}  // namespace game
