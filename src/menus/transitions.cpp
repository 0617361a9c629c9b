#include "menus/transitions.h"

#include "menus/fade_manager.h"
#include "menus/sprite_syutter.h"

namespace game {

bool TransitionRuns(platform::Engine& engine) {
  if (FadeManager::Instance(engine)->NowFade) return true;
  // a world with a fade and no shutter (a small scene of its own) has no shutter running
  auto* shutter = engine.FindObjectOfType<SpriteSyutter>();
  return shutter && !shutter->IsSyatter;
}

}  // namespace game
