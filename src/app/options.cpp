#include "app/options.h"

#include "app/numbers.h"


namespace app {

const char* UsageText() {
  return "usage: quilbery [--headless] [--scene NAME] [--mode Nomal|Hard|Special] [--seconds S | --frames N]\n"
         "                [--dt SECONDS] [--seed N] [--lang NAME] [--data-dir DIR] [--script FILE] [--trace FILE]\n"
         "                [--screenshot FILE[@SECONDS]]... [--window WxH] [--fullscreen] [--help]\n";
}


ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
      o.windowGiven = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
    } else if (a == "--mode") {
      if (!value(o.mode)) return fail("--mode needs Nomal, Hard or Special");
      if (o.mode != "Nomal" && o.mode != "Hard" && o.mode != "Special")
        return fail("unknown mode '" + o.mode + "' (Nomal, Hard or Special)");
    } else if (a == "--seconds") {
      double s;
      if (!value(v) || !ParseDouble(v, s) || s < 0) return fail("--seconds needs a number of seconds, got '" + v + "'");
      o.seconds = s;
    } else if (a == "--frames") {
      long long n;
      if (!value(v) || !ParseLong(v, n) || n < 0) return fail("--frames needs a whole number, got '" + v + "'");
      o.frames = static_cast<long>(n);
    } else if (a == "--dt") {
      double s;
      if (!value(v) || !ParseDouble(v, s) || s <= 0 || s > 1) return fail("--dt needs seconds between 0 and 1, got '" + v + "'");
      o.dt = s;
    } else if (a == "--seed") {
      long long n;
      if (!value(v) || !ParseLong(v, n) || n < 0) return fail("--seed needs a whole number, got '" + v + "'");
      o.seed = static_cast<unsigned long long>(n);
      o.seedGiven = true;
    } else if (a == "--lang") {
      if (!value(o.lang) || o.lang.empty()) return fail("--lang needs a language name");
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a directory");
    } else if (a == "--script") {
      if (!value(o.script) || o.script.empty()) return fail("--script needs a file");
    } else if (a == "--trace") {
      if (!value(o.trace) || o.trace.empty()) return fail("--trace needs a file");
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs FILE or FILE@SECONDS");
      Screenshot s;
      auto at = v.rfind('@');
      if (at != std::string::npos) {
        double t;
        if (!ParseDouble(v.substr(at + 1), t) || t < 0) return fail("--screenshot time must be seconds, got '" + v + "'");
        s.at = t;
        s.path = v.substr(0, at);
      } else {
        s.path = v;
      }
      if (s.path.empty()) return fail("--screenshot needs a file name");
      o.screenshots.push_back(s);
    } else if (a == "--window") {
      if (!value(v)) return fail("--window needs WIDTHxHEIGHT");
      auto x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) || w < 64 || h < 64 ||
          w > 8192 || h > 8192)
        return fail("--window needs WIDTHxHEIGHT (64 to 8192), got '" + v + "'");
      o.windowW = static_cast<int>(w);
      o.windowH = static_cast<int>(h);
      o.windowGiven = true;
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (o.seconds && o.frames) return fail("give --seconds or --frames, not both");
  return r;
}

}  // namespace app
