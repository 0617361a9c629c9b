/*
 * Turns the text of a timed input script into a list of actions sorted by time. LoadScript reads
 * the file within a size limit and hands its text to ParseScript, which splits each line into
 * words, checks them with the small helpers above it and fills one ScriptAction. The first bad
 * line ends the parse, so a result holds either actions or an error and not both.
 */
#include "app/script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/numbers.h"
#include "app/options.h"
#include "platform/files.h"

namespace app {

namespace {

// far outside any screen, yet a float holds it exactly enough
constexpr double kMaxCoordinate = 1e6;
constexpr long long kMaxTouchId = 1000;

// Both ends count: 0 and kMaxSeconds pass. A NaN would fail the comparisons and be refused.
bool Time(const std::string& s, double& out) { return ParseDouble(s, out) && out >= 0 && out <= kMaxSeconds; }

bool Coordinate(const std::string& s, float& out) {
  double d = 0;
  if (!ParseDouble(s, d) || std::fabs(d) > kMaxCoordinate) return false;
  out = static_cast<float>(d);
  return true;
}

bool Whole(const std::string& s, int& out) {
  long long n = 0;
  if (!ParseLong(s, n) || n < 0 || n > kMaxTouchId) return false;
  out = static_cast<int>(n);
  return true;
}

}  // namespace

ScriptResult ParseScript(const std::string& text, const std::string& fileName) {
  ScriptResult r;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // Drops the actions gathered so far, so a caller can't play half a script. lineNo is captured by
  // reference and names the line being read.
  auto fail = [&](const std::string& what) {
    r.actions.clear();
    r.error = Escaped(fileName) + ":" + std::to_string(lineNo) + ": " + what;
    return r;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    ScriptAction a{};
    a.line = lineNo;
    if (!Time(w[0], a.time)) return fail(Quote(w[0]) + " is not a time in seconds (0 to " +
                                           std::to_string(static_cast<long>(kMaxSeconds)) + ")");
    if (w.size() < 2) return fail("missing action after the time");
    const std::string& act = w[1];
    // Counts the arguments after time and action: "5 down 1 200 300" has five words, so need(3)
    // holds. It must be tested before w[2] and beyond are read; the || chains below rely on that.
    auto need = [&](size_t n) { return w.size() == n + 2; };
    auto point = [&](size_t at) { return Coordinate(w[at], a.x) && Coordinate(w[at + 1], a.y); };
    if (act == "touch") {
      a.kind = ScriptAction::Kind::Touch;
      if (!need(2) || !point(2)) return fail("touch needs X Y");
    } else if (act == "down" || act == "move") {
      a.kind = act == "down" ? ScriptAction::Kind::Down : ScriptAction::Kind::Move;
      if (!need(3) || !Whole(w[2], a.id) || !point(3)) return fail(act + " needs ID (0 to 1000) X Y");
    } else if (act == "up") {
      a.kind = ScriptAction::Kind::Up;
      if (!need(1) || !Whole(w[2], a.id)) return fail("up needs ID (0 to 1000)");
    } else if (act == "key") {
      a.kind = ScriptAction::Kind::Key;
      if (!need(1)) return fail("key needs a key name");
      a.name = w[2];
    } else if (act == "tap") {
      a.kind = ScriptAction::Kind::Tap;
      if (w.size() < 3) return fail("tap needs an object name");
      // object names may hold spaces
      a.name = w[2];
      // Words are rejoined with one space each, so a run of blanks inside a name shrinks to one.
      for (size_t i = 3; i < w.size(); ++i) a.name += " " + w[i];
    } else if (act == "quit") {
      a.kind = ScriptAction::Kind::Quit;
      if (!need(0)) return fail("quit takes nothing");
    } else {
      return fail("unknown action " + Quote(act));
    }
    r.actions.push_back(a);
  }
  // Lines may stand in any time order in the file. Stable, so a "down" and an "up" at the same
  // time keep the order they were written in.
  std::stable_sort(r.actions.begin(), r.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
  return r;
}

ScriptResult LoadScript(const std::string& path) {
  platform::SmallFile f = platform::ReadSmallFile(path, kMaxScriptBytes);
  if (f.status != platform::SmallFile::Status::Ok) {
    ScriptResult r;
    r.error = Quote(path) + ": cannot read the script (" +
              (f.status == platform::SmallFile::Status::TooLarge ? "larger than " + std::to_string(kMaxScriptBytes) + " bytes"
                                                                  : f.Reason()) +
              ")";
    return r;
  }
  return ParseScript(f.text, path);
}

}  // namespace app
