#pragma once
// Who plays each seat of a versus game: a person, or the game's own player with a
// timing error of its own. Chosen on the player-count screen or on the command line;
// the versus scenes read it when they are built. Lives in the running engine.
#include <array>


namespace game {

struct VersusSeats {
  static constexpr int SEATS = 4;
  static constexpr float PERSON = -1;  // the seat is a person's
  // the computer's three strengths: the spread of its timing, in milliseconds
  static constexpr float EASY_MS = 150, NORMAL_MS = 90, HARD_MS = 40;

  std::array<float, SEATS> cpuErrorMs{PERSON, PERSON, PERSON, PERSON};  // by seat, 0 is player 1

  bool IsComputer(int seat) const { return seat >= 0 && seat < SEATS && cpuErrorMs[static_cast<size_t>(seat)] >= 0; }
};

}  // namespace game
