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

namespace {
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}
}  // namespace

bool ModeFromName(std::string_view name, Mode& out) {
  // The title shows NORMAL; the records and the traces keep the game's own "Nomal".
  if (SameLetters(name, "Normal")) {
    out = Mode::Nomal;
    return true;
  }
  for (Mode m : {Mode::Nomal, Mode::Hard, Mode::Special})
    if (SameLetters(name, ModeName(m))) {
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
