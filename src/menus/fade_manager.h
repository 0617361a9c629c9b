#pragma once
// The black fade between scenes: darkens the screen, loads the scene and brightens
// it again, on the game clock. Kept over scene loads, so the second half runs in
// the new scene.
#include <string>

#include "core/singleton.h"


namespace game {

class FadeManager : public SingletonBehaviour<FadeManager> {
  QB_BEHAVIOUR(FadeManager)
 public:
  // every caller fades each half over this long
  static constexpr float INTERVAL = 0.5f;

  // The cover is drawn as the black texture always is, tinted (0, 0, 0): a plain
  // black fill at this opacity, so no texture needs making.
  float fadeAlpha = 0;
  bool isFading = false;
  bool NowFade = false;

  void Awake() override;
  void OnGUI() override;
  // ignored while a fade runs: the first target wins
  void LoadLevel(const std::string& scene, float interval);

 private:
  platform::Routine TransScene(std::string scene, float interval);
};

}  // namespace game
