#include "effects/poison_stop.h"

#include <algorithm>

#include "platform/sprite.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace game {

namespace {
constexpr float kPopSeconds = 0.16f;   // the word swells to its size in this time
constexpr float kPopFrom = 0.4f;       // and from this share of it
constexpr float kOvershoot = 1.15f;    // a little past its size on the way, then settles
constexpr float kTintIn = 0.12f;       // real seconds for the tint to come up
constexpr float kAfterSeconds = 0.9f;  // the word and the tint fade out after the freeze
constexpr float kRise = 0.8f;          // world units the word rises while it fades
constexpr int kTintLayer = -1;         // over the field, under the HUD
}  // namespace

void PoisonStop::Start() {
  auto& e = engine();
  // A clock already stopped (a pause) is not ours to start again.
  if (e.time().timeScale() > 0) {
    e.time().setTimeScale(0);
    frozen_ = true;
  }
  auto& layer = e.CreateObject("PoisonTint", &gameObject());
  layer.AddComponent<platform::UILayer>().sortOrder = kTintLayer;
  auto& sheet = e.CreateObject("Sheet", &layer);
  tint_ = sheet.AddComponent<platform::UIImage>(nullptr, platform::Vec2{platform::kReferenceWidth, platform::kReferenceHeight});
  tint_->color = platform::Color{TintColor.r, TintColor.g, TintColor.b, 0};
  if (auto* w = Word.get()) w->transform().setLocalScale({kPopFrom, kPopFrom, 1});
}

void PoisonStop::Update() {
  auto& clock = engine().time();
  real_ += clock.unscaledDeltaTime();
  // the word pops by real time: the game clock stands still meanwhile
  const float pop = std::min(1.0f, real_ / kPopSeconds);
  const float size = pop < 1 ? kPopFrom + (kOvershoot - kPopFrom) * pop : 1.0f;
  float fade = 0;  // 0 while frozen, 1 once faded out
  if (real_ > FreezeSeconds) {
    if (frozen_) {
      if (clock.timeScale() == 0) clock.setTimeScale(1);
      frozen_ = false;
    }
    fade = std::min(1.0f, (real_ - FreezeSeconds) / kAfterSeconds);
  }
  if (auto* w = Word.get()) {
    w->transform().setLocalScale({size, size, 1});
    w->transform().setLocalPosition({0, kRise * fade, 0});
    if (auto* s = w->GetComponent<platform::SpriteRenderer>()) s->color.a = 1 - fade;
  }
  if (tint_) tint_->color.a = TintAlpha * std::min(1.0f, real_ / kTintIn) * (1 - fade);
}

void PoisonStop::OnDestroy() {
  if (frozen_ && engine().time().timeScale() == 0) engine().time().setTimeScale(1);
  frozen_ = false;
}

}  // namespace game
