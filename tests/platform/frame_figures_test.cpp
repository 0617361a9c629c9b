// The frame figures of a window's last log line: missed frames and the 99th
// percentile, over the whole run and over its last minute only.
#include <gtest/gtest.h>

#include "platform/frame_figures.h"

using platform::FrameFigures;

TEST(FrameFigures, CountsMissedFramesAndThePercentileOverTheRunAndItsLastMinute) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> runs;  // (frames, ms each), in order
    FrameFigures::Summary whole, lastMinute;
  };
  const Case cases[] = {
      {"nothing yet", {}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"steady 60 Hz", {{600, 16.5}}, {600, 0, 16.5, 9.9}, {600, 0, 16.5, 9.9}},
      // 1 % of 1000 is 10: ten long frames are the 99th percentile's edge, not past it
      {"ten stalls in a thousand", {{990, 16}, {10, 40}}, {1000, 10, 16, 16.24}, {1000, 10, 16, 16.24}},
      {"eleven stalls in a thousand", {{989, 16}, {11, 40}}, {1000, 11, 40, 16.264}, {1000, 11, 40, 16.264}},
      {"25 ms is not missed", {{100, 25}}, {100, 0, 25, 2.5}, {100, 0, 25, 2.5}},
      // a stalled start, then two minutes of steady frames: the last minute has no stall
      {"stalls before the last minute", {{50, 300}, {7200, 16.6}}, {7250, 50, 16.6, 134.52}, {3614, 0, 16.6, 59.99}},
      {"past the histogram", {{1, 950}}, {1, 1, 950, 0.95}, {1, 1, 950, 0.95}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameFigures f;
    for (auto [n, ms] : c.runs)
      for (int i = 0; i < n; ++i) f.Add(ms / 1000);
    for (auto [got, want] : {std::pair{f.Whole(), c.whole}, std::pair{f.LastMinute(), c.lastMinute}}) {
      EXPECT_EQ(got.frames, want.frames);
      EXPECT_EQ(got.over, want.over);
      EXPECT_NEAR(got.p99Ms, want.p99Ms, 0.11);  // the whole run's histogram counts 0.1 ms steps
      EXPECT_NEAR(got.seconds, want.seconds, 0.02);
    }
  }
  FrameFigures f;
  for (int i = 0; i < 3; ++i) f.Add(0.0166);
  f.Add(0.031);
  EXPECT_EQ(FrameFigures::Describe(f.Whole()), "4 (1 over 25 ms, p99 31.0 ms)");
}
