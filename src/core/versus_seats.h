#pragma once
// Who plays each seat of a versus game: a person, or the game's own player with a
// timing error of its own. Chosen on the seat screen after the player count, or on
// the command line; the versus scenes read it when they are built. Lives in the
// running engine, and the seat screen keeps it in the records too.
#include <array>


namespace game {

struct VersusSeats {
  static constexpr int SEATS = 4;
  static constexpr float PERSON = -1;  // the seat is a person's
  // the computer's three strengths: the spread of its timing, in milliseconds
  static constexpr float EASY_MS = 150, NORMAL_MS = 90, HARD_MS = 40;

  std::array<float, SEATS> cpuErrorMs{PERSON, PERSON, PERSON, PERSON};  // by seat, 0 is player 1
  // the seats came from the command line, or were read from the records once: the
  // records are not read (again) over them
  bool settled = false;

  bool IsComputer(int seat) const { return seat >= 0 && seat < SEATS && cpuErrorMs[static_cast<size_t>(seat)] >= 0; }
  // the levels the seat screen shows: 0 a person, 1 to 3 the computer easy, normal, hard
  static int LevelOf(float ms) { return ms < 0 ? 0 : ms >= EASY_MS ? 1 : ms >= NORMAL_MS ? 2 : 3; }
  static float MsOf(int level) {
    constexpr float kMs[] = {PERSON, EASY_MS, NORMAL_MS, HARD_MS};
    return level >= 1 && level <= 3 ? kMs[level] : PERSON;
  }
  // how many of the first `players` seats are people's
  int People(int players) const {
    int n = 0;
    for (int s = 0; s < players && s < SEATS; ++s) n += !IsComputer(s);
    return n;
  }
};

}  // namespace game
