#include "core/game_manager.h"

namespace game {

const char* ModeName(Mode m) {
  switch (m) {
    case Mode::Nomal: return "Nomal";
    case Mode::Hard: return "Hard";
    case Mode::Special: return "Special";
  }
  return "Nomal";
}

bool ModeFromName(std::string_view name, Mode& out) {
  for (Mode m : {Mode::Nomal, Mode::Hard, Mode::Special})
    if (name == ModeName(m)) {
      out = m;
      return true;
    }
  return false;
}

const char* StateName(State s) {
  switch (s) {
    case State::GAME: return "GAME";
    case State::PAUSE: return "PAUSE";
    case State::RESULT: return "RESULT";
    case State::HELP: return "HELP";
  }
  return "GAME";
}

const char* EndName(End e) {
  switch (e) {
    case End::None: return "none";
    case End::Clock: return "clock";
    case End::ThirdMiss: return "third_miss";
    case End::Poison: return "poison";
  }
  return "none";
}

void GameManager::Awake() {
  // The game turns between the two landscape orientations only; on the desktop the
  // window is landscape already, so there is nothing to set.
  KeepFirstCopy();
}

}  // namespace game
