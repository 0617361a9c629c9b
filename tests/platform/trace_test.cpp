// The trace writer: what it writes is always JSON, and a write that fails is known.
#include <gtest/gtest.h>

#include "platform/trace.h"
#include "support/trace_reader.h"

namespace {

using platform::Trace;

TEST(Trace, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  Trace t;
  std::string out;
  long frame = 3;
  double time = 0.25;
  t.CaptureTo(&out);
  t.SetClock(&frame, &time);
  t.Event("log", {{"text", std::string("tap \xff\xfe")}, {"n", 2}, {"ok", true}, {"x", 1.5f}});
  auto lines = testing_support::TraceLines(out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["text"], "tap \xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(out, "{\"frame\":3,\"t\":0.25,\"event\":\"log\",\"text\":\"tap \xEF\xBF\xBD\xEF\xBF\xBD\",\"n\":2,\"ok\":true,"
                 "\"x\":1.5}\n")
      << "fields in the order given, after frame, time and event";
}

TEST(Trace, AFailedWriteIsReportedWhenTheFileCloses) {
  Trace t;
  ASSERT_TRUE(t.Open("/dev/full"));
  for (int i = 0; i < 1000; ++i) t.Event("score", {{"score", i}});
  EXPECT_FALSE(t.Close());
  EXPECT_TRUE(t.failed());
  EXPECT_NE(t.error().find("space"), std::string::npos) << t.error();
}

TEST(Trace, RoundKeepsWhatDoesNotFitAWholeNumber) {
  EXPECT_EQ(Trace::Round(1.23456), 1.235);
  EXPECT_EQ(Trace::Round(-1.23456), -1.235);
  EXPECT_EQ(Trace::Round(1e300), 1e300);  // no cast of a number that does not fit
  EXPECT_TRUE(std::isnan(Trace::Round(std::nan(""))));
}

}  // namespace
