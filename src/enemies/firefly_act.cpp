#include "enemies/firefly_act.h"

#include "platform/time.h"

#include "core/game_manager.h"

namespace game {

namespace {
constexpr float kColliderFrom = 0.2f;  // below this opacity it cannot be touched
constexpr float kHaloShare = 0.5f;     // the halo fades at half the creature's rate
constexpr float kRest = 1;             // seconds dark, and seconds bright, between fades
}  // namespace

void FireflyAct::Start() {
  // on the halo itself, or on a child of it (drawn at full size, so it stays sharp
  // at the halo's largest scale)
  LightSp = LightObj->GetComponentInChildren<platform::SpriteRenderer>();
  MySp = gameObject().GetComponent<platform::SpriteRenderer>();
  MyCollider = gameObject().GetComponent<platform::Collider2D>();
  LightObj->SetActive(false);
}

void FireflyAct::Update() {
  const bool night = GameManager::Instance(engine())->TimeZone == NIGHT;
  if (night && !IsShining) {
    StartRoutine("FadeOut", FadeOut());
    LightObj->SetActive(true);
    IsShining = true;
    MyCollider->setEnabled(false);
  } else if (!night && IsShining) {
    // a fade cut short snaps back to plain daylight
    StopAllRoutines();
    MySp->color = platform::Color::White();
    MyCollider->setEnabled(true);
    LightObj->SetActive(false);
    IsShining = false;
  }
}

platform::Routine FireflyAct::FadeOut() {
  float opacity = 1;
  platform::Color halo = LightSp->color;
  auto& halor = LightObj->transform();
  while (opacity >= 0) {
    if (opacity < kColliderFrom) MyCollider->setEnabled(false);
    const float step = engine().time().deltaTime() * SPEED;
    opacity -= step;
    MySp->color = platform::Color::White(opacity);
    halo.a -= step * kHaloShare;
    LightSp->color = halo;
    halor.setLocalScale(halor.localScale() - platform::Vec3{MaxSize, MaxSize, 1} * step);
    co_await platform::NextFrame{};
  }
  co_await platform::Seconds{kRest};
  StartRoutine("FadeIn", FadeIn());
}

platform::Routine FireflyAct::FadeIn() {
  float opacity = 0;
  platform::Color halo = LightSp->color;
  halo.a = 0;
  auto& halor = LightObj->transform();
  halor.setLocalScale({0, 0, 0});
  while (opacity <= 1) {
    if (opacity > kColliderFrom) MyCollider->setEnabled(true);
    const float step = engine().time().deltaTime() * SPEED;
    opacity += step;
    MySp->color = platform::Color::White(opacity);
    halo.a += step * kHaloShare;
    LightSp->color = halo;
    halor.setLocalScale(halor.localScale() + platform::Vec3{MaxSize, MaxSize, 1} * step);
    co_await platform::NextFrame{};
  }
  co_await platform::Seconds{kRest};
  StartRoutine("FadeOut", FadeOut());
}

}  // namespace game
