#include "platform/store.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempPrefix = ".tmp-";
constexpr int kAsideNames = 1000;
// a failed write is tried again after this many frames, doubling up to the most
constexpr long kFirstWait = 60, kLongestWait = 60 * 60;
// another game's save takes milliseconds: a lock held longer than this is said
constexpr auto kLockSaidAfter = std::chrono::seconds(3);

bool FitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max(); }

// The values of a file as they come, key by key, without building the document:
// a key given twice (by hand, or by another tool) is seen twice, where a parsed
// document would keep only its last value.
class ValueReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  struct Entry {
    bool isInt;
    std::string key;
    bool ok;
    double number;
    int32_t whole;
  };
  std::vector<Entry> entries;
  std::vector<std::string> dropped;
  bool table = true;  // the text is a table of values

  bool null() override { return Scalar(false, 0, false); }
  bool boolean(bool) override { return Scalar(false, 0, false); }
  bool number_integer(number_integer_t v) override {
    return Scalar(true, static_cast<double>(v), v >= INT32_MIN && v <= INT32_MAX);
  }
  bool number_unsigned(number_unsigned_t v) override {
    return Scalar(true, static_cast<double>(v), v <= uint64_t{INT32_MAX});
  }
  // a whole number written as 99999.0 or 1e5 is the same number
  bool number_float(number_float_t v, const string_t&) override {
    return Scalar(true, v, std::isfinite(v) && v == std::trunc(v) && v >= INT32_MIN && v <= INT32_MAX);
  }
  bool string(string_t&) override { return Scalar(false, 0, false); }
  bool binary(binary_t&) override { return Scalar(false, 0, false); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) {
      ++depth_;
      return true;
    }
    if (depth_ == 1 && skip_ == 0 && IsSection(section_)) {
      inSection_ = true;
      ++depth_;
      return true;
    }
    return Open();
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override {
    if (depth_ == 0) table = false;
    return Open();
  }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    if (skip_ > 0) return true;
    if (depth_ == 1) section_ = k;
    else if (depth_ == 2) key_ = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    syntax_ = false;
    return false;
  }
  bool syntax() const { return syntax_; }

 private:
  static bool IsSection(const std::string& s) { return s == "ints" || s == "floats"; }
  // a value at the top of the text, a section that is no table, or an entry that is
  // no number: dropped, and a table or list in its place is passed over whole
  bool Open() {
    if (skip_ == 0) DropHere();
    ++skip_;
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    if (skip_ > 0) --skip_;
    else if (depth_ == 1) inSection_ = false;
    return true;
  }
  bool Scalar(bool number, double v, bool fitsInt) {
    if (skip_ > 0) return true;
    if (depth_ == 0) {
      table = false;
      return true;
    }
    if (depth_ == 1 || !inSection_) {
      DropHere();
      return true;
    }
    bool isInt = section_ == "ints";
    bool ok = number && (isInt ? fitsInt : FitsFloat(v));
    entries.push_back({isInt, key_, ok, v, ok && isInt ? static_cast<int32_t>(v) : 0});
    return true;
  }
  void DropHere() {
    if (depth_ == 1) dropped.push_back(IsSection(section_) ? section_ + " (not a table)" : section_);
    else if (depth_ == 2)
      dropped.push_back(key_ + (section_ == "ints" ? " (not a 32-bit whole number)" : " (not a 32-bit number)"));
  }
  int depth_ = 0, skip_ = 0;
  bool inSection_ = false, syntax_ = true;
  std::string section_, key_;
};

bool SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
  ::close(fd);
  return ok;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool Store::Parse(const std::string& text, Values& out, std::string& dropped, std::string& reason,
                  const MergeRule& rule) {
  ValueReader reader;
  if (!nlohmann::json::sax_parse(text, &reader) || !reader.syntax()) {
    reason = "not JSON";
    return false;
  }
  if (!reader.table) {
    reason = "not a table of values";
    return false;
  }
  auto drop = [&](const std::string& what) { dropped += (dropped.empty() ? "" : ", ") + what; };
  for (const std::string& d : reader.dropped) drop(d);
  // A key given more than once is read as two games' saves are joined: the higher
  // for a key that only goes up (a best), else the last. It is named, so the file as
  // it was is kept aside and the next save writes the key once.
  std::set<std::string> seenInts, seenFloats, twice;
  for (const ValueReader::Entry& e : reader.entries) {
    if (!e.ok) {
      drop(e.key + (e.isInt ? " (not a 32-bit whole number)" : " (not a 32-bit number)"));
      continue;
    }
    bool highest = rule && rule(e.key) == Merge::Highest;
    bool again = !(e.isInt ? seenInts : seenFloats).insert(e.key).second;
    if (again && twice.insert((e.isInt ? "i" : "f") + e.key).second)
      drop(e.key + (highest ? " (given more than once; the highest kept)" : " (given more than once; the last kept)"));
    if (e.isInt) {
      int32_t& slot = out.ints[e.key];
      slot = again && highest ? std::max(slot, e.whole) : e.whole;
    } else {
      float v = static_cast<float>(e.number);
      float& slot = out.floats[e.key];
      slot = again && highest ? std::max(slot, v) : v;
    }
  }
  return true;
}

bool Store::IsOwnFile(std::string_view name) {
  const std::string file = kFileName;
  return name == file || name.rfind(file + kTempPrefix, 0) == 0 || name.rfind(file + ".corrupt", 0) == 0 ||
         name.rfind(file + ".moved", 0) == 0;
}

std::string Store::Text(const Values& values) {
  nlohmann::json doc = {{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()}};
  for (auto& [k, v] : values.ints) doc["ints"][k] = v;
  for (auto& [k, v] : values.floats)
    if (std::isfinite(v)) doc["floats"][k] = v;
  // keys come from our code or from a file the parser checked: replace is a last guard
  return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Store::~Store() {
  if (dirty_ && !closed_) Write(true);
}

void Store::OpenNowhere(const std::string& why, Log* log) {
  Open("", log);
  readOnly_ = true;
  Error("saved records cannot be kept this run (" + why + "); best scores and the sound setting are not saved");
}

void Store::Open(const std::string& directory, Log* log) {
  log_ = log;
  ints_.clear();
  floats_.clear();
  changed_.clear();
  dirty_ = readOnly_ = false;
  flushCalls_ = nextTry_ = wait_ = 0;
  closed_ = locked_ = lockSaid_ = asideKept_ = false;
  directory_ = directory;
  path_.clear();
  if (directory.empty()) return;
  std::error_code ec;
  fs::create_directories(directory, ec);
  path_ = (fs::path(directory) / kFileName).string();
  // a folder the game may not write in keeps nothing: say so now, not at the first best
  if (::access(directory.c_str(), W_OK | X_OK) != 0 && errno != ENOENT) {
    readOnly_ = true;
    Error("saved records cannot be kept in " + directory + " (" + std::strerror(errno) +
          "); best scores and the sound setting are not saved this run");
  }
  RemoveStaleTemps();

  Values file;
  std::string reason;
  switch (ReadFile(file, reason)) {
    case Found::Missing: break;  // a first launch has no file
    case Found::Read:
      ints_ = std::move(file.ints);
      floats_ = std::move(file.floats);
      // a value was dropped (the old file is copied aside): the next save writes the
      // file without it, so the copy is made once
      dirty_ = !reason.empty();
      break;
    case Found::Unusable: {
      std::string aside;
      if (MoveAside(aside)) {
        Error("saved records could not be read (" + reason + "); kept as " + aside + ", starting from defaults");
      } else {
        readOnly_ = true;
        Error("saved records " + path_ + " could not be read (" + reason + ") nor kept aside; nothing is saved this run");
      }
      break;
    }
    case Found::Unavailable:
      readOnly_ = true;
      Error("saved records " + path_ + " could not be opened (" + reason + "); nothing is saved this run");
      break;
  }
}

Store::Found Store::ReadFile(Values& out, std::string& reason) {
  SmallFile f = ReadSmallFile(path_, kMaxFileBytes);
  using S = SmallFile::Status;
  switch (f.status) {
    case S::Ok: break;
    case S::Missing: return Found::Missing;
    case S::NotRegular:
    case S::TooLarge:
      reason = f.Reason();
      return Found::Unusable;
    case S::Failed:
      reason = f.Reason();
      // the file is there but this game may not read it: it is the player's, so it is
      // kept aside rather than taken for a first launch and overwritten
      if (f.error == EACCES || f.error == EPERM || f.error == ELOOP || f.error == ENXIO || f.error == EISDIR)
        return Found::Unusable;
      return Found::Unavailable;  // out of handles, an I/O error: try nothing rash
  }
  std::string dropped;
  if (!Parse(f.text, out, dropped, reason, mergeRule_)) return Found::Unusable;
  if (!dropped.empty()) {
    reason = "dropped " + dropped;
    // the start read it and the first save reads it again: one copy, one line
    size_t hash = std::hash<std::string>{}(f.text);
    if (asideKept_ && asideSize_ == f.text.size() && asideHash_ == hash) return Found::Read;
    asideKept_ = true;
    asideSize_ = f.text.size();
    asideHash_ = hash;
    std::string aside;
    if (CopyAside(f.text, aside)) Error("saved records: dropped " + dropped + "; the file as it was is kept as " + aside);
    else Error("saved records: dropped " + dropped);
  }
  return Found::Read;
}

void Store::Join(const Values& file) {
  auto join = [this](auto& mine, const auto& theirs) {
    for (const auto& [key, value] : theirs) {
      auto it = mine.find(key);
      if (it == mine.end() || !changed_.count(key)) mine[key] = value;  // the other game's news
      else if (mergeRule_ && mergeRule_(key) == Merge::Highest) it->second = std::max(it->second, value);
    }
  };
  join(ints_, file.ints);
  join(floats_, file.floats);
}

bool Store::MoveAside(std::string& aside) {
  for (int n = 0; n < kAsideNames; ++n) {
    aside = path_ + ".corrupt" + (n ? std::to_string(n) : "");
    // a hard link never replaces what is there (a loop of links there is just a taken name)
    if (::link(path_.c_str(), aside.c_str()) == 0) return ::unlink(path_.c_str()) == 0;
    if (errno == EEXIST) continue;
    // a file system without hard links: rename to a name that is free
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0 || errno != ENOENT) continue;
    if (::rename(path_.c_str(), aside.c_str()) == 0) return true;
    return false;
  }
  return false;
}

bool Store::CopyAside(const std::string& text, std::string& aside) {
  for (int n = 0; n < kAsideNames; ++n) {
    aside = path_ + ".corrupt" + (n ? std::to_string(n) : "");
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
  }
  return false;
}

// A game killed while saving leaves its temp file; one that has not changed for a
// while belongs to nobody (a live save takes milliseconds).
void Store::RemoveStaleTemps() {
  std::error_code ec;
  std::string prefix = std::string(kFileName) + kTempPrefix;
  auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.filename().string().rfind(prefix, 0) != 0) continue;
    std::error_code e2;
    if (!it->is_regular_file(e2) || e2) continue;
    auto when = fs::last_write_time(p, e2);
    if (!e2 && now - when > std::chrono::minutes(1)) fs::remove(p, e2);
  }
}

void Store::Error(const std::string& text) {
  if (log_) log_->Error(text);
}

int32_t Store::GetInt(const std::string& key, int32_t fallback) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

float Store::GetFloat(const std::string& key, float fallback) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? fallback : it->second;
}

void Store::SetInt(const std::string& key, int32_t v) {
  auto [it, added] = ints_.try_emplace(key, v);
  // the same value again is no news: a scene's start sets the sound it read
  if (added || it->second != v) {
    it->second = v;
    changed_.insert(key);
    dirty_ = true;
  }
  if (listener_) listener_(key, v, true);
}

void Store::SetFloat(const std::string& key, float v) {
  if (!std::isfinite(v)) {
    Error("saved records: " + key + " not set to " + std::to_string(v) + ", which could not be read back");
    return;
  }
  auto [it, added] = floats_.try_emplace(key, v);
  if (added || it->second != v) {
    it->second = v;
    changed_.insert(key);
    dirty_ = true;
  }
  if (listener_) listener_(key, v, false);
}

bool Store::Flush() {
  ++flushCalls_;
  return Write(false);
}

bool Store::Write(bool force) {
  if (!dirty_) return true;
  if (readOnly_ || closed_) return false;
  if (path_.empty()) return true;
  if (!force && flushCalls_ < nextTry_) return false;
  std::string reason;
  if (WriteFile(reason)) {
    if ((wait_ || lockSaid_) && log_) log_->Info("saved records written again to " + path_);
    wait_ = nextTry_ = 0;
    locked_ = lockSaid_ = false;
    dirty_ = false;
    changed_.clear();
    if (saved_) saved_();
    return true;
  }
  if (reason.empty()) {
    // another game is saving: try the next frame; a lock held for long is said once
    auto now = std::chrono::steady_clock::now();
    if (!locked_) lockedSince_ = now;
    locked_ = true;
    if (!lockSaid_ && now - lockedSince_ >= kLockSaidAfter) {
      lockSaid_ = true;
      Error("saved records: another program has held the lock of " + directory_ + " for " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kLockSaidAfter).count()) +
            " s; trying again");
    }
    return false;
  }
  locked_ = false;
  lastError_ = reason;
  if (!wait_) Error("saved records could not be written to " + path_ + " (" + reason + "); trying again now and then");
  wait_ = wait_ ? std::min(wait_ * 2, kLongestWait) : kFirstWait;
  nextTry_ = flushCalls_ + wait_;
  return false;
}

Store::Unsaved Store::Close(std::chrono::milliseconds lockWait) {
  Unsaved u;
  if (!dirty_ || closed_) return u;
  auto until = std::chrono::steady_clock::now() + lockWait;
  for (;;) {
    if (Write(true)) return u;
    // only a held lock is worth waiting for; a full disk will not clear meanwhile
    if (readOnly_ || !locked_ || std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  closed_ = true;
  // a file rewritten only to leave out what it could not use loses nothing
  u.any = !changed_.empty();
  for (const std::string& key : changed_) {
    u.keys += (u.keys.empty() ? "" : ", ") + key;
    if (mergeRule_ && mergeRule_(key) == Merge::Highest) u.best = true;
  }
  u.why = readOnly_ ? "they cannot be kept this run" : locked_ ? "another program held the lock of " + directory_ : lastError_;
  return u;
}

bool Store::WriteFile(std::string& reason) {
  auto failed = [&reason](const char* what) {
    reason = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  // one game at a time reads, joins and replaces the file
  int dir = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return failed("folder");
  struct Unlock {
    int fd;
    ~Unlock() { ::close(fd); }
  } unlock{dir};
  if (::flock(dir, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return false;
    // no locks on this file system: join and write all the same
  }

  Values file;
  std::string why;
  switch (ReadFile(file, why)) {
    case Found::Missing: break;
    case Found::Read: Join(file); break;
    case Found::Unusable: {
      std::string aside;
      if (!MoveAside(aside)) {
        reason = why + ", and it could not be kept aside";
        return false;
      }
      Error("saved records could not be read (" + why + "); kept as " + aside);
      break;
    }
    case Found::Unavailable: reason = why; return false;
  }

  std::string text = Text(Values{ints_, floats_});

  // a fresh name made only by us: never a planted link, never another game's temp file
  std::string tmp = path_ + kTempPrefix + "XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return failed("temp file");
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmp.c_str(), path_.c_str()) != 0) {
    failed(ok ? "rename" : "write");
    ::unlink(tmp.c_str());
    return false;
  }
  // the rename itself is only durable once the folder is
  if (!SyncFolder(directory_)) return failed("folder sync");
  return true;
}

}  // namespace platform
