// The records of an earlier version, one folder too deep, moved up at the start:
// whatever state the two folders are in, no value is lost and nothing that was not
// copied and read back goes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/records.h"
#include "platform/records_move.h"
#include "platform/store.h"
#include "support/trace_reader.h"

namespace {

namespace fs = std::filesystem;
using platform::MoveFormerRecords;
using platform::RecordsMove;
using platform::Store;
using testing_support::ReadFileText;

constexpr const char* kOld = R"({"ints":{"NomalBest":500,"HardBest":100,"Fish01":1},"floats":{"SE_VOLUME_KEY":0}})";

class RecordsMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("quilbery-move-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    folder = root / "Quilbery";
    former = folder / "Quilbery";
    fs::create_directories(former);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  RecordsMove Move(int lockWaitMs = 2000) {
    return MoveFormerRecords(former.string() + "/", folder.string() + "/", game::records::MergeOf, lockWaitMs);
  }
  // what a fresh store reads from a folder
  static Store::Values Read(const fs::path& dir) {
    Store::Values v;
    std::string dropped, reason;
    Store::Parse(ReadFileText(dir / Store::kFileName), v, dropped, reason);
    return v;
  }
  static std::string Said(const RecordsMove& m) {
    std::string all;
    for (auto& l : m.said) all += l.text + "\n";
    return all;
  }
  fs::path root, folder, former;
};

TEST_F(RecordsMoveTest, TheOldFolderMovesUpWhateverTheNewOneHolds) {
  struct Case {
    const char* name;
    const char* now;  // today's records.json; null: none
    std::function<void(const fs::path& former, const fs::path& folder)> more;
    int nomal, hard;
    float se;
    const char* moved;  // where the old file is kept
  };
  const Case cases[] = {
      // a first start of this version: the file, its window size and a copy kept aside all move
      {"old only", nullptr,
       [](const fs::path& f, const fs::path&) {
         Put(f / "window.txt", "800 450 0\n");
         Put(f / "records.json.corrupt", "not json");
       },
       500, 100, 0, "records.json.moved"},
      // both: a best keeps the higher, any other key today's value, a key only the old had comes along
      {"both", R"({"ints":{"NomalBest":300},"floats":{"SE_VOLUME_KEY":1}})", {}, 500, 100, 1, "records.json.moved"},
      {"both, today's best higher", R"({"ints":{"NomalBest":900,"HardBest":100}})", {}, 900, 100, 0,
       "records.json.moved"},
      // a move cut short after the new file was written: done again, the first copy kept
      {"half done", R"({"ints":{"NomalBest":500,"HardBest":100,"Fish01":1},"floats":{"SE_VOLUME_KEY":0}})",
       [](const fs::path&, const fs::path& n) { Put(n / "records.json.moved", kOld); }, 500, 100, 0,
       "records.json.moved1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(former);
    Put(former / "records.json", kOld);
    if (c.now) Put(folder / "records.json", c.now);
    if (c.more) c.more(former, folder);
    RecordsMove m = Move();
    EXPECT_TRUE(m.moved) << Said(m);
    EXPECT_EQ(m.folder, folder.string() + "/");
    Store::Values v = Read(folder);
    EXPECT_EQ(v.ints["NomalBest"], c.nomal);
    EXPECT_EQ(v.ints["HardBest"], c.hard);
    EXPECT_EQ(v.ints["Fish01"], 1);
    EXPECT_EQ(v.floats["SE_VOLUME_KEY"], c.se);
    // the old file, byte for byte, beside the new; the old folder gone
    EXPECT_EQ(ReadFileText(folder / c.moved), kOld);
    EXPECT_FALSE(fs::exists(former)) << Said(m);
    if (std::string(c.name) == "old only") {
      EXPECT_EQ(ReadFileText(folder / "window.txt"), "800 450 0\n");
      EXPECT_EQ(ReadFileText(folder / "records.json.corrupt"), "not json");
    }
  }
}

// a store opened on the new folder after the move reads the records as the old
// version did, and a second start has nothing more to move
TEST_F(RecordsMoveTest, AStoreAfterTheMoveReadsTheOldValuesAndASecondStartMovesNothing) {
  Put(former / "records.json", kOld);
  ASSERT_TRUE(Move().moved);
  Store s;
  s.Open(folder.string(), nullptr);
  EXPECT_EQ(s.GetInt("NomalBest"), 500);
  EXPECT_EQ(s.GetFloat("SE_VOLUME_KEY", 1), 0);
  const std::string text = ReadFileText(folder / "records.json");
  RecordsMove again = Move();
  EXPECT_FALSE(again.moved);
  EXPECT_TRUE(again.said.empty()) << Said(again);
  EXPECT_EQ(ReadFileText(folder / "records.json"), text);
}

// Where the move cannot be made whole, nothing of the old folder is touched and the
// run keeps its records where a whole file is.
TEST_F(RecordsMoveTest, WhatCannotBeMovedWholeIsLeftAndTheRunUsesAWholeFile) {
  struct Case {
    const char* name;
    const char* now;  // today's file; null: none
    const char* old;
    bool oldUsed;  // the run keeps its records in the old folder
  };
  const Case cases[] = {
      {"old file unreadable, no new one", nullptr, "{not json", true},
      {"old file unreadable, a new one", R"({"ints":{"NomalBest":300}})", "{not json", false},
      {"new file unreadable", "[1,2]", kOld, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(former);
    Put(former / "records.json", c.old);
    if (c.now) Put(folder / "records.json", c.now);
    RecordsMove m = Move();
    EXPECT_FALSE(m.moved);
    EXPECT_EQ(m.folder, (c.oldUsed ? former : folder).string() + "/");
    EXPECT_EQ(ReadFileText(former / "records.json"), c.old);
    if (c.now) {
      EXPECT_EQ(ReadFileText(folder / "records.json"), c.now);
    }
    EXPECT_FALSE(fs::exists(folder / "records.json.moved"));
    ASSERT_FALSE(m.said.empty());
    EXPECT_TRUE(m.said[0].error);
  }
}

// An older game saving holds its folder's lock: the move waits a while, then leaves
// everything for this run and tries again at the next start.
TEST_F(RecordsMoveTest, ALockHeldByAnOlderGameLeavesEverythingForThisRun) {
  Put(former / "records.json", kOld);
  int fd = ::open(former.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  RecordsMove m = Move(100);
  EXPECT_FALSE(m.moved);
  EXPECT_EQ(m.folder, former.string() + "/") << "no records in the new folder: the old ones are used";
  EXPECT_NE(Said(m).find("holds the lock"), std::string::npos) << Said(m);
  EXPECT_EQ(ReadFileText(former / "records.json"), kOld);
  EXPECT_FALSE(fs::exists(folder / "records.json"));
  ::close(fd);
  // the lock gone, the next start moves them
  EXPECT_TRUE(Move().moved);
  EXPECT_EQ(Read(folder).ints["NomalBest"], 500);
}

// An old folder the game may not change: its records are joined into the new
// folder and its files left as they are, at every start (nothing piles up).
TEST_F(RecordsMoveTest, AReadOnlyOldFolderIsCopiedFromAndLeftAsItIs) {
  Put(former / "records.json", kOld);
  Put(folder / "records.json", R"({"ints":{"NomalBest":300}})");
  bool bound = false;
  if (::geteuid() == 0) {
    // the superuser writes through any mode: a read-only mount of the old folder alone
    const std::string f = former.string();
    bound = std::system(("mount --bind '" + f + "' '" + f + "' 2>/dev/null && mount -o remount,bind,ro '" + f +
                         "' 2>/dev/null")
                            .c_str()) == 0;
    if (!bound) {
      std::system(("umount '" + f + "' 2>/dev/null").c_str());
      GTEST_SKIP() << "cannot make a read-only folder here (no bind mounts as root)";
    }
  } else {
    fs::permissions(former, fs::perms::owner_read | fs::perms::owner_exec);
  }
  RecordsMove first = Move(), second = Move();
  if (bound) std::system(("umount '" + former.string() + "'").c_str());
  else fs::permissions(former, fs::perms::owner_all);
  EXPECT_TRUE(first.moved);
  EXPECT_EQ(first.folder, folder.string() + "/");
  EXPECT_NE(Said(first).find("cannot be changed"), std::string::npos) << Said(first);
  EXPECT_EQ(Read(folder).ints["NomalBest"], 500);
  EXPECT_EQ(Read(folder).ints["HardBest"], 100);
  EXPECT_EQ(ReadFileText(former / "records.json"), kOld);
  EXPECT_TRUE(second.moved);
  size_t files = 0;
  for (auto& e : fs::directory_iterator(folder)) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "only records.json: nothing kept aside or left behind";
}

}  // namespace
