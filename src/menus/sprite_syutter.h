#pragma once
// The shutter between scenes: two panels close from above and below, the scene is
// loaded behind them, and they open again. Kept over scene loads with its overlay.
#include <string>

#include "core/singleton.h"

#include "platform/prefab.h"

namespace game {

class SpriteSyutter : public SingletonBehaviour<SpriteSyutter> {
  QB_BEHAVIOUR(SpriteSyutter)
 public:
  // Each panel template holds its picture on a child named "Face": the upper one
  // hangs above its object's position, the lower one below, so the two meet at the
  // middle of the screen when both objects reach height 0.
  platform::Prefab UpObj;
  platform::Prefab DownObj;
  bool IsSyatter = true;  // false while a shutter runs ("Syatter": shutter)
  platform::Ref<platform::GameObject> Up;
  platform::Ref<platform::GameObject> Down;
  bool Slide = false;
  std::string Scenename;
  bool Open = false;
  platform::Ref<platform::GameObject> Canvas;
  float Speed = 0;

  static constexpr float PANEL_HEIGHT = 400;
  static constexpr float REST_HEIGHT = 375;  // half the reference screen's height
  static constexpr float SPEED = 500;
  static constexpr int LAYER_ORDER = 100;  // over every scene's own layers

  void Awake() override;
  void Start() override;
  void Update() override;
  // ignored while the shutter prepares, closes, waits or opens
  void LoadLevel(const std::string& scene);

 private:
  platform::Routine SizeSet();
  platform::Routine TimeSpace();
};

}  // namespace game
