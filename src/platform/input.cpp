/*
 * Turns the events queued since the last frame into the input one frame sees. Touches carry over
 * between frames, while keys, buttons and the suspend flag last a single frame. Touch events are
 * matched by id, and a separate table gives fingers small ids for that. Button events reach a
 * player through the controller slots.
 */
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
  suspended_ = false;
  for (auto& player : buttons_)
    for (bool& b : player) b = false;
  std::vector<InputEvent> later;
  for (auto& e : queued_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
    switch (e.kind) {
      case InputEvent::Kind::Down:
        // A down whose id is still listed is dropped, so a second tap within one frame needs a
        // different id.
        if (it == touches_.end()) touches_.push_back({e.id, e.position, TouchPhase::Began});
        break;
      case InputEvent::Kind::Move:
        if (it != touches_.end()) {
          it->position = e.position;
          // A touch that began this frame stays Began when it moves; only its position changes.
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
      case InputEvent::Kind::Suspend:
        suspended_ = true;
        break;
      case InputEvent::Kind::Button:
        for (int p = 0; p < kMaxPlayers; ++p)
          if (controllers_[p] == e.id) buttons_[p][static_cast<int>(e.button)] = true;
        break;
    }
  }
  // Only deferred ups remain, ahead of the next frame's events: a quick tap is Began now, Ended
  // next frame and gone the one after.
  queued_.swap(later);
}

// Picks the lowest id from 1 that no entry holds, lifted ones included: with 1 just lifted and 2
// held, a new finger gets 3.
int FingerIds::Acquire(int64_t finger) {
  for (auto& e : ids_)
    if (e.finger == finger && e.framesSinceLifted < 0) return e.id;
  int id = 1;
  for (bool taken = true; taken;) {
    taken = false;
    for (auto& e : ids_)
      if (e.id == id) {
        taken = true;
        ++id;
        break;
      }
  }
  ids_.push_back({finger, id, -1});
  return id;
}

void FingerIds::Release(int64_t finger) {
  for (auto& e : ids_)
    if (e.finger == finger && e.framesSinceLifted < 0) e.framesSinceLifted = 0;
}

void FingerIds::NextFrame() {
  for (auto& e : ids_)
    if (e.framesSinceLifted >= 0) ++e.framesSinceLifted;
  // Lifting sets the count to 0, so the id is freed on the second call after it.
  ids_.erase(std::remove_if(ids_.begin(), ids_.end(), [](const Entry& e) { return e.framesSinceLifted >= 2; }),
             ids_.end());
}

// Returns the player index, the same one if the controller is already in, or -1 when every slot is
// taken.
int Input::AddController(int controller) {
  for (int p = 0; p < kMaxPlayers; ++p)
    if (controllers_[p] == controller) return p;
  for (int p = 0; p < kMaxPlayers; ++p)
    if (controllers_[p] < 0) {
      controllers_[p] = controller;
      return p;
    }
  return -1;
}

// The other controllers keep their player numbers; the gap goes to a later newcomer.
void Input::RemoveController(int controller) {
  for (int& c : controllers_)
    if (c == controller) c = -1;
}

int Input::ControllerOfPlayer(int player) const {
  return player >= 0 && player < kMaxPlayers ? controllers_[player] : -1;
}

}  // namespace platform
