#pragma once
// Touches and keys as the game sees them in one frame. Positions are on the
// 1334 x 750 reference screen, origin top-left. The mouse is touch 0.
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id;
  Vec2 position;
  TouchPhase phase;
};

struct InputEvent {
  enum class Kind { Down, Move, Up, Key } kind;
  int id = 0;
  Vec2 position{};
  std::string key;
};

class Input {
 public:
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKeyDown(const char* name) const {
    for (auto& k : keys_)
      if (k == name) return true;
    return false;
  }
  void Queue(InputEvent e) { queued_.push_back(std::move(e)); }
  // applies what happened since the last frame
  void BeginFrame();

 private:
  std::vector<Touch> touches_;
  std::vector<std::string> keys_;
  std::vector<InputEvent> queued_;
};

}  // namespace platform
