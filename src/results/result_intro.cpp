/*
 * OnEnable hands the panel's scaling to a tween, while Update raises the dim's alpha on its own
 * clock.
 */
#include "results/result_intro.h"

#include <algorithm>

#include "platform/easing.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace game {

void ResultIntro::OnEnable() {
  t_ = 0;
  if (auto* p = Panel.get()) {
    p->transform().setLocalScale({FromScale, FromScale, 1});
    engine().tweens().Scale(*p, {1, 1}, Seconds, platform::Ease::OutBack);
  }
  if (auto* d = Dim.get()) d->color.a = 0;
}

void ResultIntro::Update() {
  if (t_ >= Seconds) return;
  t_ += engine().time().deltaTime();
  // The frame that passes Seconds is capped at 1, so the alpha lands exactly on DimAlpha.
  if (auto* d = Dim.get()) d->color.a = DimAlpha * std::min(1.0f, t_ / Seconds);
}

}  // namespace game
