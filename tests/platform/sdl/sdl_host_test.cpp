// The SDL host in this process, on a virtual display: what SDL's events become for
// the game. ctest runs these under xvfb-run as SdlHost.OnAVirtualDisplay, which sets
// QUILBERY_TEST_DISPLAY; elsewhere they are skipped, so no test opens a window on the
// developer's own screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/x11_window.h"

#ifdef QUILBERY_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

using namespace platform;

namespace {

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("QUILBERY_TEST_DISPLAY"))
      GTEST_SKIP() << "needs a display of its own: ctest runs these cases under xvfb-run as "
                      "SdlHost.OnAVirtualDisplay (install xvfb where that test is missing)";
    dir = std::filesystem::temp_directory_path() / ("quilbery-sdlhost-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    HostConfig config;
    config.width = 640;
    config.height = 360;
    config.sizeGiven = true;
    config.stateFolder = dir.string();
    host = MakeSdlHost(config);
    ASSERT_TRUE(host->Open()) << host->error();
    ASSERT_TRUE(host->Attach(engine, [this] { engine.Frame(1.0 / 60); })) << host->error();
    // the window's own events (shown, exposed) come when the server gets to them:
    // let them all arrive before the test pushes its own
    for (int i = 0; i < 50; ++i) {
      Frame();
      SDL_Delay(10);
    }
  }
  void TearDown() override {
    if (host) host->Detach(engine);
    host.reset();
    std::filesystem::remove_all(dir);
  }
  // what the host makes of the events so far, as the next frame sees it
  Input& Frame() {
    host->PollEvents(engine.input());
    engine.input().BeginFrame();
    return engine.input();
  }
  void Push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }
  SDL_Event WindowEvent(Uint8 what, int a = 0, int b = 0) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    ev.window.data1 = a;
    ev.window.data2 = b;
    return ev;
  }
  SDL_Event Finger(Uint32 type, SDL_FingerID f, float x, float y) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.fingerId = f;
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    return ev;
  }

  std::filesystem::path dir;
  Engine engine;
  std::unique_ptr<Host> host;
};

}  // namespace

TEST_F(SdlHostTest, FocusLostAndMinimisedSuspendTheGameAndANoSizeWindowStopsDrawing) {
  Frame();
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(Frame().Suspended());
  EXPECT_FALSE(Frame().Suspended());
  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(Frame().Suspended());
  EXPECT_FALSE(engine.drawing()) << "a minimised window is not drawn";
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  Frame();
  EXPECT_TRUE(engine.drawing());
  Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0));
  Frame();
  EXPECT_FALSE(engine.drawing()) << "nothing to draw into";
  Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360));
  Frame();
  EXPECT_TRUE(engine.drawing());
}

TEST_F(SdlHostTest, FingersKeepDistinctIdsWhileDown) {
  Frame();
  Push(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f));
  Push(Finger(SDL_FINGERDOWN, 7002, 0.2f, 0.5f));
  Push(Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f));
  Push(Finger(SDL_FINGERDOWN, 7003, 0.8f, 0.5f));
  Input& in = Frame();
  std::vector<int> ids;
  for (auto& t : in.touches()) ids.push_back(t.id);
  ASSERT_EQ(ids.size(), 3u) << "every finger's Down counts";
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST_F(SdlHostTest, AControllerPluggedInDuringPlayFiresGoesBackMovesAndLeavesCleanly) {
  Frame();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(device);
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  SDL_JoystickID id = SDL_JoystickInstanceID(pad);
  Frame();
  EXPECT_EQ(engine.input().ControllerOfPlayer(0), id) << "the first controller is player 1's";

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  EXPECT_TRUE(Frame().ControllerButtonDown(0, ControllerButton::South));
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
  Input& in = Frame();
  EXPECT_FALSE(in.ControllerButtonDown(0, ControllerButton::South));
  EXPECT_TRUE(in.GetKeyDown("back")) << "Start is the back key";
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  EXPECT_TRUE(Frame().GetKeyDown("back")) << "and so is B";
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
  Input& arrows = Frame();
  EXPECT_TRUE(arrows.GetKeyDown("down")) << "the d-pad is the arrow keys, for the menus";
  EXPECT_FALSE(arrows.GetKeyDown("back"));
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  EXPECT_TRUE(Frame().GetKeyDown("left"));

  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(device);
  Frame();
  EXPECT_EQ(engine.input().ControllerOfPlayer(0), -1) << "pulled out: player 1 is free again";
}

TEST_F(SdlHostTest, TheEmptyComposeTableOfTheStartLeavesThePlayersOwnAndGoesWithTheStart) {
  // (the fixture's host is let go first: one SDL at a time)
  host->Detach(engine);
  host.reset();
  auto openHost = [&] {
    HostConfig config;
    config.width = 320;
    config.height = 180;
    config.sizeGiven = true;
    config.stateFolder = dir.string();
    auto h = MakeSdlHost(config);
    EXPECT_TRUE(h->Open()) << h->error();
    return h;
  };
  const char* before = std::getenv("XCOMPOSEFILE");
  std::string saved = before ? before : "";
  setenv("XCOMPOSEFILE", "/home/player/.XCompose-of-their-own", 1);
  {
    auto h = openHost();
    ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/home/player/.XCompose-of-their-own") << "the player's own stays";
  }
  unsetenv("XCOMPOSEFILE");
  {
    auto h = openHost();
    EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr) << "what programs opened from the game see is what the game saw";
  }
  if (before) setenv("XCOMPOSEFILE", saved.c_str(), 1);
}

TEST(PumpSchedule, PumpsWheneverTheDisplayHasSomethingAndAQuietWindowNowAndThen) {
  // per frame: 'w' the display has something unread; 'P' the frame runs SDL's pump
  struct Case {
    const char* what;
    const char* waiting;
    const char* pumps;
  } cases[] = {
      {"a quiet window", "..................", "P.......P.......P."},
      {"input pumps at once and the quiet count starts again from it", "...w......w.......",
       "P..P......P......."},
      {"input frame after frame", "wwwwwww.........", "PPPPPPP.......P."},
  };
  static_assert(PumpSchedule::kQuietFrames == 8, "the patterns above pump a quiet window every 8 frames");
  for (const Case& c : cases) {
    PumpSchedule schedule;
    std::string got;
    for (const char* w = c.waiting; *w; ++w) got += schedule.Pump(*w == 'w') ? 'P' : '.';
    EXPECT_EQ(got, std::string(c.pumps).substr(0, got.size())) << c.what;
  }
}

// A quiet window still runs SDL's whole pump now and then, which is where SDL turns
// the signal to end into a quit.
TEST_F(SdlHostTest, TheSignalToEndIsSeenInAQuietWindowWithinAFewFrames) {
  for (int i = 0; i < 3 * PumpSchedule::kQuietFrames; ++i) Frame();
  ASSERT_EQ(std::raise(SIGTERM), 0);
  int frames = 0;
  bool running = true;
  while (running && frames < 2 * PumpSchedule::kQuietFrames) {
    running = host->PollEvents(engine.input());
    ++frames;
  }
  EXPECT_FALSE(running) << "no quit after " << frames << " frames";
  EXPECT_LE(frames, PumpSchedule::kQuietFrames);
}

// Ctrl+Q ends the run wherever the game is, as closing the window does; Q alone is a key.
TEST_F(SdlHostTest, CtrlQEndsTheRunAndQAloneIsAKey) {
  auto key = [](SDL_Keycode sym, Uint16 mod) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = sym;
    ev.key.keysym.mod = mod;
    return ev;
  };
  Push(key(SDLK_q, KMOD_NONE));
  EXPECT_TRUE(host->PollEvents(engine.input()));
  engine.input().BeginFrame();
  EXPECT_TRUE(engine.input().GetKeyDown("q"));
  for (Uint16 ctrl : {KMOD_LCTRL, KMOD_RCTRL}) {
    Push(key(SDLK_q, ctrl));
    EXPECT_FALSE(host->PollEvents(engine.input())) << "modifier " << ctrl;
  }
}

#ifdef QUILBERY_X11
// Input the server sent is seen in the very next frame, between the quiet pumps too:
// whether it still waits in the socket, or Xlib already read it along with the reply
// to a round trip (as SDL's window-surface update makes every frame).
TEST_F(SdlHostTest, AKeyFromTheServerIsSeenInTheNextFrameWhereverItWaits) {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  Display* game = info.info.x11.display;
  // the key comes from another client, as a real one comes from the server
  Display* other = XOpenDisplay(DisplayString(game));
  ASSERT_NE(other, nullptr);
  struct Case {
    const char* what;
    bool readAlong;  // the game's connection read it during a round trip
  } cases[] = {{"in the socket", false}, {"read along with a reply", true}};
  for (const Case& c : cases) {
    Frame();  // a pump: the next frames are quiet ones
    Frame();
    XKeyEvent key{};
    key.type = KeyPress;
    key.display = other;
    key.window = info.info.x11.window;
    key.root = DefaultRootWindow(other);
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(other, 't');
    XSendEvent(other, key.window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
    key.type = KeyRelease;
    XSendEvent(other, key.window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
    XSync(other, False);
    if (c.readAlong) {
      XSync(game, False);  // the events are read from the socket before the reply
    } else {
      SDL_Delay(20);  // the server writes them to the game's socket
    }
    EXPECT_TRUE(Frame().GetKeyDown("t")) << c.what;
  }
  XCloseDisplay(other);
}
#endif
