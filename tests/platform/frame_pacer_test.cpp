// Frames paced by sleeping keep to the rate on average, whatever each one costs.
#include <gtest/gtest.h>

#include "platform/frame_pacer.h"

using platform::FramePacer;
using namespace std::chrono;

namespace {

// a clock that moves only by the work done and the sleeps asked for
struct FakeTime {
  FramePacer::Clock::time_point now{};
  int sleeps = 0;
  FramePacer Pacer() {
    return FramePacer(
        60, [this] { return now; },
        [this](FramePacer::Clock::time_point t) {
          ++sleeps;
          // a sleep wakes a little late, as real ones do
          now = std::max(now, t) + microseconds(300);
        });
  }
};

}  // namespace

TEST(FramePacer, KeepsToTheRateWithoutDriftAndStartsAfreshAfterAStall) {
  const auto period = duration<double>(1.0 / 60);
  struct Case {
    const char* what;
    microseconds work;  // each frame's own cost
  } cases[] = {{"cheap frames", microseconds(500)}, {"frames of most of a period", microseconds(15000)}};
  for (const Case& c : cases) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    auto start = t.now;
    for (int i = 0; i < 600; ++i) {
      t.now += c.work;
      pacer.Wait();
    }
    // 600 frames take 600 periods: neither the work nor the late wake-ups add up
    double frames = duration<double>(t.now - start) / period;
    EXPECT_NEAR(frames, 600, 1.0) << c.what;
    EXPECT_EQ(t.sleeps, 600) << c.what;
  }
  // a stall of a tenth of a second is not made up for by a burst of unslept frames
  FakeTime t;
  FramePacer pacer = t.Pacer();
  for (int i = 0; i < 10; ++i) pacer.Wait();
  t.now += milliseconds(100);
  pacer.Wait();
  int before = t.sleeps;
  auto at = t.now;
  for (int i = 0; i < 5; ++i) pacer.Wait();
  EXPECT_EQ(t.sleeps - before, 5);
  EXPECT_NEAR(duration<double>(t.now - at) / period, 5, 0.2);
}
