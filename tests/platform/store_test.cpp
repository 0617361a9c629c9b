// The saved records file against what the world does to it: files that are not
// files, values that do not fit, two games at once, planted links, a folder that
// refuses writes, a reader without the right to read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/store.h"
#include "support/trace_reader.h"

namespace {

namespace fs = std::filesystem;
using platform::Log;
using platform::LogLevel;
using platform::Store;
using testing_support::ReadFileText;

class Records : public ::testing::Test {
 public:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("quilbery-records-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    log.AddListener([this](LogLevel l, std::string_view t) { (l == LogLevel::Error ? errors : infos).emplace_back(t); });
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path file() const { return dir / Store::kFileName; }
  void Write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
  void OpenStore(Store& s) {
    s.SetMergeRule(game::records::MergeOf);
    s.Open(dir.string(), &log);
  }
  // the value a fresh store reads from the folder
  int32_t Stored(const std::string& key) {
    Store s;
    s.Open(dir.string(), nullptr);
    return s.GetInt(key, -1);
  }
  bool LinkOrFileExists(const fs::path& p) { return fs::symlink_status(p).type() != fs::file_type::not_found; }

  fs::path dir;
  Log log;
  std::vector<std::string> errors, infos;
};

// Whatever stands where the file should be, the game starts (no hang, no endless
// read, no exception), keeps that thing aside under a new name, and saves anew.
TEST_F(Records, WhatCannotBeReadIsKeptAsideAndTheGameSavesAnew) {
  struct Case {
    const char* name;
    std::function<void(Records&)> plant;
    const char* asideName;
  };
  const Case cases[] = {
      {"not JSON", [](Records& t) { t.Write("{\"ints\": {\"NomalBest\": 12"); }, "records.json.corrupt"},
      {"not a table", [](Records& t) { t.Write("[1, 2, 3]"); }, "records.json.corrupt"},
      {"a FIFO", [](Records& t) { ASSERT_EQ(::mkfifo(t.file().c_str(), 0600), 0); }, "records.json.corrupt"},
      {"a link to /dev/zero", [](Records& t) { fs::create_symlink("/dev/zero", t.file()); }, "records.json.corrupt"},
      {"a folder", [](Records& t) { fs::create_directory(t.file()); }, "records.json.corrupt"},
      {"a link to itself", [](Records& t) { fs::create_symlink(Store::kFileName, t.file()); }, "records.json.corrupt"},
      {"larger than the limit",
       [](Records& t) { t.Write("{\"ints\": {\"NomalBest\": 5}}" + std::string(Store::kMaxFileBytes, ' ')); },
       "records.json.corrupt"},
      {"a loop of links where it would be kept",
       [](Records& t) {
         t.Write("not json");
         fs::create_symlink("records.json.corrupt", t.dir / "records.json.corrupt");
       },
       "records.json.corrupt1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    fs::create_directories(dir);
    errors.clear();
    c.plant(*this);
    Store s;
    OpenStore(s);
    EXPECT_EQ(s.GetInt("NomalBest"), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("kept as ") + (dir / c.asideName).string()), std::string::npos) << errors[0];
    EXPECT_TRUE(LinkOrFileExists(dir / c.asideName));
    EXPECT_FALSE(LinkOrFileExists(file()));
    s.SetInt("NomalBest", 200);
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(Stored("NomalBest"), 200);
  }
}

// One value that cannot be used is dropped and named; every other value stays, and
// the file as it was is copied aside so that nothing is lost.
TEST_F(Records, ABadValueIsDroppedAndTheRestKept) {
  struct Case {
    const char* text;
    const char* badKey;
  };
  const Case cases[] = {
      {R"({"ints": {"NomalBest": 5000}, "floats": {"SE_VOLUME_KEY": "loud"}})", "SE_VOLUME_KEY"},
      {R"({"ints": {"NomalBest": 5000}, "floats": {"BGM_VOLUME_KEY": 1e300}})", "BGM_VOLUME_KEY"},
      {R"({"ints": {"NomalBest": 5000, "HardBest": 4294967301}})", "HardBest"},
      {R"({"ints": {"NomalBest": 5000, "HardBest": -2147483649}})", "HardBest"},
      {R"({"ints": {"NomalBest": 5000, "HardBest": 1e10}})", "HardBest"},
      {R"({"ints": {"NomalBest": 5000, "HardBest": 2.5}})", "HardBest"},
      {R"({"ints": {"NomalBest": 5000, "HardBest": null}})", "HardBest"},
      {R"({"ints": {"NomalBest": 5000}, "floats": [1, 2]})", "floats"},
      {R"({"ints": {"NomalBest": 5000}, "extra": 1})", "extra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TearDown();
    fs::create_directories(dir);
    errors.clear();
    Write(c.text);
    Store s;
    OpenStore(s);
    EXPECT_EQ(s.GetInt("NomalBest"), 5000);
    EXPECT_FALSE(s.HasKey(c.badKey));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.badKey), std::string::npos) << errors[0];
    EXPECT_EQ(ReadFileText(dir / "records.json.corrupt"), c.text);
    EXPECT_EQ(ReadFileText(file()), c.text) << "nothing is written before the end of the frame";
    // the next save reads the file again and leaves the bad value out: it is dropped,
    // copied and said once
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(errors.size(), 1u) << errors.back();
    EXPECT_FALSE(fs::exists(dir / "records.json.corrupt1")) << "copied aside twice";
    errors.clear();
    Store again;
    OpenStore(again);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(again.GetInt("NomalBest"), 5000);
  }
  // the edges of 32 bits are kept as they are
  Write(R"({"ints": {"A": 2147483647, "B": -2147483648}, "floats": {"C": 3.4028234663852886e38}})");
  Store s;
  errors.clear();
  OpenStore(s);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(s.GetInt("A"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(s.GetInt("B"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(s.GetFloat("C"), std::numeric_limits<float>::max());
}

// Files written by earlier versions, by hand or by other tools read as they mean: a
// whole number however it is written, a key given twice as two games' saves are
// joined (the higher best, the last of anything else). A file read otherwise than
// it stands is named once and kept aside as it was, and the next save writes it
// plainly.
TEST_F(Records, WhatAFileMeansIsReadHoweverItIsWritten) {
  struct Case {
    const char* text;
    int32_t nomal, hard;
    float volume;
    bool named;  // said once and kept aside
  };
  const Case cases[] = {
      // as this game writes it, and as earlier versions did
      {"{\n \"floats\": {\n  \"SE_VOLUME_KEY\": 0.0\n },\n \"ints\": {\n  \"HardBest\": 7,\n  \"NomalBest\": 99999\n }\n}",
       99999, 7, 0, false},
      {R"({"ints":{"NomalBest":99999,"HardBest":7},"floats":{"SE_VOLUME_KEY":0}})", 99999, 7, 0, false},
      {R"({"ints":{"NomalBest":99999.0,"HardBest":7},"floats":{"SE_VOLUME_KEY":0}})", 99999, 7, 0, false},
      {R"({"ints":{"NomalBest":1e5,"HardBest":7E0},"floats":{"SE_VOLUME_KEY":0}})", 100000, 7, 0, false},
      {R"({"ints":{"NomalBest":-0.0,"HardBest":2147483647.0},"floats":{"SE_VOLUME_KEY":0}})", 0, 2147483647, 0, false},
      {R"({"ints":{"NomalBest":99999,"NomalBest":10,"HardBest":7},"floats":{"SE_VOLUME_KEY":0}})", 99999, 7, 0, true},
      {R"({"ints":{"NomalBest":10,"NomalBest":99999,"HardBest":7},"floats":{"SE_VOLUME_KEY":0}})", 99999, 7, 0, true},
      {R"({"ints":{"NomalBest":99999},"ints":{"HardBest":7},"floats":{"SE_VOLUME_KEY":0}})", 99999, 7, 0, false},
      {R"({"ints":{"NomalBest":99999,"HardBest":7},"ints":{"NomalBest":5},"floats":{"SE_VOLUME_KEY":0}})", 99999, 7, 0,
       true},
      {R"({"ints":{"NomalBest":99999,"HardBest":7},"floats":{"SE_VOLUME_KEY":1,"SE_VOLUME_KEY":0}})", 99999, 7, 0, true},
      {R"({"ints":{"NomalBest":99999,"HardBest":7},"floats":{"SE_VOLUME_KEY":1},"floats":{"SE_VOLUME_KEY":0}})", 99999,
       7, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TearDown();
    fs::create_directories(dir);
    errors.clear();
    Write(c.text);
    Store s;
    OpenStore(s);
    EXPECT_EQ(s.GetInt("NomalBest"), c.nomal);
    EXPECT_EQ(s.GetInt("HardBest"), c.hard);
    EXPECT_EQ(s.GetFloat("SE_VOLUME_KEY", -1), c.volume);
    EXPECT_EQ(errors.size(), c.named ? 1u : 0u);
    EXPECT_EQ(fs::exists(dir / "records.json.corrupt"), c.named);
    if (c.named) {
      EXPECT_EQ(ReadFileText(dir / "records.json.corrupt"), c.text) << "the bytes as they were";
    }
    // a lower score saved now never takes the best's place
    s.SetInt("NomalBest", std::max(s.GetInt("NomalBest"), 50));
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(errors.size(), c.named ? 1u : 0u);
    EXPECT_FALSE(fs::exists(dir / "records.json.corrupt1"));
    EXPECT_EQ(Stored("NomalBest"), std::max(c.nomal, 50));
    EXPECT_EQ(Stored("HardBest"), c.hard);
  }
}

// Setting what the records already hold writes nothing: a scene's start sets the
// sound it read, and an idle title wrote the file at every demo.
TEST_F(Records, OnlyAChangeIsWritten) {
  struct Case {
    const char* what;
    std::function<void(Store&)> set;
    bool written;
  };
  const Case cases[] = {
      {"the same int", [](Store& s) { s.SetInt("NomalBest", 400); }, false},
      {"the same float", [](Store& s) { s.SetFloat("BGM_VOLUME_KEY", 1); }, false},
      {"both, twice", [](Store& s) { for (int i = 0; i < 2; ++i) { s.SetInt("NomalBest", 400); s.SetFloat("BGM_VOLUME_KEY", 1); } }, false},
      {"another int", [](Store& s) { s.SetInt("NomalBest", 401); }, true},
      {"another float", [](Store& s) { s.SetFloat("BGM_VOLUME_KEY", 0); }, true},
      {"a new key", [](Store& s) { s.SetInt("HardBest", 0); }, true},
      {"changed and set back", [](Store& s) { s.SetInt("NomalBest", 9); s.SetInt("NomalBest", 400); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(R"({"ints": {"NomalBest": 400}, "floats": {"BGM_VOLUME_KEY": 1}})");
    struct stat before {};
    ASSERT_EQ(::stat(file().c_str(), &before), 0);
    Store s;
    OpenStore(s);
    c.set(s);
    ASSERT_TRUE(s.Flush());
    struct stat after {};
    ASSERT_EQ(::stat(file().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino != before.st_ino, c.written) << "a save replaces the file";
  }
  EXPECT_TRUE(errors.empty());
}

// Another program holding the folder's lock: a save in play waits for it (said once
// when it lasts), and the save at the end waits a while, then says what is lost.
TEST_F(Records, ALockHeldByAnotherProgramIsWaitedForAndALostBestIsSaid) {
  struct Case {
    int heldMs;
    bool saved;
  };
  const Case cases[] = {{300, true}, {1200, true}, {2600, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldMs);
    Write(R"({"ints": {"NomalBest": 100}})");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
      int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
      char byte = 1;
      if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
      ::usleep(c.heldMs * 1000);
      ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    Store s;
    OpenStore(s);
    s.SetInt("NomalBest", 16550);
    EXPECT_FALSE(s.Flush()) << "the lock is held";
    auto start = std::chrono::steady_clock::now();
    Store::Unsaved lost = s.Close(std::chrono::seconds(2));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(!lost.any, c.saved);
    EXPECT_EQ(lost.best, !c.saved);
    EXPECT_LT(waited, 2.5);
    if (!c.saved) {
      EXPECT_NE(lost.keys.find("NomalBest"), std::string::npos) << lost.keys;
      EXPECT_NE(lost.why.find("lock"), std::string::npos) << lost.why;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_EQ(Stored("NomalBest"), c.saved ? 16550 : 100);
  }
  EXPECT_TRUE(errors.empty()) << errors[0];

  // in play: tried every frame, and said once when it lasts some seconds
  pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    ::usleep(3600 * 1000);
    ::_exit(0);
  }
  ::usleep(200 * 1000);
  Store s;
  OpenStore(s);
  s.SetInt("NomalBest", 20000);
  auto start = std::chrono::steady_clock::now();
  while (!s.Flush() && std::chrono::steady_clock::now() - start < std::chrono::seconds(8)) ::usleep(16000);
  EXPECT_EQ(Stored("NomalBest"), 20000);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("lock"), std::string::npos) << errors[0];
  ::waitpid(holder, nullptr, 0);
}

// Nowhere to keep the records: said once at the start, and a best set in play is
// reported lost at the end.
TEST_F(Records, RecordsThatCannotBeKeptAreSaidAtTheStartAndALostBestAtTheEnd) {
  Store s;
  OpenStore(s);
  s.OpenNowhere("HOME is not set", &log);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("HOME is not set"), std::string::npos);
  s.SetFloat("BGM_VOLUME_KEY", 1);
  EXPECT_FALSE(s.Flush());
  EXPECT_FALSE(s.Close(std::chrono::seconds(2)).best) << "no best set";
  Store t;
  t.SetMergeRule(game::records::MergeOf);
  t.OpenNowhere("HOME is not set", &log);
  t.SetInt("HardBest", 300);
  Store::Unsaved lost = t.Close(std::chrono::seconds(2));
  EXPECT_TRUE(lost.best);
  EXPECT_EQ(lost.keys, "HardBest");
  EXPECT_EQ(errors.size(), 2u);
}

// Where a desktop keeps the records, and why there is no such folder.
TEST_F(Records, TheDataFolderFollowsTheXdgRules) {
  std::ofstream(dir / "afile") << "x";
  std::string home = (dir / "home").string();
  struct Case {
    const char* xdg;  // null: unset
    std::string home;
    std::string folder, why;
    std::string xdgPath = {};  // an absolute XDG_DATA_HOME, in place of xdg
  };
  const Case cases[] = {
      {nullptr, home, home + "/.local/share/Q/", ""},
      {"", home, home + "/.local/share/Q/", ""},
      {"relative/data", home, home + "/.local/share/Q/", ""},
      {nullptr, "", "", "HOME is not set"},
      {"relative/data", "", "", "HOME is not set"},
      {nullptr, "home", "", "HOME is not an absolute path"},
      {nullptr, "", (dir / "xdg").string() + "/Q/", "", (dir / "xdg").string()},
      {nullptr, home, "", "Not a directory", (dir / "afile").string()},
      {nullptr, (dir / "afile").string(), "", "Not a directory"},
  };
  fs::create_directories(home);
  for (const Case& c : cases) {
    const char* xdg = c.xdgPath.empty() ? c.xdg : c.xdgPath.c_str();
    SCOPED_TRACE(std::string(xdg ? xdg : "(unset)") + " " + c.home);
    if (xdg) ::setenv("XDG_DATA_HOME", xdg, 1);
    else ::unsetenv("XDG_DATA_HOME");
    if (c.home.empty()) ::unsetenv("HOME");
    else ::setenv("HOME", c.home.c_str(), 1);
    std::string why;
    EXPECT_EQ(platform::XdgDataFolder("Q", why), c.folder);
    if (c.folder.empty()) EXPECT_NE(why.find(c.why), std::string::npos) << why;
    else EXPECT_TRUE(fs::is_directory(c.folder));
  }
  EXPECT_FALSE(fs::exists("relative")) << "nothing made under the working folder";
}

TEST_F(Records, AValueThatCouldNotBeReadBackIsNeverWritten) {
  Store s;
  OpenStore(s);
  s.SetFloat("BGM_VOLUME_KEY", 1);
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
    s.SetFloat("BGM_VOLUME_KEY", bad);
  EXPECT_EQ(s.GetFloat("BGM_VOLUME_KEY"), 1.0f);
  EXPECT_EQ(errors.size(), 3u);
  ASSERT_TRUE(s.Flush());
  errors.clear();
  Store again;
  OpenStore(again);
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(again.GetFloat("BGM_VOLUME_KEY"), 1.0f);
}

// Two games at once: each save reads the file first, so the game that saves last
// neither lowers the other's best nor undoes what it set.
TEST_F(Records, TwoGamesAtOnceNeverLowerABest) {
  Write(R"({"ints": {"NomalBest": 400, "HardBest": 100}, "floats": {"SE_VOLUME_KEY": 1}})");
  Store a, b;
  OpenStore(a);
  OpenStore(b);
  b.SetInt("NomalBest", 1600);
  b.SetInt("HardBest", 900);
  ASSERT_TRUE(b.Flush());
  a.SetInt("NomalBest", 500);  // a's own new best, above the 400 it read
  a.SetFloat("SE_VOLUME_KEY", 0);
  ASSERT_TRUE(a.Flush());
  EXPECT_EQ(a.GetInt("NomalBest"), 1600) << "the higher best wins";
  EXPECT_EQ(a.GetInt("HardBest"), 900) << "a key a did not change takes the file's";
  Store back;
  OpenStore(back);
  EXPECT_EQ(back.GetInt("NomalBest"), 1600);
  EXPECT_EQ(back.GetInt("HardBest"), 900);
  EXPECT_EQ(back.GetFloat("SE_VOLUME_KEY", 1), 0.0f) << "a's own change stands";
  // a key that is not a best: the game that saves last sets it
  b.SetFloat("SE_VOLUME_KEY", 1);
  a.SetInt("NomalBest", 100);  // not a best of a's (the developer reset does this)
  ASSERT_TRUE(b.Flush());
  ASSERT_TRUE(a.Flush());
  EXPECT_EQ(Stored("NomalBest"), 1600) << "a best never goes down by a save";
  EXPECT_TRUE(errors.empty());
}

TEST_F(Records, TheTempFileIsNeverAPlantedLink) {
  fs::path victim = dir / "victim.txt";
  std::ofstream(victim) << "keep me";
  for (const char* name : {"records.json.tmp", "records.json.tmp-XXXXXX", "records.json.new"})
    fs::create_symlink(victim, dir / name);
  Store s;
  OpenStore(s);
  s.SetInt("NomalBest", 7);
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(ReadFileText(victim), "keep me");
  EXPECT_EQ(Stored("NomalBest"), 7);
  EXPECT_EQ(fs::symlink_status(file()).type(), fs::file_type::regular);
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_TRUE(e.is_symlink() || e.path() == file() || e.path() == victim) << "a temp file left: " << e.path();
}

// A folder that refuses the save: it is said once, and not tried again every frame.
TEST_F(Records, AFailedSaveIsSaidOnceAndTriedLessOften) {
  Store s;
  OpenStore(s);
  fs::remove_all(dir);
  std::ofstream(dir.string()) << "a file where the folder was";
  s.SetInt("NomalBest", 300);
  for (int frame = 0; frame < 2000; ++frame) EXPECT_FALSE(s.Flush());
  EXPECT_EQ(errors.size(), 1u);
  // the folder is back: the next try comes after a pause, not at the next frame
  fs::remove(dir);
  fs::create_directories(dir);
  EXPECT_FALSE(s.Flush());
  EXPECT_FALSE(fs::exists(file()));
  int frames = 1;
  while (!s.Flush() && frames < 10000) ++frames;
  EXPECT_GT(frames, 30);
  EXPECT_LE(frames, 3600);
  EXPECT_EQ(Stored("NomalBest"), 300);
  EXPECT_EQ(errors.size(), 1u);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find("written again"), std::string::npos);
}

// What is still unsaved when the store goes (at the end of the run) is written then,
// whatever the pause after a failure says.
TEST_F(Records, WhatIsUnsavedIsWrittenWhenTheStoreGoes) {
  {
    Store s;
    OpenStore(s);
    s.SetInt("HardBest", 42);
  }
  EXPECT_EQ(Stored("HardBest"), 42);
}

// A file the game may not read is the player's all the same: it is kept, never
// taken for a first launch and overwritten (a best of 5000 became 600 so).
TEST_F(Records, AFileTheGameMayNotReadIsKeptAside) {
  const uid_t nobody = 65534;
  Write(R"({"ints": {"NomalBest": 5000}})");
  ASSERT_EQ(::chmod(file().c_str(), 0), 0);
  ASSERT_EQ(::chown(dir.c_str(), nobody, nobody), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // the check only means something for a user that file modes hold back
    if (::getuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(3);
    if (::open(file().c_str(), O_RDONLY) >= 0) ::_exit(4);
    Store s;
    s.SetMergeRule(game::records::MergeOf);
    s.Open(dir.string(), nullptr);
    s.SetInt("NomalBest", 600);
    ::_exit(s.Flush() ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3 || WEXITSTATUS(status) == 4) GTEST_SKIP() << "cannot run as a user that modes hold back";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  bool kept = false;
  for (auto& e : fs::directory_iterator(dir)) {
    ::chmod(e.path().c_str(), 0600);
    if (ReadFileText(e.path()).find("5000") != std::string::npos) kept = true;
  }
  EXPECT_TRUE(kept) << "the best of 5000 is still on disk";
}

}  // namespace
