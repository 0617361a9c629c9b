#pragma once
// Keeps the camera's picture at the design aspect ratio on any screen: bars left
// and right on a wider screen, above and below on a taller one, painted by one
// background camera per scene that only clears the screen to a colour.
#include "platform/behaviour.h"
#include "platform/camera.h"

namespace game {

struct Viewport {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const Viewport&) const = default;
};

class AspectCamera : public platform::Behaviour {
  QB_BEHAVIOUR(AspectCamera)
 public:
  platform::Vec2 aspect{4, 3};
  platform::Color backgroundColor{0, 0, 0, 1};
  float aspectRate = 0;
  platform::Ref<platform::Camera> _camera;
  // _backgroundCamera is shared by every AspectCamera of the engine (class state)

  static constexpr const char* BACKGROUND_CAMERA = "Background Color Camera";
  static constexpr int BACKGROUND_DEPTH = -99;

  // the viewport for a screen of that size, the design ratio being width / height
  static Viewport ScreenRate(platform::Vec2 design, float screenWidth, float screenHeight);

  void Start() override;
  void Update() override;
  void UpdateScreenRate();
  bool IsChangeAspect() const;
  void CreateBackgroundCamera();
  static platform::Camera* BackgroundCamera(platform::Engine& engine);

 private:
  platform::Vec2 ScreenSize() const;
};

}  // namespace game
