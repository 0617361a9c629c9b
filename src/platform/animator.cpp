/*
 * Turns elapsed time into a frame of the current state. Play selects a state and rewinds the
 * clock; Advance moves the clock on and puts the frame's picture on the SpriteRenderer, if there
 * is one. Attaching and detaching keep the engine's list of animators in step.
 */
#include "platform/animator.h"

#include <cmath>

#include "platform/engine.h"

namespace platform {

void Animator::OnAttach() { engine().RegisterAnimator(this); }
void Animator::OnDetach() { engine().UnregisterAnimator(this); }

void Animator::AddState(std::string name, std::vector<Picture> frames, float fps, bool loop) {
  states.push_back({std::move(name), std::move(frames), fps, loop});
}

void Animator::Play(std::string_view state) {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) {
      current_ = i;
      time_ = 0;
      return;
    }
}

void Animator::Advance(float dt) {
  const State* s = current();
  if (!s || s->frames.empty()) return;
  time_ += dt * speed;
  int count = static_cast<int>(s->frames.size());
  int frame = static_cast<int>(std::floor(time_ * s->fps));
  // The double modulo keeps a negative frame in range: with 4 frames, -1 becomes 3. Without
  // looping, the first or last frame holds.
  frame = s->loop ? ((frame % count) + count) % count : std::min(std::max(frame, 0), count - 1);
  if (auto* sr = gameObject().GetComponent<SpriteRenderer>()) sr->picture = s->frames[frame];
}

}  // namespace platform
