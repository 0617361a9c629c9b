#pragma once
// Timed input for headless runs: one action a line, "TIME ACTION ARGS", '#' comments.
#include <cstddef>
#include <string>
#include <vector>

namespace app {

struct ScriptAction {
  enum class Kind { Touch, Down, Move, Up, Key, Tap, Quit } kind;
  double time = 0;
  int id = 0;
  float x = 0, y = 0;
  std::string name;  // key name or object name
  int line = 0;
};

struct ScriptResult {
  std::vector<ScriptAction> actions;  // sorted by time, stable
  std::string error;                  // "FILE:LINE: what", empty when good
};

// a script longer than this is refused before it is read
inline constexpr size_t kMaxScriptBytes = 1 << 20;

ScriptResult ParseScript(const std::string& text, const std::string& fileName);
ScriptResult LoadScript(const std::string& path);

}  // namespace app
