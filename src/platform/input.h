#pragma once
// Touches and keys as the game sees them in one frame. Positions are on the
// 1334 x 750 reference screen, origin top-left. The mouse is touch 0.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id;
  Vec2 position;
  TouchPhase phase;
};

// a game controller's buttons, named by where they sit (south is A on most pads)
enum class ControllerButton { South, East, West, North, Start, Back, Count };

struct InputEvent {
  // Suspend: the window lost focus or was minimised. Button: id is the controller
  // (as given to AddController), button says which.
  enum class Kind { Down, Move, Up, Key, Suspend, Button } kind;
  int id = 0;
  Vec2 position{};
  std::string key;
  ControllerButton button = ControllerButton::South;
};

// Gives each finger that is down a touch id of its own: the lowest id no finger
// holds (from 1; the mouse is 0). A system's finger ids can be large or reused
// at random, and an id still held must never be given twice, or the new finger's
// Down is taken for the old one and its tap is lost. A lifted finger's id stays
// taken for two more frames: the game sees a quick tap's end a frame late, and
// its touch goes the frame after that.
class FingerIds {
 public:
  // the finger's id, given now if it has none
  int Acquire(int64_t finger);
  // the finger has lifted
  void Release(int64_t finger);
  // call once per frame, before the frame's events
  void NextFrame();
  size_t size() const { return ids_.size(); }

 private:
  struct Entry {
    int64_t finger;
    int id;
    int framesSinceLifted;  // -1 while down
  };
  std::vector<Entry> ids_;
};

class Input {
 public:
  const std::vector<Touch>& touches() const { return touches_; }
  // a key or a controller button went down this frame
  bool AnyKeyDown() const {
    if (!keys_.empty()) return true;
    for (auto& player : buttons_)
      for (bool b : player)
        if (b) return true;
    return false;
  }
  bool GetKeyDown(const char* name) const {
    for (auto& k : keys_)
      if (k == name) return true;
    return false;
  }
  // True in the frame after the app lost focus or was minimised: the player has
  // looked away, so a game in progress should pause. Once per loss, not while away.
  bool Suspended() const { return suspended_; }

  // Game controllers belong to players in the order they came: the first to
  // player 0, the next to the lowest free player. Pulling one out frees its player;
  // a new one takes the lowest free player again.
  static constexpr int kMaxPlayers = 4;
  // returns the player it now belongs to, -1 when every player has one
  int AddController(int controller);
  void RemoveController(int controller);
  int ControllerOfPlayer(int player) const;  // -1: none
  bool ControllerButtonDown(int player, ControllerButton b) const {
    return player >= 0 && player < kMaxPlayers && buttons_[player][static_cast<int>(b)];
  }

  void Queue(InputEvent e) { queued_.push_back(std::move(e)); }
  // applies what happened since the last frame
  void BeginFrame();

 private:
  std::vector<Touch> touches_;
  std::vector<std::string> keys_;
  std::vector<InputEvent> queued_;
  bool suspended_ = false;
  int controllers_[kMaxPlayers] = {-1, -1, -1, -1};
  bool buttons_[kMaxPlayers][static_cast<int>(ControllerButton::Count)] = {};
};

}  // namespace platform
