#pragma once
// The command line. Tests, benchmarks and anyone checking the game use it: keep it stable.
// An option is one row of the table in options.cpp (name, value, help line, how it is
// stored); --help is printed from that table.
#include <cstdint>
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
  bool showAds = false;  // grey stand-in strips where banners would be, for layout checks
  bool dev = false;    // the title shows the developer page's button
  bool help = false;
  bool version = false;
  bool autoplay = false;       // the game's own player plays, game after game
  double autoplayErrorMs = 0;  // its timing error (standard deviation, ms)
  int autoplayGames = 0;       // games it plays before it leaves the result standing; 0: no end
  std::vector<int> cpuSeats;   // versus seats (1 to 4) the computer plays
  double cpuErrorMs = 90;      // their timing error
};

// what a run may ask for at most, so that no count overflows and every run ends
inline constexpr double kMaxSeconds = 1e6;      // game seconds (11 days)
inline constexpr long kMaxFrames = 100000000;  // frames of a headless run

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// A web page's query string as the command line it stands for, for ParseOptions:
// "scene=GameScene&mode=Hard&autoplay&trace" is --scene GameScene --mode Hard
// --autoplay --trace -. Names and values are %-decoded ('+' is a space); an option
// that takes a value given with none gets "-" (for --trace, the page's console).
std::vector<std::string> ArgsFromQuery(const std::string& query);
// the frames a headless run plays: --frames, or --seconds (30 s when neither) at --dt
long HeadlessFrames(const Options& o);
const char* UsageText();
// --help: the usage, one line per option, the controls, where the records are kept and
// the exit statuses
std::string HelpText();
const char* VersionText();
// The language of a run, by its English name: --lang for this run (already checked),
// else the one the title's button chose (`stored`, the records' value; 0 in every
// earlier version's file), else the device's (a code such as "ja" or "en_GB").
std::string LanguageOfRun(const std::string& given, int32_t stored, const std::string& deviceCode);

// exit statuses
inline constexpr int kExitOk = 0;
inline constexpr int kExitEnvironment = 1;  // no SDL, no window, a full disk…
inline constexpr int kExitBadInput = 2;     // the command line, a script, a path given

}  // namespace app
