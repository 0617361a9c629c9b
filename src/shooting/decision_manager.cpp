#include "shooting/decision_manager.h"

#include <algorithm>

#include "platform/prefab.h"
#include "platform/sprite.h"
#include "platform/trace.h"

namespace game {

namespace {
constexpr float kPopUpZ = -3;  // in front of the enemies
}  // namespace

void DecisionManager::PopUp(platform::Vec3 position, int combo) {
  platform::GameObject& popup =
      engine().Instantiate(PopUpObject, platform::Vec3{position.x, position.y, kPopUpZ}, platform::Vec3{0, 0, 0});
  // A kind beyond the end of the list (a long combo, or a short list) shows the
  // last picture: a long combo still reads as the best one. An empty list leaves
  // the template's own picture.
  if (!JugeSp.empty()) {
    int last = static_cast<int>(JugeSp.size()) - 1;
    int index = std::clamp(combo - 1, 0, last);
    platform::Ref<platform::SpriteRenderer>(popup.GetComponent<platform::SpriteRenderer>())->picture =
        JugeSp[static_cast<size_t>(index)];
  }
  auto& tr = engine().trace();
  if (tr.enabled())
    tr.Event("popup", {{"kind", combo},
                       {"x", platform::Trace::Round(position.x)},
                       {"y", platform::Trace::Round(position.y)}});
}

}  // namespace game
