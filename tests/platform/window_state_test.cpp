// The window's remembered size: whatever the file says, a window the game can draw.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/window_state.h"
#include "support/trace_reader.h"

namespace {

namespace fs = std::filesystem;
using platform::WindowState;

// Each row writes one text and loads it with a given display size. The bounds are checked before
// the cut to the display: 16384 x 16384 is refused although 1920 x 1080 would have held it after a
// cut, while 8192 x 8192 is accepted and then cut.
TEST(WindowState, ASizeIsReadWithinTheBoundsAndTheDisplay) {
  fs::path file = fs::temp_directory_path() / ("quilbery-window-" + std::to_string(::getpid()) + ".txt");
  struct Case {
    const char* text;
    // Zero for both means no display size is known, so 8192 x 8192 comes back uncut.
    int displayW, displayH;
    bool read;
    // Compared only when the read succeeds; the zeros in refused rows are fillers.
    int w, h;
    bool full;
  };
  const Case cases[] = {
      {"800 450 0\n", 1920, 1080, true, 800, 450, false},
      {"800 450 1\n", 0, 0, true, 800, 450, true},
      {"8192 8192 0\n", 0, 0, true, 8192, 8192, false},
      {"16384 16384 0\n", 1920, 1080, false, 0, 0, false},
      {"8192 8192 1\n", 1920, 1080, true, 1920, 1080, true},
      {"3000 500 0\n", 1920, 1080, true, 1920, 500, false},
      {"1 1 1\n", 1920, 1080, false, 0, 0, false},
      {"63 450 0\n", 1920, 1080, false, 0, 0, false},
      {"99999999999999999999 450 0\n", 1920, 1080, false, 0, 0, false},
      {"-800 450 0\n", 1920, 1080, false, 0, 0, false},
      {"garbage\n", 1920, 1080, false, 0, 0, false},
      {"", 1920, 1080, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
    // closed before Load opens the file.
    std::ofstream(file) << c.text;
    WindowState s;
    ASSERT_EQ(s.Load(file.string(), c.displayW, c.displayH), c.read);
    if (!c.read) continue;
    EXPECT_EQ(s.w, c.w);
    EXPECT_EQ(s.h, c.h);
    EXPECT_EQ(s.full, c.full);
  }
  // a FIFO in its place holds nothing up
  fs::remove(file);
  // Opening a FIFO to read normally blocks until a writer comes, and none does here, so a Load
  // that simply opened it would hang. The file is removed first because mkfifo fails on a name
  // that exists.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  WindowState s;
  EXPECT_FALSE(s.Load(file.string(), 0, 0));
  fs::remove(file);
}

TEST(WindowState, NoSizeIsSavedThatWouldNotBeReadBack) {
  fs::path file = fs::temp_directory_path() / ("quilbery-window-save-" + std::to_string(::getpid()) + ".txt");
  // A good file must stand here first: the refused saves come before the accepted one, and the
  // Load after each still has to succeed.
  std::ofstream(file) << "800 450 0\n";
  struct Case {
    int w, h;
    bool full, saved;
  };
  const Case cases[] = {{1, 1, true, false}, {0, 0, false, false}, {63, 500, false, false}, {640, 360, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    std::string before = testing_support::ReadFileText(file);
    WindowState s{.w = c.w, .h = c.h, .full = c.full};
    EXPECT_EQ(s.Save(file.string()), c.saved);
    WindowState back;
    // With no display size given nothing is cut, so what comes back can be compared with what was
    // saved.
    ASSERT_TRUE(back.Load(file.string(), 0, 0)) << "the file is always one the game reads";
    if (c.saved) {
      EXPECT_EQ(back.w, c.w);
      EXPECT_EQ(back.full, c.full);
    } else {
      EXPECT_EQ(testing_support::ReadFileText(file), before);
    }
  }
  fs::remove(file);
}

// A window never opens larger than the desktop's room for it, and opens in the middle
// of that room: a saved 2048 x 1200 on a 1600 x 900 screen stood partly off it.
TEST(WindowState, AWindowFitsTheUsableAreaWithItsFrameAndIsCentredThere) {
  using platform::FitWindow;
  using platform::ScreenRect;
  using platform::WindowFrame;
  struct Case {
    const char* what;
    int w, h;
    ScreenRect usable;
    WindowFrame frame;
    // The window without its frame. The frame's first number is its top: with {30, 2, 2, 2} in an
    // area starting at x 48, the window starts at 48 + 2 = 50 and y 30, and is 1552 - 4 = 1548
    // wide and 900 - 32 = 868 high.
    ScreenRect want;
  };
  // Centring counts the frame: for 1334 x 750 under a top of 28 and sides of 1, y is 28 + (900 -
  // 29 - 750) / 2 = 88, with the half dropped.
  const Case cases[] = {
      {"fits", 1334, 750, {0, 0, 1600, 900}, {}, {133, 75, 1334, 750}},
      {"saved larger than the screen", 2048, 1200, {0, 0, 1600, 900}, {}, {0, 0, 1600, 900}},
      {"too wide only", 3000, 500, {0, 0, 1600, 900}, {}, {0, 200, 1600, 500}},
      {"a panel on top", 2048, 1200, {0, 32, 1600, 868}, {}, {0, 32, 1600, 868}},
      {"a panel on the left, a title bar", 1600, 900, {48, 0, 1552, 900}, {30, 2, 2, 2}, {50, 30, 1548, 868}},
      {"a second display to the right", 800, 450, {1920, 0, 1280, 1024}, {}, {2160, 287, 800, 450}},
      {"fits with its frame", 1334, 750, {0, 0, 1600, 900}, {28, 1, 1, 1}, {133, 88, 1334, 750}},
      {"below the least size", 10, 10, {0, 0, 1600, 900}, {}, {768, 418, 64, 64}},
      {"no area known", 2048, 1200, {0, 0, 0, 0}, {}, {0, 0, 2048, 1200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenRect r = FitWindow(c.w, c.h, c.usable, c.frame);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
    // with its frame it lies wholly within the area
    if (c.usable.w > 0) {
      EXPECT_GE(r.x - c.frame.left, c.usable.x);
      EXPECT_GE(r.y - c.frame.top, c.usable.y);
      EXPECT_LE(r.x + r.w + c.frame.right, c.usable.x + c.usable.w);
      EXPECT_LE(r.y + r.h + c.frame.bottom, c.usable.y + c.usable.h);
    }
  }
}

}  // namespace
