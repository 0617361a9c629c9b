#pragma once
// The command line. Tests, benchmarks and anyone checking the game use it: keep it stable.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Screenshot {
  std::string path;
  std::optional<double> at;  // seconds; none: at the end of the run
};

struct Options {
  bool headless = false;
  std::string scene;  // empty: the first scene of the game
  std::string mode;   // Nomal, Hard or Special; empty: keep the game's own
  std::optional<double> seconds;
  std::optional<long> frames;
  double dt = 1.0 / 60;
  unsigned long long seed = 0;
  bool seedGiven = false;
  std::string lang;
  std::string dataDir;
  std::string script;
  std::string trace;
  std::vector<Screenshot> screenshots;
  int windowW = 1334, windowH = 750;
  bool fullscreen = false;
  bool windowGiven = false;  // --window or --fullscreen: not the size remembered from the last run
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
