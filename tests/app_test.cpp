// The command line and scripts, and headless runs of the real binary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/script.h"

namespace {

namespace fs = std::filesystem;

// The status is the program's own exit code, or -1 when it did not exit normally, for instance
// after a signal.
struct GameRun {
  int status;
  std::string err;
};

// runs the game binary with arguments, returning its exit status and stderr
GameRun RunGame(const std::string& args) {
  // The name is the same for each call in a process. That works because the calls run one after
  // another and each removes the file before it returns.
  fs::path errFile = fs::temp_directory_path() / ("quilbery-err-" + std::to_string(::getpid()));
  std::string cmd = std::string(QUILBERY_BINARY) + " " + args + " 2>" + errFile.string() + " >/dev/null";
  int raw = std::system(cmd.c_str());
  std::ifstream in(errFile);
  std::stringstream s;
  s << in.rdbuf();
  // The text is already in the string stream, so the file can go before the result is built.
  fs::remove(errFile);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, s.str()};
}

// Each line has to be a whole JSON value: parse throws on a broken or blank line, which fails the
// test. A trace that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadTrace(const fs::path& p) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(p);
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  return lines;
}

// Gives each test an empty directory of its own, named by process and test, for its scripts,
// traces and records.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("quilbery-app-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The unnamed stream closes at the end of its statement, so the file is complete when the path
  // is handed to the program.
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  fs::path dir;
};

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
}

TEST(Options, BadInputIsOneClearLine) {
  // Each entry is a full command line. Besides unknown options and bad values there are two
  // options that exclude each other, --seconds with --frames, and two, --bogus aside, that fail by
  // their form: --scene without its value and a screenshot time that is no number.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--mode", "Easy"}, {"--seconds", "x"}, {"--frames", "-1"}, {"--dt", "0"},
      {"--seconds", "1", "--frames", "2"}, {"--window", "10x10"}, {"--scene"}, {"--screenshot", "a.png@soon"}};
  for (auto& args : bad) {
    auto r = app::ParseOptions(args);
    EXPECT_FALSE(r.error.empty()) << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

// The comment line gives no action and "# finger" is cut off its line, so seven remain. Sorted,
// their times are 0.5, 1, 1.2, 1.5, 2, 3 and 4, which moves the tap from first in the text to
// index 4.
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
    // rfind with position 0 can match only at the very start, so this checks that the error begins
    // with the script's name and line.
    EXPECT_EQ(r.error.rfind(where, 0), 0u) << text << " -> " << r.error;
    // One bad line discards the whole script, so a caller cannot run half of one.
    EXPECT_TRUE(r.actions.empty());
  }
}

// These go through the real program, to see that an error found in the options, the scene name,
// the script or the trace path ends in the same exit status with a message on stderr.
TEST_F(TempDir, BadInputExitsWithStatusTwo) {
  auto script = Write("bad.txt", "0 tap ShotArea\nlater touch 1 2\n");
  const std::pair<std::string, std::string> cases[] = {
      {"--nope", "unknown option"},
      {"--headless --scene Nowhere --frames 1", "unknown scene"},
      {"--headless --frames 1 --script " + (dir / "missing.txt").string(), "cannot read"},
      {"--headless --frames 1 --script " + script.string(), "bad.txt:2:"},
      {"--headless --frames 1 --trace " + (dir / "no" / "such" / "dir" / "t.jsonl").string(), "trace"},
  };
  for (auto& [args, says] : cases) {
    GameRun r = RunGame(args + " --data-dir " + dir.string());
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find(says), std::string::npos) << args << ": " << r.err;
  }
}

// A whole scripted game, from the countdown to the result: the turret fires on a
// rhythm, one shot scores, three fish escape and the third cross ends the game.
// (This seed and rhythm give such a game; if the play changes, pick them anew.)
TEST_F(TempDir, ScriptedGameFromCountdownToResult) {
  std::string lines;
  // The taps fall at 3.0, 5.3, 7.6 and so on. The run stops at 30 seconds, so only the first
  // twelve, up to 28.3, take place.
  for (int i = 0; i < 40; ++i) lines += std::to_string(3.0 + i * 2.3) + " tap ShotArea\n";
  auto script = Write("taps.txt", lines);
  // The lambda returns a path, so it can use EXPECT but not ASSERT, which needs a function
  // returning void.
  auto run = [&](const std::string& name) {
    fs::path trace = dir / name;
    GameRun r = RunGame("--headless --seconds 30 --seed 2 --script " + script.string() + " --trace " + trace.string() +
                        " --data-dir " + (dir / "records").string());
    EXPECT_EQ(r.status, 0) << r.err;
    return trace;
  };
  fs::path a = run("a.jsonl");
  // The first run saved its score as the best. With that record still there, the second run would
  // start from a different state and its trace could differ.
  fs::remove_all(dir / "records");
  fs::path b = run("b.jsonl");
  std::ifstream fa(a), fb(b);
  std::stringstream sa, sb;
  sa << fa.rdbuf();
  sb << fb.rdbuf();
  EXPECT_EQ(sa.str(), sb.str()) << "same seed and script, same trace";

  std::vector<std::string> sounds;  // in the order they started
  // savedBest starts at -1 so that "no record was written" cannot be taken for a saved score of 0.
  int score = 0, crosses = 0, savedBest = -1;
  bool started = false, over = false, result = false, resultState = false;
  for (auto& e : ReadTrace(a)) {
    std::string ev = e["event"];
    if (ev == "sound") sounds.push_back(e["name"]);
    if (ev == "score") {
      EXPECT_EQ(e["gain"], 200) << "one bullet, one fish";
      // The event carries the running total, so the last one leaves the final score here.
      score = e["score"];
    }
    if (ev == "miss") crosses = e["crosses"];
    if (ev == "state" && e["NowGame"] == true) started = true;
    if (ev == "state" && e["PlayState"] == "RESULT") resultState = true;
    if (ev == "game_over") {
      // Checked at the moment the game ends, so the third miss must come before game_over in the
      // trace, not just somewhere in it.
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
  // Gives the index of the first sound of that name, or sounds.size() when there is none. "Less
  // than sounds.size()" below therefore means that it was heard.
  auto at = [&](const std::string& name, size_t from = 0) {
    for (size_t i = from; i < sounds.size(); ++i)
      if (sounds[i] == name) return i;
    return sounds.size();
  };
  ASSERT_LT(at("Game_BGM"), sounds.size());
  size_t shot = at("Shot"), hit = at("Hit"), siren = at("Siren"), record = at("newrecord");
  EXPECT_LT(at("Game_BGM"), shot);
  EXPECT_LT(shot, hit);
  // Needed besides the line above: a hit that never sounded has the index sounds.size(), which
  // would also be greater than shot.
  EXPECT_LT(hit, sounds.size());
  EXPECT_LT(siren, sounds.size());
  EXPECT_LT(record, sounds.size());
  // The siren is heard before the new record's sound, and both were just shown to exist.
  EXPECT_LT(siren, record);
}
