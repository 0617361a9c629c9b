#include "app/script.h"

#include "app/numbers.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace app {

namespace {

bool Number(const std::string& s, double& out) { return ParseDouble(s, out); }

bool Whole(const std::string& s, int& out) {
  double d;
  if (!Number(s, d) || d != static_cast<int>(d) || d < 0 || d > 1000) return false;
  out = static_cast<int>(d);
  return true;
}

}  // namespace

ScriptResult ParseScript(const std::string& text, const std::string& fileName) {
  ScriptResult r;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    r.actions.clear();
    r.error = fileName + ":" + std::to_string(lineNo) + ": " + what;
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
    if (!Number(w[0], a.time) || a.time < 0) return fail("'" + w[0] + "' is not a time in seconds");
    if (w.size() < 2) return fail("missing action after the time");
    const std::string& act = w[1];
    auto need = [&](size_t n) { return w.size() == n + 2; };
    auto point = [&](size_t at) {
      double x, y;
      if (!Number(w[at], x) || !Number(w[at + 1], y)) return false;
      a.x = static_cast<float>(x);
      a.y = static_cast<float>(y);
      return true;
    };
    if (act == "touch") {
      a.kind = ScriptAction::Kind::Touch;
      if (!need(2) || !point(2)) return fail("touch needs X Y");
    } else if (act == "down" || act == "move") {
      a.kind = act == "down" ? ScriptAction::Kind::Down : ScriptAction::Kind::Move;
      if (!need(3) || !Whole(w[2], a.id) || !point(3)) return fail(act + " needs ID X Y");
    } else if (act == "up") {
      a.kind = ScriptAction::Kind::Up;
      if (!need(1) || !Whole(w[2], a.id)) return fail("up needs ID");
    } else if (act == "key") {
      a.kind = ScriptAction::Kind::Key;
      if (!need(1)) return fail("key needs a key name");
      a.name = w[2];
    } else if (act == "tap") {
      a.kind = ScriptAction::Kind::Tap;
      if (w.size() < 3) return fail("tap needs an object name");
      // object names may hold spaces
      a.name = w[2];
      for (size_t i = 3; i < w.size(); ++i) a.name += " " + w[i];
    } else if (act == "quit") {
      a.kind = ScriptAction::Kind::Quit;
      if (!need(0)) return fail("quit takes nothing");
    } else {
      return fail("unknown action '" + act + "'");
    }
    r.actions.push_back(a);
  }
  std::stable_sort(r.actions.begin(), r.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
  return r;
}

ScriptResult LoadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScriptResult r;
    r.error = path + ": cannot read the script";
    return r;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  return ParseScript(buf.str(), path);
}

}  // namespace app
