#include "platform/store.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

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

bool FitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max(); }

// The values of a parsed file, key by key: what cannot be used is listed in `dropped`.
void ReadValues(const nlohmann::json& doc, std::map<std::string, int32_t>& ints, std::map<std::string, float>& floats,
                std::string& dropped) {
  auto drop = [&](const std::string& what) { dropped += (dropped.empty() ? "" : ", ") + what; };
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& part = it.key();
    if (part != "ints" && part != "floats") {
      drop(part);
      continue;
    }
    if (!it->is_object()) {
      drop(part + " (not a table)");
      continue;
    }
    for (auto kv = it->begin(); kv != it->end(); ++kv) {
      const nlohmann::json& v = kv.value();
      if (part == "ints") {
        bool fits = (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t{INT32_MAX}) ||
                    (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= INT32_MIN &&
                     v.get<int64_t>() <= INT32_MAX);
        if (fits) ints[kv.key()] = static_cast<int32_t>(v.get<int64_t>());
        else drop(kv.key() + " (not a 32-bit whole number)");
      } else {
        if (v.is_number() && FitsFloat(v.get<double>())) floats[kv.key()] = static_cast<float>(v.get<double>());
        else drop(kv.key() + " (not a 32-bit number)");
      }
    }
  }
}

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

bool Store::Parse(const std::string& text, Values& out, std::string& dropped, std::string& reason) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    reason = doc.is_discarded() ? "not JSON" : "not a table of values";
    return false;
  }
  ReadValues(doc, out.ints, out.floats, dropped);
  return true;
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
  if (dirty_) Write(true);
}

void Store::Open(const std::string& directory, Log* log) {
  log_ = log;
  ints_.clear();
  floats_.clear();
  changed_.clear();
  dirty_ = readOnly_ = false;
  flushCalls_ = nextTry_ = wait_ = 0;
  directory_ = directory;
  path_.clear();
  if (directory.empty()) return;
  std::error_code ec;
  fs::create_directories(directory, ec);
  path_ = (fs::path(directory) / kFileName).string();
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
  if (!Parse(f.text, out, dropped, reason)) return Found::Unusable;
  if (!dropped.empty()) {
    reason = "dropped " + dropped;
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
  ints_[key] = v;
  changed_.insert(key);
  dirty_ = true;
  if (listener_) listener_(key, v, true);
}

void Store::SetFloat(const std::string& key, float v) {
  if (!std::isfinite(v)) {
    Error("saved records: " + key + " not set to " + std::to_string(v) + ", which could not be read back");
    return;
  }
  floats_[key] = v;
  changed_.insert(key);
  dirty_ = true;
  if (listener_) listener_(key, v, false);
}

bool Store::Flush() {
  ++flushCalls_;
  return Write(false);
}

bool Store::Write(bool force) {
  if (!dirty_ || path_.empty()) return true;
  if (readOnly_) return false;
  if (!force && flushCalls_ < nextTry_) return false;
  std::string reason;
  if (WriteFile(reason)) {
    if (wait_ && log_) log_->Info("saved records written again to " + path_);
    wait_ = nextTry_ = 0;
    dirty_ = false;
    changed_.clear();
    return true;
  }
  if (reason.empty()) return false;  // another game is saving: try the next frame
  if (!wait_) Error("saved records could not be written to " + path_ + " (" + reason + "); trying again now and then");
  wait_ = wait_ ? std::min(wait_ * 2, kLongestWait) : kFirstWait;
  nextTry_ = flushCalls_ + wait_;
  return false;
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
