#pragma once
// The game state that lives for the whole run (kept over scene loads).
#include <string>
#include <string_view>

#include "core/singleton.h"

namespace game {

enum class Mode { Nomal = 0, Hard = 1, Special = 2 };
enum class State { GAME = 0, PAUSE = 1, RESULT = 2, HELP = 3 };

// "Nomal", "Hard", "Special": the names the command line, the records keys and the trace use
const char* ModeName(Mode m);
// the mode of that name (exact, case-sensitive); false for any other name
bool ModeFromName(std::string_view name, Mode& out);
const char* StateName(State s);

class GameManager : public SingletonBehaviour<GameManager> {
  QB_BEHAVIOUR(GameManager)
 public:
  bool NowGame = false;
  bool GameFin = false;
  bool VsMode = false;
  int TimeZone = 0;
  std::string Type;
  bool Vs = false;
  bool ScreenOn = false;
  bool UFOSEFlag = false;
  bool UFO02SEFlag = false;
  Mode PlayMode = Mode::Nomal;
  State PlayState = State::GAME;

  void Awake() override;
};

// Keeps its object over scene loads.
class DontDesObj : public platform::Behaviour {
  QB_BEHAVIOUR(DontDesObj)
 public:
  void Start() override { engine().DontDestroyOnLoad(gameObject()); }
};

}  // namespace game
