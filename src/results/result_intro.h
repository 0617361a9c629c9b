#pragma once
// The result panel comes in rather than appearing in one frame: the field dims, the
// panel swells up from a little smaller and settles, each time it is switched on.
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace game {

class ResultIntro : public platform::Behaviour {
  QB_BEHAVIOUR(ResultIntro)
 public:
  platform::Ref<platform::GameObject> Panel;
  platform::Ref<platform::UIImage> Dim;
  float DimAlpha = 0.45f;
  float Seconds = 0.4f;
  float FromScale = 0.7f;

  void OnEnable() override;
  void Update() override;

 private:
  float t_ = 0;
};

}  // namespace game
