#include "platform/input.h"

#include <algorithm>

namespace platform {

void Input::BeginFrame() {
  // touches that ended last frame go; the rest have stood still unless moved below
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                 touches_.end());
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;
  keys_.clear();
  std::vector<InputEvent> later;
  for (auto& e : queued_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
    switch (e.kind) {
      case InputEvent::Kind::Down:
        if (it == touches_.end()) touches_.push_back({e.id, e.position, TouchPhase::Began});
        break;
      case InputEvent::Kind::Move:
        if (it != touches_.end()) {
          it->position = e.position;
          if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
        }
        break;
      case InputEvent::Kind::Up:
        // a touch that began and ended between two frames still begins this frame;
        // its end is seen the next frame
        if (it != touches_.end()) {
          if (it->phase == TouchPhase::Began) later.push_back(e);
          else it->phase = TouchPhase::Ended;
        }
        break;
      case InputEvent::Kind::Key:
        keys_.push_back(e.key);
        break;
    }
  }
  queued_.swap(later);
}

}  // namespace platform
