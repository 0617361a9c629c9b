// The command line and scripts, and headless runs of the real binary.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/script.h"
#include "core/game_manager.h"
#include "platform/store.h"
#include "support/trace_reader.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int status;
  std::string err;
};

// runs the game binary with arguments after a shell's `before` (a limit, the
// environment), returning its exit status and stderr
GameRun RunShell(const std::string& before, const std::string& args) {
  fs::path errFile = fs::temp_directory_path() / ("quilbery-err-" + std::to_string(::getpid()));
  std::string cmd = before + " " + std::string(QUILBERY_BINARY) + " " + args + " 2>" + errFile.string() + " >/dev/null";
  int raw = std::system(cmd.c_str());
  std::ifstream in(errFile);
  std::stringstream s;
  s << in.rdbuf();
  fs::remove(errFile);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, s.str()};
}
GameRun RunGame(const std::string& args) { return RunShell("", args); }

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("quilbery-app-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  fs::path dir;
};

// A first start after an update: the records an earlier version kept one folder
// too deep are in today's folder, the game reads them (its best is shown), and the
// old file is kept beside them.
TEST_F(TempDir, AFirstStartMovesTheRecordsUpFromTheDoubledFolder) {
  fs::path share = dir / "home/.local/share", former = share / "Quilbery/Quilbery";
  fs::create_directories(former);
  const std::string old = R"({"ints":{"NomalBest":4321,"Fish07":1}})";
  std::ofstream(former / "records.json") << old;
  std::ofstream(former / "window.txt") << "800 450 0\n";
  fs::path trace = dir / "t.jsonl";
  GameRun r = RunShell("HOME=" + (dir / "home").string() + " XDG_DATA_HOME=",
                       "--headless --frames 3 --trace " + trace.string());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("saved records moved from " + former.string()), std::string::npos) << r.err;
  platform::Store::Values v;
  std::string dropped, why;
  ASSERT_TRUE(platform::Store::Parse(testing_support::ReadFileText(share / "Quilbery/records.json"), v, dropped, why));
  EXPECT_EQ(v.ints["NomalBest"], 4321);
  EXPECT_EQ(v.ints["Fish07"], 1);
  EXPECT_EQ(testing_support::ReadFileText(share / "Quilbery/records.json.moved"), old);
  EXPECT_EQ(testing_support::ReadFileText(share / "Quilbery/window.txt"), "800 450 0\n");
  EXPECT_FALSE(fs::exists(former));
}

}  // namespace

TEST(Options, ParseTheDocumentedCommandLine) {
  auto r = app::ParseOptions({"--headless", "--scene", "GameScene", "--mode", "Hard", "--frames", "120", "--dt", "0.02",
                              "--seed", "9", "--lang", "Japanese", "--screenshot", "a.png@1.5", "--screenshot",
                              "b.png", "--window", "648x488"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.mode, "Hard");
  EXPECT_EQ(*r.options.frames, 120);
  EXPECT_DOUBLE_EQ(r.options.dt, 0.02);
  EXPECT_EQ(r.options.seed, 9u);
  ASSERT_EQ(r.options.screenshots.size(), 2u);
  EXPECT_DOUBLE_EQ(*r.options.screenshots[0].at, 1.5);
  EXPECT_EQ(r.options.screenshots[0].path, "a.png");
  EXPECT_FALSE(r.options.screenshots[1].at);
  EXPECT_EQ(r.options.windowW, 648);
  EXPECT_FALSE(r.options.autoplay);

  auto bot = app::ParseOptions({"--autoplay-error", "75"});
  ASSERT_EQ(bot.error, "");
  EXPECT_TRUE(bot.options.autoplay) << "an error asks for the bot";
  EXPECT_DOUBLE_EQ(bot.options.autoplayErrorMs, 75);
  EXPECT_TRUE(app::ParseOptions({"--autoplay"}).options.autoplay);
  auto games = app::ParseOptions({"--autoplay-games", "3"});
  ASSERT_EQ(games.error, "");
  EXPECT_TRUE(games.options.autoplay) << "a count of games asks for the bot";
  EXPECT_EQ(games.options.autoplayGames, 3);
  EXPECT_EQ(app::ParseOptions({"--autoplay"}).options.autoplayGames, 0) << "no count: no end";
}

// The mode and the language are taken as a player would write them: the title's names
// and the game's own, in any case; what the game cannot play is refused, not guessed.
TEST(Options, ModesAndLanguagesAsAPlayerWritesThem) {
  const struct {
    const char* option;
    const char* given;
    const char* kept;  // null: refused
  } cases[] = {
      {"--mode", "Normal", "Normal"}, {"--mode", "NORMAL", "NORMAL"}, {"--mode", "nomal", "nomal"},
      {"--mode", "Nomal", "Nomal"},   {"--mode", "hard", "hard"},     {"--mode", "SPECIAL", "SPECIAL"},
      {"--mode", "Easy", nullptr},    {"--mode", "Normals", nullptr}, {"--lang", "en", "English"},
      {"--lang", "EN", "English"},    {"--lang", "english", "English"}, {"--lang", "ja", "Japanese"},
      {"--lang", "Japanese", "Japanese"}, {"--lang", "JAPANESE", "Japanese"}, {"--lang", "fr", nullptr},
      {"--lang", "Klingon", nullptr},
  };
  for (const auto& c : cases) {
    auto r = app::ParseOptions({c.option, c.given});
    if (!c.kept) {
      EXPECT_NE(r.error, "") << c.option << " " << c.given;
      EXPECT_EQ(r.error.find('\n'), std::string::npos);
      continue;
    }
    ASSERT_EQ(r.error, "") << c.option << " " << c.given;
    EXPECT_EQ(std::string(c.option) == "--mode" ? r.options.mode : r.options.lang, c.kept);
  }
  const struct {
    const char* name;
    game::Mode mode;
  } modes[] = {{"Normal", game::Mode::Nomal}, {"nomal", game::Mode::Nomal}, {"HARD", game::Mode::Hard},
               {"special", game::Mode::Special}};
  for (const auto& m : modes) {
    game::Mode got = game::Mode::Special;
    if (m.mode == game::Mode::Special) got = game::Mode::Nomal;
    ASSERT_TRUE(game::ModeFromName(m.name, got)) << m.name;
    EXPECT_EQ(got, m.mode) << m.name;
  }
}

TEST(Options, BadInputIsOneClearLine) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--mode", "Easy"}, {"--seconds", "x"}, {"--frames", "-1"}, {"--dt", "0"},
      {"--seconds", "1", "--frames", "2"}, {"--window", "10x10"}, {"--scene"}, {"--screenshot", "a.png@soon"},
      {"--autoplay-error"}, {"--autoplay-error", "-5"}, {"--autoplay-error", "nan"}, {"--autoplay-error", "1e9"},
      {"--autoplay-games", "0"}, {"--autoplay-games", "-1"}, {"--autoplay-games", "1.5"}, {"--autoplay-games", "2000000"}};
  for (auto& args : bad) {
    auto r = app::ParseOptions(args);
    EXPECT_FALSE(r.error.empty()) << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

// Numbers are plain decimals, in range, before anything is cast: NaN, infinity,
// hexadecimal, exponents, blanks and trailing bytes are refused.
TEST(Options, NumbersAreCheckedBeforeAnyCast) {
  const std::vector<std::vector<std::string>> bad = {
      {"--dt", "nan"},        {"--dt", "inf"},          {"--dt", "-0.5"},        {"--dt", "1e-3"},
      {"--seconds", "nan"},   {"--seconds", "inf"},     {"--seconds", "1e18"},   {"--seconds", "-1"},
      {"--seconds", "2000000"}, {"--seconds", " 1"},    {"--seconds", "1 "},     {"--seconds", "0x10"},
      {"--seconds", "1.5s"},  {"--seconds", "."},       {"--seconds", "1."},     {"--seconds", "+1"},
      {"--frames", "0x10"},   {"--frames", "1.0"},      {"--frames", "99999999999999999999"},
      {"--frames", "100000001"}, {"--seed", "-1"},      {"--seed", "18446744073709551616"},
      {"--seed", "1e3"},      {"--window", "0x10x10"},  {"--window", "1e3x700"}, {"--screenshot", "a.png@nan"},
      {"--screenshot", "a.png@inf"},
      {"--headless", "--seconds", "1000000", "--dt", "0.001"},  // a billion frames
      {"--seconds", std::string("1\0junk", 6)}};
  for (auto& args : bad) {
    auto r = app::ParseOptions(args);
    EXPECT_FALSE(r.error.empty()) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
  struct Good {
    std::vector<std::string> args;
    double seconds;
  };
  for (const Good& g : {Good{{"--seconds", "0"}, 0}, Good{{"--seconds", "1.25"}, 1.25}, Good{{"--seconds", ".5"}, 0.5},
                        Good{{"--seconds", "1000000"}, 1e6}}) {
    auto r = app::ParseOptions(g.args);
    ASSERT_EQ(r.error, "") << g.args[1];
    EXPECT_DOUBLE_EQ(*r.options.seconds, g.seconds);
  }
  auto seed = app::ParseOptions({"--seed", "18446744073709551615"});
  ASSERT_EQ(seed.error, "");
  EXPECT_EQ(seed.options.seed, 18446744073709551615ull) << "a seed may use all 64 bits";
  auto frames = app::ParseOptions({"--headless", "--seconds", "1", "--dt", "0.3"});
  ASSERT_EQ(frames.error, "");
  EXPECT_EQ(app::HeadlessFrames(frames.options), 4);
}

// A word echoed in a message never carries a raw control byte to the terminal.
TEST(Options, MessagesEscapeControlCharacters) {
  const std::vector<std::vector<std::string>> bad = {
      {"--\x1b[2J"}, {"--mode", "Ha\rrd"}, {"--seconds", "1\n2"}, {"--window", "\x07x1"}};
  for (auto& args : bad) {
    auto r = app::ParseOptions(args);
    ASSERT_FALSE(r.error.empty());
    for (unsigned char c : r.error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " in " << r.error;
  }
  auto s = app::ParseScript("1 jump\x1b[31m\n", "s\x1b");
  for (unsigned char c : s.error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " in " << s.error;
}

TEST(Options, HelpHasALinePerOptionTheControlsRecordsAndExitStatuses) {
  std::string help = app::HelpText();
  for (const char* option : {"--headless", "--scene", "--mode", "--seconds", "--frames", "--dt", "--seed", "--lang",
                             "--data-dir", "--script", "--trace", "--screenshot", "--window", "--fullscreen",
                             "--version", "--help"})
    EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  for (const char* part : {"Controls:", "records.json", "--data-dir DIR", "Exit status: 0", "1 the environment", "2 bad input"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  EXPECT_TRUE(app::ParseOptions({"--version"}).options.version);
  EXPECT_TRUE(app::ParseOptions({"-h"}).options.help);
}

// A web page's query string stands for the command line and goes through the same
// checks: each case is the query and the arguments it stands for.
TEST(Options, AQueryStringIsTheCommandLine) {
  struct Case {
    const char* query;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"", {}},
      {"scene=GameScene&mode=Hard&autoplay&seed=3&trace",
       {"--scene", "GameScene", "--mode", "Hard", "--autoplay", "--seed", "3", "--trace", "-"}},
      {"lang=Japanese&&no-ads&", {"--lang", "Japanese", "--no-ads"}},
      {"lang=Old+Norse&scene=Game%53cene", {"--lang", "Old Norse", "--scene", "GameScene"}},
      {"scene=%zz%4", {"--scene", "%zz%4"}},  // a broken escape stays as it is
      {"trace=", {"--trace", "-"}},
      {"autoplay=1", {"--autoplay", "1"}},  // a flag given a value: left for the checks
      {"%2D%2Dhelp", {"----help"}},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ArgsFromQuery(c.query), c.args) << c.query;
  // what the checks make of them, as of a command line
  auto good = app::ParseOptions(app::ArgsFromQuery("scene=GameScene&mode=Hard&autoplay&seed=3&trace"));
  EXPECT_EQ(good.error, "");
  EXPECT_EQ(good.options.trace, "-");
  EXPECT_EQ(good.options.seed, 3u);
  for (const char* bad : {"mode=Easy", "autoplay=1", "seed=x", "frames=-1", "nonsense"})
    EXPECT_NE(app::ParseOptions(app::ArgsFromQuery(bad)).error, "") << bad;
}

TEST(Script, NumbersAreCheckedBeforeAnyCast) {
  const char* bad[] = {"nan tap A\n",          "inf tap A\n",       "1e300 tap A\n",       "-1 tap A\n",
                       "0x10 tap A\n",         "2000000 tap A\n",   "1 up 1e300\n",        "1 up 1.5\n",
                       "1 up -1\n",            "1 up 1001\n",       "1 down 1 nan 2\n",    "1 touch 1 inf\n",
                       "1 touch 1e300 1\n",    "1 touch 1 2000000\n", "1 move 99999999999999999999 1 2\n"};
  for (const char* text : bad) {
    auto r = app::ParseScript(text, "s");
    EXPECT_EQ(r.error.rfind("s:1:", 0), 0u) << text << " -> " << r.error;
  }
  auto nul = app::ParseScript(std::string("1\0junk tap A\n", 13), "s");
  EXPECT_FALSE(nul.error.empty()) << "a NUL inside a number";
  auto good = app::ParseScript("0.5 up 1000\n1000000 touch -5.5 1000000\n", "s");
  ASSERT_EQ(good.error, "");
  EXPECT_EQ(good.actions[0].id, 1000);
  EXPECT_FLOAT_EQ(good.actions[1].x, -5.5f);
}

TEST(Script, ActionsParseAndSortByTime) {
  auto r = app::ParseScript("# a comment\n2 tap ShotArea\n0.5 touch 667 600\n1 down 1 10 20 # finger\n1.2 move 1 30 40\n"
                            "1.5 up 1\n3 key back\n4 quit\n",
                            "s.txt");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.actions.size(), 7u);
  EXPECT_EQ(r.actions[0].kind, app::ScriptAction::Kind::Touch);
  EXPECT_EQ(r.actions[4].kind, app::ScriptAction::Kind::Tap);
  EXPECT_EQ(r.actions[4].name, "ShotArea");
  EXPECT_EQ(r.actions[5].name, "back");
}

TEST(Script, ErrorsNameTheLine) {
  const std::pair<const char*, const char*> bad[] = {{"1 touch 5\n", "s:1:"},
                                                     {"\n\nsoon tap A\n", "s:3:"},
                                                     {"1 jump\n", "s:1:"},
                                                     {"1 up\n", "s:1:"},
                                                     {"1 quit now\n", "s:1:"}};
  for (auto& [text, where] : bad) {
    auto r = app::ParseScript(text, "s");
    EXPECT_EQ(r.error.rfind(where, 0), 0u) << text << " -> " << r.error;
    EXPECT_TRUE(r.actions.empty());
  }
}

TEST_F(TempDir, BadInputExitsWithStatusTwo) {
  auto script = Write("bad.txt", "0 tap ShotArea\nlater touch 1 2\n");
  const std::pair<std::string, std::string> cases[] = {
      {"--nope", "unknown option"},
      {"--headless --scene Nowhere --frames 1", "unknown scene"},
      {"--headless --frames 1 --script " + (dir / "missing.txt").string(), "cannot read"},
      {"--headless --frames 1 --script " + script.string(), "bad.txt:2:"},
      {"--headless --frames 1 --trace " + (dir / "no" / "such" / "dir" / "t.jsonl").string(), "trace"},
      // checked before a window would open: without a display these said "no display"
      {"--scene Nowhere --frames 1", "unknown scene"},
      {"--frames 1 --trace " + (dir / "no" / "such" / "dir" / "t.jsonl").string(), "trace"},
      {"--frames 1 --screenshot " + (dir / "no" / "such" / "x.png").string(), "screenshot"},
      {"--frames 1 --script " + script.string(), "bad.txt:2:"},
  };
  for (auto& [args, says] : cases) {
    GameRun r = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY", args + " --data-dir " + dir.string());
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find(says), std::string::npos) << args << ": " << r.err;
  }
}

// Where no window can open, the player reads the game's one line and nothing of the
// drivers it tried (SDL's Wayland attempt printed "XDG_RUNTIME_DIR is invalid" first).
TEST_F(TempDir, NoDisplayIsTheGamesOneLineAndStatusOne) {
  GameRun r = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER",
                       "--frames 1 --data-dir " + dir.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("XDG_RUNTIME_DIR is invalid"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// A script must be a regular file of a sane size: a folder, a device or a FIFO is
// refused at once (not read forever, not taken as an empty script).
TEST_F(TempDir, AScriptIsOnlyARegularFileOfASaneSize) {
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  Write("big.txt", std::string(app::kMaxScriptBytes + 1, '\n'));
  for (const fs::path& p : {dir, fs::path("/dev/zero"), dir / "fifo", dir / "big.txt"}) {
    auto r = app::LoadScript(p.string());
    EXPECT_NE(r.error.find("cannot read the script"), std::string::npos) << p << ": " << r.error;
    GameRun run = RunGame("--headless --frames 1 --data-dir " + (dir / "d").string() + " --script " + p.string());
    EXPECT_EQ(run.status, 2) << p << ": " << run.err;
  }
  Write("ok.txt", std::string(app::kMaxScriptBytes - 10, '\n') + "1 quit\n");
  EXPECT_EQ(app::LoadScript((dir / "ok.txt").string()).error, "");
}

// A trace or a screenshot goes to a regular file or to standard output: never into
// the records (a trace there cut the best off and the game kept the stub aside), a
// FIFO (no reader: the game waited forever) or a device (/dev/full took it all and
// said nothing). Refused with status 2, before anything is written.
TEST_F(TempDir, AnOutputIsARegularFileOrStandardOutputNeverTheRecords) {
  fs::path d = dir / "d";
  fs::create_directories(d);
  const std::string records = R"({"ints": {"NomalBest": 100}})";
  std::ofstream(d / "records.json") << records;
  std::ofstream(d / "records.json.corrupt") << records;
  std::ofstream(d / "window.txt") << "800 450 0\n";
  fs::create_hard_link(d / "records.json", dir / "hard");
  fs::create_symlink(d / "records.json", dir / "soft");
  fs::create_symlink(dir / "nothing", dir / "dangling");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::path home = dir / "home", homeRecords = home / ".local/share/Quilbery", former = homeRecords / "Quilbery";
  fs::create_directories(former);
  std::ofstream(homeRecords / "records.json") << records;
  // an earlier version's folder, still to be moved up: its files are the records' too
  std::ofstream(former / "records.json") << records;
  struct Case {
    std::string env, args, says;
  };
  const std::string data = " --data-dir " + d.string();
  const Case cases[] = {
      {"", "--trace " + (d / "records.json").string() + data, "records' own files"},
      {"", "--screenshot " + (d / "records.json").string() + data, "records' own files"},
      {"", "--trace " + (dir / "hard").string() + data, "records' own files"},
      {"", "--trace " + (dir / "soft").string() + data, "records' own files"},
      {"", "--trace " + (d / "records.json.corrupt").string() + data, "records' own files"},
      {"", "--trace " + (d / "records.json.corrupt7").string() + data, "records' own files"},
      {"", "--trace " + (d / "records.json.tmp-abcdef").string() + data, "records' own files"},
      {"", "--screenshot " + (d / "window.txt").string() + data, "records' own files"},
      {"cd " + d.string() + " &&", "--trace ./records.json --data-dir .", "records' own files"},
      {"HOME=" + home.string() + " XDG_DATA_HOME= ", "--trace " + (homeRecords / "records.json").string(),
       "records' own files"},
      {"HOME=" + home.string() + " XDG_DATA_HOME= ", "--trace " + (former / "records.json").string(),
       "records' own files"},
      {"", "--trace " + (dir / "fifo").string() + data, "a FIFO"},
      {"", "--screenshot " + (dir / "fifo").string() + data, "a FIFO"},
      {"", "--trace /dev/full" + data, "a device"},
      {"", "--screenshot /dev/full" + data, "a device"},
      {"", "--trace " + dir.string() + data, "a folder"},
      {"", "--trace " + (dir / "dangling").string() + data, "a link to nothing"},
      {"", "--trace " + (dir / "same.out") .string() + " --screenshot " + (dir / "same.out").string() + data,
       "the trace file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // a run that waited on the FIFO would be ended here, and fail
    GameRun r = RunShell(c.env + " timeout 60", "--headless --frames 2 " + c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(testing_support::ReadFileText(d / "records.json"), records);
    EXPECT_EQ(testing_support::ReadFileText(homeRecords / "records.json"), records);
    EXPECT_EQ(testing_support::ReadFileText(former / "records.json"), records) << "a refused run moves nothing";
    EXPECT_EQ(testing_support::ReadFileText(d / "window.txt"), "800 450 0\n");
    EXPECT_FALSE(fs::exists(d / "records.json.corrupt1"));
    EXPECT_FALSE(fs::exists(dir / "same.out"));
  }
}

// A write that fails (a full disk, a reader gone) is one line and status 1, and a
// screenshot is whole or not there: a full disk cut one short with status 0.
TEST_F(TempDir, AFailedOutputIsOneLineAndStatusOneAndNoHalfFile) {
  std::string data = " --data-dir " + (dir / "d").string();
  fs::path shot = dir / "shot.png";
  struct Case {
    const char* what;
    std::string before, args;
  };
  const Case cases[] = {
      // ulimit -f counts blocks of 512 bytes: a picture of the title is far larger
      {"a full disk under a screenshot", "ulimit -f 40;", "--headless --frames 2 --screenshot " + shot.string()},
      {"a full disk under a screenshot at a time", "ulimit -f 40;",
       "--headless --seconds 1 --screenshot " + shot.string() + "@0.5"},
      {"a full disk under the trace", "ulimit -f 2;", "--headless --seconds 10 --trace " + (dir / "t.jsonl").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun r = RunShell(c.before, c.args + data);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(shot)) << "half a picture left";
    for (auto& e : fs::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  }
  // the reader of the trace goes away: the game says so, and is not killed by SIGPIPE
  std::string status = (dir / "status").string();
  std::string cmd = "( " + std::string(QUILBERY_BINARY) + " --headless --autoplay --seconds 600 --trace -" + data +
                    " 2>" + (dir / "err").string() + "; echo $? >" + status + " ) | head -c 100 >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(testing_support::ReadFileText(status), "1\n") << testing_support::ReadFileText(dir / "err");
  EXPECT_NE(testing_support::ReadFileText(dir / "err").find("Broken pipe"), std::string::npos);
  // and standard output takes a whole picture
  cmd = std::string(QUILBERY_BINARY) + " --headless --frames 2 --window 320x180 --screenshot -" + data + " >" +
        (dir / "out.png").string() + " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string png = testing_support::ReadFileText(dir / "out.png");
  ASSERT_GT(png.size(), 100u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

// A best that is in no file at the end is said in one line, with status 1: another
// program held the records' lock as the game ended (it waits 2 s for it), or there
// is no folder to keep records in (said at the start too).
TEST_F(TempDir, ABestThatCouldNotBeSavedIsOneLineAndStatusOne) {
  fs::path d = dir / "d";
  fs::create_directories(d);
  std::ofstream(dir / "afile") << "x";
  const std::string game = "--headless --autoplay --seconds 200 --seed 3";
  const std::string hold = (dir / "hold").string(), held = (dir / "held").string();
  struct Case {
    const char* what;
    std::string before, args;
    bool saved;
    const char* startSays;
  };
  const Case cases[] = {
      {"the lock is free", "", game + " --data-dir " + d.string(), true, nullptr},
      // held for the whole run, however slowly it goes (a fixed hold ran out before a loaded sanitizer build's game ended)
      {"the lock is held",
       "touch " + hold + "; flock -x " + d.string() + " sh -c 'touch " + held + "; while [ -e " + hold +
           " ]; do sleep 0.05; done' & while [ ! -e " + held + " ]; do sleep 0.05; done;",
       game + " --data-dir " + d.string(), false, nullptr},
      {"no HOME", "env -u HOME -u XDG_DATA_HOME", game, false, "HOME is not set"},
      {"XDG_DATA_HOME and HOME are files", "HOME=" + (dir / "afile").string() + " XDG_DATA_HOME=" + (dir / "afile").string(),
       game, false, "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(d / "records.json") << R"({"ints": {"NomalBest": 100}})";
    GameRun r = RunShell(c.before, c.args);
    fs::remove(hold);  // the holder lets go
    EXPECT_EQ(r.status, c.saved ? 0 : 1) << r.err;
    std::string lost;
    for (std::istringstream lines(r.err); std::getline(lines, lost);)
      if (lost.rfind("quilbery:", 0) == 0) break;
    if (c.saved) {
      EXPECT_GT(testing_support::ReadFileText(d / "records.json").find("NomalBest"), 0u);
      EXPECT_EQ(testing_support::ReadFileText(d / "records.json").find("\"NomalBest\": 100"), std::string::npos);
    } else {
      EXPECT_NE(lost.find("NomalBest"), std::string::npos) << r.err;
      EXPECT_NE(lost.find("lost"), std::string::npos) << r.err;
      EXPECT_EQ(testing_support::ReadFileText(d / "records.json"), R"({"ints": {"NomalBest": 100}})");
    }
    if (c.startSays) {
      EXPECT_NE(r.err.find(c.startSays), std::string::npos) << r.err;
    }
  }
}

// The signals that ask a program to end end a run as a closed window does: the
// records are saved and the status is 0 (SIGHUP killed the game by its default).
TEST_F(TempDir, ASignalToEndSavesAndExitsZero) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    fs::path d = dir / ("d" + std::to_string(sig));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::string dataDir = d.string();
      ::execl(QUILBERY_BINARY, QUILBERY_BINARY, "--headless", "--autoplay", "--seconds", "1000000", "--data-dir",
              dataDir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // until the first game has ended with a best
    for (int i = 0; i < 500 && testing_support::ReadFileText(d / "records.json").find("NomalBest") == std::string::npos; ++i)
      ::usleep(20000);
    ASSERT_EQ(::kill(pid, sig), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    EXPECT_NE(testing_support::ReadFileText(d / "records.json").find("NomalBest"), std::string::npos);
  }
}

// Where fontconfig finds no font at all, the labels are drawn with the game's own
// copy of its face (every label was blank, with nothing said), and one line names
// the package to install.
TEST_F(TempDir, WithoutFontsTheLabelsAreDrawnAndTheMissingPackageNamed) {
  std::ofstream(dir / "empty.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  std::string args = " --headless --frames 2 --window 640x360 --data-dir " + (dir / "d").string() + " --screenshot ";
  GameRun with = RunGame(args + (dir / "with.png").string());
  GameRun without = RunShell("FONTCONFIG_FILE=" + (dir / "empty.conf").string(), args + (dir / "without.png").string());
  ASSERT_EQ(with.status, 0) << with.err;
  ASSERT_EQ(without.status, 0) << without.err;
  EXPECT_EQ(with.err.find("fonts-motoya-l-maruberi"), std::string::npos) << with.err;
  size_t said = without.err.find("install fonts-motoya-l-maruberi");
  ASSERT_NE(said, std::string::npos) << without.err;
  EXPECT_EQ(without.err.find("fonts-motoya-l-maruberi", said + 10), std::string::npos) << "said once";
  EXPECT_EQ(testing_support::ReadFileText(dir / "without.png"), testing_support::ReadFileText(dir / "with.png"))
      << "the same face, the same labels";
}

// What goes wrong in the environment is said and ends with status 1; bad bytes in a
// script's words or a failing thread never abort the game.
TEST_F(TempDir, FailuresAreReportedNeverAborts) {
  std::string data = " --data-dir " + (dir / "d").string();
  auto script = Write("bytes.txt", "1 tap \xff\xfe\n");
  fs::path trace = dir / "t.jsonl";
  GameRun bytes = RunGame("--headless --seconds 2 --script " + script.string() + " --trace " + trace.string() + data);
  EXPECT_EQ(bytes.status, 0) << bytes.err;
  EXPECT_FALSE(testing_support::Events(testing_support::ReadFileText(trace), "log").empty());

  // a full disk: files are held to 1 KB (ulimit -f counts blocks of 512 bytes)
  fs::path big = dir / "full.jsonl";
  GameRun full = RunShell("ulimit -f 2;", "--headless --seconds 10 --trace " + big.string() + data);
  EXPECT_EQ(full.status, 1) << "a full disk is not bad input, nor success";
  EXPECT_NE(full.err.find("full.jsonl"), std::string::npos) << full.err;
  EXPECT_EQ(std::count(full.err.begin(), full.err.end(), '\n'), 1) << full.err;

  GameRun version = RunGame("--version");
  EXPECT_EQ(version.status, 0);
}

// "--trace -" writes the trace to the standard output, one JSON line each, as the
// browser's console gets it
TEST_F(TempDir, TheTraceCanGoToTheStandardOutput) {
  fs::path out = dir / "out.txt";
  std::string cmd = std::string(QUILBERY_BINARY) + " --headless --frames 3 --trace - --data-dir " + (dir / "d").string() +
                    " >" + out.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::istringstream lines(testing_support::ReadFileText(out));
  std::string line;
  int n = 0;
  bool scene = false;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line);  // every line is one event
    scene = scene || j["event"] == "scene";
    ++n;
  }
  EXPECT_GT(n, 0);
  EXPECT_TRUE(scene);
}

// The saved records are opened once the log and the trace listen: the message that a
// file was kept aside reaches both.
TEST_F(TempDir, WhatIsWrongWithTheRecordsReachesTheTraceAndTheLog) {
  fs::create_directories(dir / "d");
  Write("d/records.json", "{\"ints\": ");
  fs::path trace = dir / "t.jsonl";
  GameRun r = RunGame("--headless --frames 2 --trace " + trace.string() + " --data-dir " + (dir / "d").string());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("kept as"), std::string::npos) << r.err;
  bool traced = false;
  for (auto& e : testing_support::Events(testing_support::ReadFileText(trace), "log"))
    traced = traced || e["text"].get<std::string>().find("kept as") != std::string::npos;
  EXPECT_TRUE(traced);
  EXPECT_TRUE(fs::exists(dir / "d" / "records.json.corrupt"));
}

// A whole scripted game, from the countdown to the result: the turret fires on a
// rhythm, one shot scores, three fish escape and the third cross ends the game.
// (This seed and rhythm give such a game; if the play changes, pick them anew.)
TEST_F(TempDir, ScriptedGameFromCountdownToResult) {
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += std::to_string(3.0 + i * 2.3) + " tap ShotArea\n";
  auto script = Write("taps.txt", lines);
  auto run = [&](const std::string& name) {
    fs::path trace = dir / name;
    GameRun r = RunGame("--headless --scene GameScene --seconds 30 --seed 16 --script " + script.string() + " --trace " + trace.string() +
                        " --data-dir " + (dir / "records").string());
    EXPECT_EQ(r.status, 0) << r.err;
    return trace;
  };
  fs::path a = run("a.jsonl");
  fs::remove_all(dir / "records");
  fs::path b = run("b.jsonl");
  std::ifstream fa(a), fb(b);
  std::stringstream sa, sb;
  sa << fa.rdbuf();
  sb << fb.rdbuf();
  EXPECT_EQ(sa.str(), sb.str()) << "same seed and script, same trace";

  std::vector<std::string> sounds;  // in the order they started
  int score = 0, crosses = 0, savedBest = -1;
  bool started = false, over = false, result = false, resultState = false;
  for (auto& e : testing_support::TraceFileLines(a)) {
    std::string ev = e["event"];
    if (ev == "sound") sounds.push_back(e["name"]);
    if (ev == "score") {
      EXPECT_EQ(e["gain"], 200) << "one bullet, one fish";
      score = e["score"];
    }
    if (ev == "miss") crosses = e["crosses"];
    if (ev == "state" && e["NowGame"] == true) started = true;
    if (ev == "state" && e["PlayState"] == "RESULT") resultState = true;
    if (ev == "game_over") {
      EXPECT_EQ(crosses, 3) << "the third cross ends the game";
      over = true;
    }
    if (ev == "result") {
      EXPECT_TRUE(over);
      result = true;
    }
    if (ev == "record" && e["key"] == "NomalBest") savedBest = e["value"];
  }
  EXPECT_TRUE(started && over && result && resultState);
  EXPECT_GT(score, 0);
  EXPECT_EQ(savedBest, score) << "a first game's score is the new best";
  auto at = [&](const std::string& name, size_t from = 0) {
    for (size_t i = from; i < sounds.size(); ++i)
      if (sounds[i] == name) return i;
    return sounds.size();
  };
  ASSERT_LT(at("Game_BGM"), sounds.size());
  size_t shot = at("Shot"), hit = at("Hit"), siren = at("Siren"), record = at("newrecord");
  EXPECT_LT(at("Game_BGM"), shot);
  EXPECT_LT(shot, hit);
  EXPECT_LT(hit, sounds.size());
  EXPECT_LT(siren, sounds.size());
  EXPECT_LT(record, sounds.size());
  EXPECT_LT(siren, record);
}

TEST_F(TempDir, AutoplayPlaysTheGameItselfAndAnErrorIsReplayedPerSeed) {
  auto run = [&](const std::string& name, const std::string& args, int games) {
    fs::path trace = dir / name;
    GameRun r = RunGame("--headless --seconds 300 " + args + " --trace " + trace.string() + " --data-dir " +
                        (dir / name).string() + ".d");
    EXPECT_EQ(r.status, 0) << r.err;
    int taps = 0, overs = 0, retries = 0;
    for (auto& e : testing_support::TraceFileLines(trace)) {
      if (e["event"] != "autoplay") continue;
      taps += e["what"] == "tap";
      overs += e["what"] == "game_over";
      retries += e["what"] == "retry";
    }
    EXPECT_GT(taps, 10) << args << ": without --scene it plays the game, not the title";
    EXPECT_GE(overs, games) << args;
    EXPECT_GE(retries, overs - 1) << args;
    std::ifstream f(trace);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  run("plain.jsonl", "--autoplay --mode Hard", 2);
  EXPECT_EQ(run("a.jsonl", "--autoplay-error 75 --seed 3", 1), run("b.jsonl", "--autoplay-error 75 --seed 3", 1));
}

// The benchmark's result screen: one game without a timing error on fresh records reaches
// night, and the result with the densest fireworks stands until the run ends.
TEST_F(TempDir, AutoplayGamesLeavesTheLastResultStanding) {
  fs::path trace = dir / "one.jsonl";
  GameRun r = RunGame("--headless --seconds 420 --autoplay-games 1 --autoplay-error 0 --trace " + trace.string() +
                      " --data-dir " + (dir / "one.d").string());
  ASSERT_EQ(r.status, 0) << r.err;
  int overs = 0, retries = 0, score = -1;
  double end = -1, lastFirework = -1, lastT = 0;
  std::string playState;
  for (auto& e : testing_support::TraceFileLines(trace)) {
    lastT = e["t"].get<double>();
    if (e["event"] == "state") playState = e["PlayState"];
    if (e["event"] == "firework") lastFirework = lastT;
    if (e["event"] != "autoplay") continue;
    if (e["what"] == "retry") ++retries;
    if (e["what"] != "game_over") continue;
    ++overs;
    score = e["score"];
    end = lastT;
  }
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(retries, 0) << "the last result is left on screen";
  EXPECT_EQ(playState, "RESULT");
  EXPECT_GE(score, 15000) << "three steps of 5000: the densest fireworks";
  EXPECT_LE(score, 40000) << "one game, not an endless one";
  ASSERT_GT(end, 0);
  EXPECT_GT(lastFirework, lastT - 2) << "rockets still go up at the end of the run, " << lastT - end << " s after";
}
