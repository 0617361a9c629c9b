// Reading a small file whole: what it holds, up to a limit, however it reports its size.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <string>

using platform::ReadSmallFile;
using platform::SmallFile;

namespace {

// A file of the kernel's says it is empty and yet holds lines: read on until its end,
// the buffer growing with it, and the limit still holds.
TEST(SmallFiles, AFileLargerThanItSaysIsReadWholeUpToTheLimit) {
  struct Case {
    size_t limit;
    SmallFile::Status status;
  };
  for (const Case c : {Case{1 << 20, SmallFile::Status::Ok}, Case{64, SmallFile::Status::TooLarge}}) {
    SCOPED_TRACE(c.limit);
    SmallFile f = ReadSmallFile("/proc/self/status", c.limit);
    EXPECT_EQ(f.status, c.status);
    if (c.status == SmallFile::Status::Ok) {
      EXPECT_NE(f.text.find("VmRSS:"), std::string::npos);
      EXPECT_EQ(f.text.back(), '\n') << "cut short";
      EXPECT_LE(f.text.size(), c.limit);
    } else {
      EXPECT_TRUE(f.text.empty());
    }
  }
}

}  // namespace
