/*
 * Turns a progress t into an eased value, with one closed formula for each curve. Evaluate picks
 * the formula by its enumerator; the bounce curves share OutBounceCurve, mirrored for the In form
 * and halved for the InOut form. Nothing is kept between calls, and t is not clamped here, so the
 * caller has to keep it in [0, 1].
 */
#include "platform/easing.h"

#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265f;
// Four parabolas of equal steepness, shifted so that neighbours meet at 1: at t = 1 / 2.75 the
// first gives 7.5625 / 7.5625 = 1, and the second starts there from 0.25 + 0.75.
float OutBounceCurve(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease e, float t) {
  // c3 = c1 + 1 is what makes the back curves end exactly: InBack at 1 is c3 - c1 = 1.
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // the Penner exponentials as the game uses them: 2^(10(t-1)) and 1 - 2^(-10t);
    // the tween lands exactly on its end value when it completes
    case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
      // The ends are pinned because the formula only comes near them: at t = 0 it gives about
      // -0.0005.
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InBounce: return 1 - OutBounceCurve(1 - t);
    case Ease::OutBounce: return OutBounceCurve(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
      // 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounceCurve(1 - 2 * t)) / 2 : (1 + OutBounceCurve(2 * t - 1)) / 2;
  }
  // Reached only by a value that is no enumerator, which then eases linearly.
  return t;
}

}  // namespace platform
