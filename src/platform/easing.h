#pragma once
// The standard Penner easing curves, as functions of t in [0, 1].
namespace platform {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuint, OutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic,
  InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease e, float t);

}  // namespace platform
