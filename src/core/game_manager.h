#pragma once
// The game state that lives for the whole run (kept over scene loads).
#include <string>
#include <string_view>

#include "core/singleton.h"


namespace game {

enum class Mode { Nomal = 0, Hard = 1, Special = 2 };  // "Nomal": normal
enum class State { GAME = 0, PAUSE = 1, RESULT = 2, HELP = 3 };
// Why a game ended, in rising weight: the clock ran out, a third fish got away, the
// poison puffer was shot.
enum class End { None = 0, Clock = 1, ThirdMiss = 2, Poison = 3 };

// "Nomal", "Hard", "Special": the names the command line, the records keys and the trace use
const char* ModeName(Mode m);
// the mode of that name (exact, case-sensitive); false for any other name
bool ModeFromName(std::string_view name, Mode& out);
const char* StateName(State s);
// "clock", "third_miss", "poison" (and "none"): the words of the bot's trace
const char* EndName(End e);

class GameManager : public SingletonBehaviour<GameManager> {
  QB_BEHAVIOUR(GameManager)
 public:
  bool NowGame = false;
  bool GameFin = false;
  bool VsMode = false;
  int TimeZone = 0;  // the time of day shown: 0 morning, 1 noon, 2 sunset, 3 night
  std::string Type;
  bool Vs = false;
  bool ScreenOn = false;
  bool UFOSEFlag = false;
  bool UFO02SEFlag = false;
  Mode PlayMode = Mode::Nomal;
  State PlayState = State::GAME;
  // Why the game ended (None while it is played): set by what ends it, read by the
  // game-over line and the game's own player. A game's countdown clears it.
  End EndReason = End::None;
  // times the score moved the time of day on in this game (the fireworks' pace); the
  // score sets it, a game's countdown clears it
  int TimeOfDaySteps = 0;
  bool DemoRunning = false;  // the title's demo game is playing (nobody's game)

  void Awake() override;
  // Keeps the weightier reason: a shot puffer outweighs a third miss, which outweighs
  // the clock, in whatever order they come as the game ends (a late drop on the
  // puffer, a fish that gets away as the time runs out).
  void RecordEnd(End why) {
    if (why > EndReason) EndReason = why;
  }
};

// Keeps its object over scene loads.
class DontDesObj : public platform::Behaviour {
  QB_BEHAVIOUR(DontDesObj)
 public:
  void Start() override { engine().DontDestroyOnLoad(gameObject()); }
};

}  // namespace game
