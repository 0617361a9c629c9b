#pragma once
// Frame animations as named states, shown on the SpriteRenderer of the same object.
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"

namespace platform {

class Animator : public Component {
 public:
  struct State {
    std::string name;
    std::vector<Picture> frames;
    float fps = 8;
    bool loop = true;
  };
  std::vector<State> states;  // the first one plays at the start
  float speed = 1;

  void AddState(std::string name, std::vector<Picture> frames, float fps, bool loop = true);
  // unknown names leave the current state playing
  void Play(std::string_view state);
  const State* current() const { return current_ < states.size() ? &states[current_] : nullptr; }
  void Advance(float dt);  // called by the engine each frame while enabled

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  size_t current_ = 0;
  float time_ = 0;
};

}  // namespace platform
