/*
 * Turns the words of a command line, or a browser's query string, into one Options value or one
 * error message. A single table drives both parsing and the option list of the help: ParseOptions
 * finds the row for a word, takes the next word if the row wants an argument, and lets the row's
 * function check and store it. Rules that involve several options are checked after the last word.
 * ArgsFromQuery produces the same kind of word list, so both sources go through the same checks.
 */
#include "app/options.h"

#include <cmath>

#include "app/numbers.h"
#include "core/game_manager.h"
#include "core/records.h"
#include "platform/system.h"

#ifndef QUILBERY_VERSION
// Must be a string literal, because VersionText joins it to the literals on either side.
#define QUILBERY_VERSION "unknown"
#endif

namespace app {

namespace {

// One option: `value` names its argument (null for a flag); `apply` stores it and
// returns what is wrong with it, or nothing.
struct OptionRow {
  const char* name;
  // Besides naming the argument in the help and in the "needs" message, a non-null value makes
  // ParseOptions consume the next word.
  const char* value;
  const char* help;
  // Flags are called with an empty v.
  std::string (*apply)(Options& o, const std::string& v);
};

// May write to out even when it reports an error: a number that parses but is out of range is
// already stored. Callers therefore pass a local and copy it on success.
std::string Seconds(const std::string& v, const char* what, double& out) {
  if (!ParseDouble(v, out) || out < 0 || out > kMaxSeconds)
    return std::string(what) + " needs seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
           ", got " + Quote(v);
  return {};
}

// The order of the rows is the order of the help. The lambdas capture nothing, which is what lets
// them become plain function pointers.
const OptionRow kOptions[] = {
    {"--headless", nullptr, "run without a window or sound device, on a fixed frame time",
     [](Options& o, const std::string&) {
       o.headless = true;
       return std::string();
     }},
    {"--scene", "NAME", "start in this scene instead of the first one",
     [](Options& o, const std::string& v) {
       o.scene = v;
       return v.empty() ? std::string("--scene needs a scene name") : std::string();
     }},
    {"--mode", "Normal|Hard|Special", "the single-player mode to play",
     [](Options& o, const std::string& v) {
       o.mode = v;
       // Only the check needs m; the option keeps the mode as the text given.
       game::Mode m;
       if (!game::ModeFromName(v, m)) return "unknown mode " + Quote(v) + " (Normal, Hard or Special)";
       return std::string();
     }},
    {"--seconds", "S", "stop after S seconds (headless: of game frames; 30 s when neither this nor --frames)",
     [](Options& o, const std::string& v) {
       double s = 0;
       std::string e = Seconds(v, "--seconds", s);
       if (e.empty()) o.seconds = s;
       return e;
     }},
    {"--frames", "N", "stop after N frames",
     [](Options& o, const std::string& v) {
       long long n = 0;
       // The range is checked on the long long, before the cast to long, which has 32 bits on some
       // platforms.
       if (!ParseLong(v, n) || n < 0 || n > kMaxFrames)
         return "--frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", got " + Quote(v);
       o.frames = static_cast<long>(n);
       return std::string();
     }},
    {"--dt", "SECONDS", "the fixed frame time of a headless run (default 1/60)",
     [](Options& o, const std::string& v) {
       double s = 0;
       // Zero is refused because FramesOf divides by this value, while 1 itself is accepted.
       // ParseDouble takes decimals only, so a word such as 1/60 is refused too.
       if (!ParseDouble(v, s) || s <= 0 || s > 1) return "--dt needs seconds between 0 and 1, got " + Quote(v);
       o.dt = s;
       return std::string();
     }},
    {"--seed", "N", "seed of the game's random numbers, 0 to 18446744073709551615 (headless default 1)",
     [](Options& o, const std::string& v) {
       // ParseUnsigned writes only on success, so a bad word leaves the earlier seed in place.
       if (!ParseUnsigned(v, o.seed)) return "--seed needs a whole number from 0 to 2^64-1, got " + Quote(v);
       o.seedGiven = true;
       return std::string();
     }},
    {"--lang", "en|ja", "the language of the game's words for this run, over the title's choice: en or English, ja or Japanese (any case)",
     [](Options& o, const std::string& v) {
       // The game speaks two languages; anything else would quietly play in English.
       std::string lower;
       // Lowers ASCII letters only, so the result does not depend on the locale.
       for (char c : v) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
       if (lower == "en" || lower == "english") {
         // The full name is stored, whichever spelling was given: "EN" and "english" both end as
         // "English".
         o.lang = "English";
       } else if (lower == "ja" || lower == "japanese") {
         o.lang = "Japanese";
       } else {
         return "unknown language " + Quote(v) + " (en or ja)";
       }
       return std::string();
     }},
    {"--data-dir", "DIR", "keep the saved records in DIR",
     [](Options& o, const std::string& v) {
       o.dataDir = v;
       return v.empty() ? std::string("--data-dir needs a directory") : std::string();
     }},
    {"--script", "FILE", "play the timed input of FILE (TIME ACTION ARGS a line; see README)",
     [](Options& o, const std::string& v) {
       o.script = v;
       return v.empty() ? std::string("--script needs a file") : std::string();
     }},
    {"--trace", "FILE", "write what happens to FILE as JSON lines (-: the standard output)",
     [](Options& o, const std::string& v) {
       o.trace = v;
       return v.empty() ? std::string("--trace needs a file") : std::string();
     }},
    {"--screenshot", "FILE[@S]", "save a PNG at S seconds, or at the end (may be given more than once; - for standard output)",
     [](Options& o, const std::string& v) {
       Screenshot s;
       auto at = v.rfind('@');
       // Without an @, at is npos and substr takes the whole word.
       s.path = v.substr(0, at);
       if (at != std::string::npos) {
         double t = 0;
         if (!Seconds(v.substr(at + 1), "--screenshot", t).empty())
           return "--screenshot time must be seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                  ", got " + Quote(v);
         s.at = t;
       }
       if (s.path.empty()) return std::string("--screenshot needs FILE or FILE@SECONDS");
       // Added to a list, so repeating the option adds pictures instead of replacing the earlier
       // one.
       o.screenshots.push_back(s);
       return std::string();
     }},
    {"--window", "WxH", "the window's size (default 1334x750), and the headless picture's",
     [](Options& o, const std::string& v) {
       auto x = v.find('x');
       long long w = 0, h = 0;
       // The npos test must come first: npos + 1 wraps to 0, and the height would be read from the
       // start of the word. In "1334x750x2" the second x lands in the height, which ParseLong
       // refuses.
       if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) || w < 64 ||
           h < 64 || w > 8192 || h > 8192)
         return "--window needs WIDTHxHEIGHT (64 to 8192), got " + Quote(v);
       o.windowW = static_cast<int>(w);
       o.windowH = static_cast<int>(h);
       o.windowGiven = true;
       return std::string();
     }},
    {"--fullscreen", nullptr, "start in full screen",
     [](Options& o, const std::string&) {
       o.fullscreen = true;
       // Full screen counts as a window choice made on the command line, just as --window does.
       o.windowGiven = true;
       return std::string();
     }},
    {"--autoplay", nullptr, "the game's own player plays, game after game (headless or in a window)",
     [](Options& o, const std::string&) {
       o.autoplay = true;
       return std::string();
     }},
    {"--autoplay-error", "MS", "give the player a timing error: a normal spread of MS ms on each tap (0 to 1000)",
     [](Options& o, const std::string& v) {
       double ms = 0;
       if (!ParseDouble(v, ms) || !(ms >= 0 && ms <= 1000))
         return "--autoplay-error needs milliseconds from 0 to 1000, got " + Quote(v);
       // Giving an error or a game count switches the player on, so --autoplay need not be added.
       o.autoplay = true;
       o.autoplayErrorMs = ms;
       return std::string();
     }},
    {"--autoplay-games", "N", "the player plays N games (1 to 1000000) and leaves the last result on screen",
     [](Options& o, const std::string& v) {
       long long n = 0;
       if (!ParseLong(v, n) || n < 1 || n > 1000000)
         return "--autoplay-games needs a count from 1 to 1000000, got " + Quote(v);
       o.autoplay = true;
       o.autoplayGames = static_cast<int>(n);
       return std::string();
     }},
    {"--cpu", "SEATS", "the computer plays these versus seats, e.g. 2,3,4 (seats 1 to 4)",
     [](Options& o, const std::string& v) {
       std::vector<int> seats;
       // one digit per seat, commas between: "2", "2,3,4"
       for (size_t i = 0; i < v.size(); i += 2) {
         const bool digit = v[i] >= '1' && v[i] <= '4';
         const bool end = i + 1 == v.size() || v[i + 1] == ',';
         // The last test refuses a trailing comma: in "2," the index after the digit is 1, which
         // is also the last index.
         if (!digit || !end || i + 1 == v.size() - 1) return "--cpu needs seats from 1 to 4 with commas between, got " + Quote(v);
         seats.push_back(v[i] - '0');
       }
       // An empty word skips the loop, so it has to be caught here.
       if (seats.empty()) return "--cpu needs seats from 1 to 4 with commas between, got " + Quote(v);
       o.cpuSeats = seats;
       return std::string();
     }},
    {"--cpu-error", "MS", "the computer seats' timing error in ms (0 to 1000; easy 150, normal 90, hard 40)",
     [](Options& o, const std::string& v) {
       double ms = 0;
       if (!ParseDouble(v, ms) || !(ms >= 0 && ms <= 1000))
         return "--cpu-error needs milliseconds from 0 to 1000, got " + Quote(v);
       // Unlike --autoplay-error this switches nothing on; the seats come from --cpu alone.
       o.cpuErrorMs = ms;
       return std::string();
     }},
    {"--show-ads", nullptr, "draw grey stand-in strips where banners would be, for layout checks",
     [](Options& o, const std::string&) {
       o.showAds = true;
       return std::string();
     }},
    {"--no-ads", nullptr, "draw nothing where banners would be (the default; kept for old command lines)",
     [](Options& o, const std::string&) {
       // Shares its field with --show-ads, so the later of the two on the line wins.
       o.showAds = false;
       return std::string();
     }},
    {"--dev", nullptr, "show the developer page's button on the title",
     [](Options& o, const std::string&) {
       o.dev = true;
       return std::string();
     }},
    {"--version", nullptr, "print the version and exit",
     [](Options& o, const std::string&) {
       o.version = true;
       return std::string();
     }},
    {"--help", nullptr, "print this help and exit (also -h)",
     [](Options& o, const std::string&) {
       // Only noted here. The rest of the line is still parsed, and main reports an error in it
       // before it prints any help.
       o.help = true;
       return std::string();
     }},
};

// both numbers are checked finite and in range when parsed
double FramesOf(const Options& o) { return std::ceil((o.seconds ? *o.seconds : 30.0) / o.dt - 1e-9); }

// Names must match in full, with -h as the one short form. The pointer leads into the static table
// and is null for an unknown name.
const OptionRow* FindOption(const std::string& name) {
  std::string n = name == "-h" ? "--help" : name;
  for (const OptionRow& s : kOptions)
    if (n == s.name) return &s;
  return nullptr;
}

}  // namespace

// Written by hand, not built from kOptions, so a new row needs its entry here as well.
const char* UsageText() {
  return "usage: quilbery [--headless] [--scene NAME] [--mode Normal|Hard|Special] [--seconds S | --frames N]\n"
         "                [--dt SECONDS] [--seed N] [--lang en|ja] [--data-dir DIR] [--script FILE] [--trace FILE]\n"
         "                [--screenshot FILE[@SECONDS]]... [--window WxH] [--fullscreen] [--show-ads] [--dev]\n"
         "                [--autoplay] [--autoplay-error MS] [--autoplay-games N] [--cpu SEATS] [--cpu-error MS]\n"
         "                [--version] [--help]\n";
}

// The command line wins over the stored choice, and that over the device's language. An empty name
// from ChosenLanguage passes the decision on to the device code.
std::string LanguageOfRun(const std::string& given, int32_t stored, const std::string& deviceCode) {
  if (!given.empty()) return given;
  std::string chosen = game::records::ChosenLanguage(stored);
  return chosen.empty() ? platform::LanguageNameFromCode(deviceCode) : chosen;
}

const char* VersionText() { return "quilbery " QUILBERY_VERSION "\n"; }

std::string HelpText() {
  std::string out = UsageText();
  out += "\nOptions:\n";
  for (const OptionRow& s : kOptions) {
    std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
    // Pads the left column to 32 characters so the help texts line up; a longer entry gets two
    // spaces to keep it apart from its text.
    if (left.size() < 32) left.resize(32, ' ');
    else left += "  ";
    out += left + s.help + "\n";
  }
  out +=
      "\nControls:\n"
      "  click or touch the turret to fire; Enter, keypad Enter, Space, Z or a controller's A button fire too\n"
      "  menus: the arrow keys (a controller's d-pad) move the gold frame, Enter (or A) presses it;\n"
      "    on the title Up and Down pick a mode (the round buttons lie below); Space opens the player count\n"
      "  Escape (or a controller's Start or B) is the back key: pause, resume, close help, leave the result;\n"
      "    on the title it asks whether to quit\n"
      "  Ctrl+Q: quit (the records saved)\n"
      "  F11 or Alt+Enter: full screen\n"
      "  the window keeps its size and full-screen state for the next start (window.txt beside the records)\n"
      "\nSaved records (best scores, sound setting): records.json in the user's data folder,\n"
      "  $XDG_DATA_HOME/Quilbery/ (usually ~/.local/share/Quilbery/), or in --data-dir DIR; those of earlier\n"
      "  versions (in .../Quilbery/Quilbery/) are moved there at the first start, the old file kept as records.json.moved\n"
      "\nExit status: 0 done; 1 the environment failed (no display, renderer or SDL, a full disk, a best\n"
      "  score that could not be saved);\n"
      "  2 bad input (an unknown option or scene, a bad value, script or path)\n";
  return out;
}

// Stops at the first error, leaving the options read so far in the result, so a caller must look
// at error before using them.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const OptionRow* option = FindOption(args[i]);
    if (!option) {
      r.error = "unknown option " + Quote(args[i]);
      return r;
    }
    std::string value;
    if (option->value) {
      if (i + 1 >= args.size()) {
        r.error = std::string(option->name) + " needs " + option->value;
        return r;
      }
      // The next word is taken whatever it begins with, which lets "-" stand for the standard
      // output.
      value = args[++i];
    }
    r.error = option->apply(o, value);
    if (!r.error.empty()) return r;
  }
  // Checked after the loop, so the order of the options on the line makes no difference.
  if (o.seconds && o.frames) {
    r.error = "give --seconds or --frames, not both";
  } else if (o.headless && !o.frames && FramesOf(o) > static_cast<double>(kMaxFrames)) {
    // A long time with a short step can pass the limit though each is in range by itself: 100 s at
    // 0.001 is already 100000 frames.
    r.error = "--seconds at this --dt is more than " + std::to_string(kMaxFrames) + " frames";
  }
  return r;
}

namespace {
// Gives 0 to 15 for a hex digit of either case and -1 for other characters.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// a malformed escape stays as it stands
std::string Unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out.push_back(' ');
    } else if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      // "%2C" gives 2 * 16 + 12 = 44, a comma. A cut-off escape such as "%4" at the end fails the
      // length test and is copied as it is.
      out.push_back(static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2])));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}
}  // namespace

// "headless&seed=7&lang" becomes --headless, --seed, 7, --lang and -.
std::vector<std::string> ArgsFromQuery(const std::string& query) {
  std::vector<std::string> args;
  size_t start = 0;
  // Start may equal the size, which yields one empty last piece; the next start is then past the
  // end and stops the loop.
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string pair = query.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    // Unescaped only after the split, so an escaped & or = inside a value does not cut it in two.
    std::string name = Unescape(pair.substr(0, eq));
    bool hasValue = eq != std::string::npos;
    std::string value = hasValue ? Unescape(pair.substr(eq + 1)) : std::string();
    std::string option = "--" + name;
    args.push_back(option);
    // The row tells whether an argument is due. A missing or empty one is filled with "-", because
    // ParseOptions would otherwise take the following option as the value.
    const OptionRow* row = FindOption(option);
    // a flag given a value, or an unknown name, is left for ParseOptions to refuse
    if (row && row->value) args.push_back(hasValue && !value.empty() ? value : "-");
    else if (hasValue && !value.empty()) args.push_back(value);
  }
  return args;
}

long HeadlessFrames(const Options& o) {
  if (o.frames) return *o.frames;
  // Part frames round up: 0.5 s at 0.2 gives 2.5, so 3 frames. The small amount FramesOf subtracts
  // first keeps a rounding error just above a whole number from adding a frame.
  double n = FramesOf(o);  // the cap keeps the cast defined
  return n >= static_cast<double>(kMaxFrames) ? kMaxFrames : static_cast<long>(n);
}

}  // namespace app
