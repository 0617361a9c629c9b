#include "menus/fade_manager.h"

#include <algorithm>

#include "menus/transitions.h"

#include "platform/time.h"
#include "platform/trace.h"

namespace game {

void FadeManager::Awake() { KeepFirstCopy(); }

void FadeManager::OnGUI() {
  if (isFading) engine().GuiFillScreen(platform::Color{0, 0, 0, fadeAlpha});
}

void FadeManager::LoadLevel(const std::string& scene, float interval) {
  // the first target wins, and a shutter under way keeps its own
  if (TransitionRuns(engine())) return;
  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("transition", {{"kind", "fade"}, {"scene", scene}});
  NowFade = true;
  StartRoutine("TransScene", TransScene(scene, interval));
}

platform::Routine FadeManager::TransScene(std::string scene, float interval) {
  isFading = true;
  // frame time is game time: with the clock stopped the fade stands still
  float t = 0;
  while (t <= interval) {
    fadeAlpha = std::clamp(t / interval, 0.0f, 1.0f);
    t += engine().time().deltaTime();
    co_await platform::NextFrame{};
  }
  // a name the game does not ship is logged and the fade finishes over this scene
  engine().LoadScene(scene);
  t = 0;
  while (t <= interval) {
    fadeAlpha = std::clamp(1 - t / interval, 0.0f, 1.0f);
    t += engine().time().deltaTime();
    co_await platform::NextFrame{};
  }
  isFading = false;
  NowFade = false;
}

}  // namespace game
