// The host's side of input (finger ids, suspension, controllers) and window runs
// of the real binary: without a display, and under a virtual X server when there is one.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "platform/input.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

int Shell(const std::string& cmd) {
  int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool HaveXvfb() { return Shell("command -v xvfb-run >/dev/null 2>&1") == 0; }
bool HaveXdotool() { return Shell("command -v xdotool >/dev/null 2>&1") == 0; }

class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("quilbery-host-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The game in a window of a virtual X server, no sound device. The search for a free
  // display starts at one of this process's own, so tests side by side do not race for
  // one. The leak check stays on (in a sanitizer build): what libdbus keeps to the end
  // by design is named in tests/lsan-suppressions.txt.
  int InWindow(const std::string& args) { return OnDisplay(std::string(QUILBERY_BINARY) + " " + args + " --data-dir " + dir.string()); }
  int OnDisplay(const std::string& command) {
    return Shell("ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=" QUILBERY_LSAN_SUPPRESSIONS
                 " SDL_AUDIODRIVER=dummy xvfb-run -a -n " +
                 std::to_string(100 + ::getpid() % 500) + " -s '-screen 0 1600x900x24' " + command + " >/dev/null 2>" +
                 (dir / "err.txt").string());
  }
  fs::path dir;
};

}  // namespace

// Each finger goes through Input as the host queues it, so the test sees what the
// game sees: every finger's Down begins a touch of its own.
TEST(FingerIds, EveryFingerDownBeginsATouchOfItsOwn) {
  // a frame's events: finger and down (true) or up (false)
  using Frame = std::vector<std::pair<int64_t, bool>>;
  struct Case {
    const char* what;
    std::vector<Frame> frames;
    std::vector<int> began;  // how many touches begin in each frame
  };
  const Case cases[] = {
      {"two down, the first lifts, a third comes while the second is held",
       {{{7, true}, {9, true}}, {{7, false}}, {{5, true}}, {{11, true}}},
       {2, 0, 1, 1}},
      {"a quick tap and a new finger in the same frame", {{{7, true}, {7, false}, {8, true}}, {}, {}}, {2, 0, 0}},
      {"a tap lifted, and a new finger in the very next frame", {{{7, true}, {7, false}}, {{8, true}}, {}}, {1, 1, 0}},
      {"the system reuses its finger id at once", {{{0, true}, {0, false}}, {{0, true}}, {{0, false}}, {{0, true}}},
       {1, 1, 0, 1}},
      {"large and negative finger ids", {{{int64_t(1) << 40, true}, {-3, true}}, {{int64_t(1) << 40, false}}, {{42, true}}},
       {2, 0, 1}},
  };
  for (const Case& c : cases) {
    FingerIds ids;
    Input in;
    for (size_t f = 0; f < c.frames.size(); ++f) {
      ids.NextFrame();
      for (auto [finger, down] : c.frames[f]) {
        int id = ids.Acquire(finger);
        EXPECT_GE(id, 1) << c.what;
        in.Queue({down ? InputEvent::Kind::Down : InputEvent::Kind::Up, id, {}, {}});
        if (!down) ids.Release(finger);
      }
      in.BeginFrame();
      int began = 0;
      for (auto& t : in.touches()) began += t.phase == TouchPhase::Began;
      EXPECT_EQ(began, c.began[f]) << c.what << ", frame " << f;
    }
  }
  // many fingers at once: every id distinct, and lifted ids come back
  FingerIds many;
  std::vector<int> seen;
  for (int f = 0; f < 40; ++f) seen.push_back(many.Acquire(1000 + f * 17));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  for (int f = 0; f < 40; ++f) many.Release(1000 + f * 17);
  many.NextFrame();
  many.NextFrame();
  EXPECT_EQ(many.size(), 0u);
  EXPECT_EQ(many.Acquire(5), 1);
}

TEST(Input, SuspendedIsSeenInOneFrame) {
  Input in;
  in.BeginFrame();
  EXPECT_FALSE(in.Suspended());
  in.Queue({InputEvent::Kind::Suspend, 0, {}, {}});
  in.BeginFrame();
  EXPECT_TRUE(in.Suspended());
  in.BeginFrame();
  EXPECT_FALSE(in.Suspended()) << "once per loss of focus, not while away";
}

TEST(Input, ControllersTakeTheLowestFreePlayerAndLeaveWithoutATrace) {
  Input in;
  EXPECT_EQ(in.AddController(10), 0);
  EXPECT_EQ(in.AddController(11), 1);
  EXPECT_EQ(in.AddController(10), 0) << "the same controller again keeps its player";
  in.RemoveController(10);
  EXPECT_EQ(in.ControllerOfPlayer(0), -1);
  EXPECT_EQ(in.ControllerOfPlayer(1), 11) << "the others keep theirs";
  EXPECT_EQ(in.AddController(12), 0) << "a new one takes player 1's free place";
  for (int c = 13; c < 20; ++c) in.AddController(c);
  EXPECT_EQ(in.AddController(99), -1) << "every player has one";

  in.Queue({InputEvent::Kind::Button, 12, {}, {}, ControllerButton::South});
  in.Queue({InputEvent::Kind::Button, 10, {}, {}, ControllerButton::South});  // gone: ignored
  in.BeginFrame();
  EXPECT_TRUE(in.ControllerButtonDown(0, ControllerButton::South));
  EXPECT_FALSE(in.ControllerButtonDown(1, ControllerButton::South));
  EXPECT_FALSE(in.ControllerButtonDown(0, ControllerButton::East));
  EXPECT_FALSE(in.ControllerButtonDown(7, ControllerButton::South)) << "no such player";
  in.BeginFrame();
  EXPECT_FALSE(in.ControllerButtonDown(0, ControllerButton::South)) << "a press lasts one frame";
}

// Without a display SDL would fall back to a driver that draws nowhere and run unseen.
TEST_F(WindowRun, NoDisplayIsAFailureOfTheEnvironment) {
  int status = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(QUILBERY_BINARY) +
                   " --seconds 1 --data-dir " + dir.string() + " >/dev/null 2>" + (dir / "err.txt").string());
  EXPECT_EQ(status, 1);
  EXPECT_NE(ReadFile(dir / "err.txt").find("--headless"), std::string::npos) << ReadFile(dir / "err.txt");
}

TEST_F(WindowRun, ScreenshotsAtTheEndAreWrittenAndAFailureIsReported) {
  if (!HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
  fs::path end = dir / "end.png", early = dir / "early.png";
  ASSERT_EQ(InWindow("--frames 20 --screenshot " + end.string() + " --screenshot " + early.string() + "@0.1"), 0)
      << ReadFile(dir / "err.txt");
  for (const fs::path& p : {end, early}) {
    SDL_Surface* s = IMG_Load(p.c_str());
    ASSERT_NE(s, nullptr) << p;
    EXPECT_EQ(s->w, 1334);
    SDL_FreeSurface(s);
  }
  EXPECT_NE(InWindow("--frames 5 --screenshot " + (dir / "no" / "such" / "x.png").string()), 0);
  EXPECT_NE(ReadFile(dir / "err.txt").find("cannot write the screenshot"), std::string::npos);
}

TEST_F(WindowRun, TheWindowSizeIsRememberedUnlessOneIsGiven) {
  if (!HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
  fs::path shot = dir / "shot.png";
  auto width = [&] {
    SDL_Surface* s = IMG_Load(shot.c_str());
    int w = s ? s->w : -1;
    if (s) SDL_FreeSurface(s);
    return w;
  };
  std::ofstream(dir / "window.txt") << "800 450 0\n";
  ASSERT_EQ(InWindow("--frames 3 --screenshot " + shot.string()), 0) << ReadFile(dir / "err.txt");
  EXPECT_EQ(width(), 800) << "the remembered size";
  ASSERT_EQ(InWindow("--frames 3 --window 640x360 --screenshot " + shot.string()), 0);
  EXPECT_EQ(width(), 640) << "a given size wins";
  EXPECT_EQ(ReadFile(dir / "window.txt"), "800 450 0\n") << "and is not remembered: the player did not choose it";
  std::ofstream(dir / "window.txt") << "garbage\n";
  ASSERT_EQ(InWindow("--frames 3 --screenshot " + shot.string()), 0);
  EXPECT_EQ(width(), 1334) << "an unreadable file gives the default";
  EXPECT_EQ(ReadFile(dir / "window.txt"), "1334 750 0\n");
}

// The signals that ask a program to end close a window as its close button does:
// status 0 and the window's size kept (SIGHUP killed it, and nothing was kept).
TEST_F(WindowRun, ASignalToEndClosesTheWindowAndKeepsItsSize) {
  if (!HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
  for (const char* sig : {"HUP", "TERM", "INT"}) {
    SCOPED_TRACE(sig);
    fs::remove(dir / "window.txt");
    fs::remove(dir / "t.jsonl");
    std::ofstream(dir / "signal.sh") << "game=$1; dir=$2\n"
                                        "\"$game\" --data-dir \"$dir\" --trace \"$dir/t.jsonl\" &\n"
                                        "pid=$!\n"
                                        "for i in $(seq 300); do grep -q '\"scene\"' \"$dir/t.jsonl\" && break; sleep 0.1; done\n"
                                        "sleep 0.3\n"
                                        "kill -" << sig << " $pid\n"
                                        "wait $pid\n";
    EXPECT_EQ(OnDisplay("sh " + (dir / "signal.sh").string() + " " + QUILBERY_BINARY + " " + dir.string()), 0)
        << ReadFile(dir / "err.txt");
    EXPECT_EQ(ReadFile(dir / "window.txt"), "1334 750 0\n");
  }
}

// The window loses focus in the middle of a game: the host says the app is
// suspended, and the game pauses on it.
TEST_F(WindowRun, LosingFocusPausesTheGame) {
  if (!HaveXvfb() || !HaveXdotool()) GTEST_SKIP() << "no xvfb-run or xdotool";
  fs::path trace = dir / "t.jsonl";
  // The game runs until the pause is seen in its trace (or a minute at most), so a slow
  // start on a busy machine cannot end the run before the focus goes.
  std::ofstream(dir / "focus.sh") << "game=$1; dir=$2\n"
                                     "\"$game\" --scene GameScene --seconds 60 --data-dir \"$dir\" --trace \"$dir/t.jsonl\" &\n"
                                     "pid=$!\n"
                                     "w=$(timeout 30 xdotool search --sync --name Quilbery | head -1)\n"
                                     "xdotool windowfocus \"$w\"\n"
                                     "for i in $(seq 300); do grep -q '\"NowGame\":true' \"$dir/t.jsonl\" && break; sleep 0.1; done\n"
                                     "xdotool windowfocus 0\n"  // the focus goes to nobody
                                     "for i in $(seq 300); do grep -q '\"PlayState\":\"PAUSE\"' \"$dir/t.jsonl\" && break; sleep 0.1; done\n"
                                     "kill $pid\n"
                                     "wait $pid\n"
                                     "exit 0\n";
  ASSERT_EQ(OnDisplay("sh " + (dir / "focus.sh").string() + " " + QUILBERY_BINARY + " " + dir.string()), 0)
      << ReadFile(dir / "err.txt");
  bool playing = false, pausedAfter = false;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"event\":\"state\"") == std::string::npos) continue;
    if (line.find("\"NowGame\":true") != std::string::npos) playing = true;
    if (playing && line.find("\"PlayState\":\"PAUSE\"") != std::string::npos) pausedAfter = true;
  }
  EXPECT_TRUE(playing) << ReadFile(trace);
  EXPECT_TRUE(pausedAfter) << "focus lost during play, no pause";
}
