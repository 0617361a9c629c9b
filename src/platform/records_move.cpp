#include "platform/records_move.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/host.h"

namespace platform {

namespace {

constexpr const char* kMovedName = "records.json.moved";
constexpr const char* kAsideName = "records.json.corrupt";
constexpr int kFreeNames = 1000;

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A folder's lock, as the store takes it to save: held until this goes.
class FolderLock {
 public:
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  // false when another program holds it all the while, or the folder cannot be opened
  bool Take(const std::string& folder, int waitMs) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return false;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
      if (errno != EWOULDBLOCK) return true;  // no locks on this file system: as the store does
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

 private:
  int fd_ = -1;
};

enum class Found { Missing, Read, Bad };

Found ReadValues(const std::string& path, const Store::MergeRule& rule, Store::Values& out, std::string& why) {
  SmallFile f = ReadSmallFile(path, Store::kMaxFileBytes);
  if (f.status == SmallFile::Status::Missing) return Found::Missing;
  if (f.status != SmallFile::Status::Ok) {
    why = f.Reason();
    return Found::Bad;
  }
  std::string dropped;
  if (!Store::Parse(f.text, out, dropped, why, rule)) return Found::Bad;
  return Found::Read;
}

bool SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

// the whole text under `path`, through a temp file of the store's own naming (a
// temp file left by a kill is cleared by the store as its own)
bool WriteWhole(const std::string& folder, const std::string& path, const std::string& text, std::string& why) {
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    why = std::string("temp file: ") + std::strerror(errno);
    return false;
  }
  bool ok = true;
  for (size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    why = std::string(ok ? "rename: " : "write: ") + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  if (!SyncFolder(folder)) {
    why = std::string("folder sync: ") + std::strerror(errno);
    return false;
  }
  return true;
}

// Moves `from` to `base` or the first free name after it (base1, base2...): a hard
// link never replaces what is there, and the old name goes only once the new one is.
bool MoveToFreeName(const std::string& from, const std::string& base, std::string& to) {
  for (int n = 0; n < kFreeNames; ++n) {
    to = base + (n ? std::to_string(n) : "");
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
    if (errno != EEXIST) return false;
  }
  return false;
}

std::vector<std::string> AsideCopies(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name.rfind(kAsideName, 0) == 0) names.push_back(name);
    }
    ::closedir(d);
  }
  return names;
}

}  // namespace

RecordsMove MoveFormerRecords(const std::string& former, const std::string& folder, const Store::MergeRule& rule,
                              int lockWaitMs) {
  RecordsMove r;
  r.folder = folder;
  if (former.empty() || folder.empty() || former == folder) return r;
  auto say = [&r](bool error, const std::string& text) { r.said.push_back({error, text}); };
  const std::string oldRecords = former + Store::kFileName, newRecords = folder + Store::kFileName;
  const std::string oldWindow = former + kWindowStateFile, newWindow = folder + kWindowStateFile;
  const bool records = Exists(oldRecords), window = Exists(oldWindow);
  const std::vector<std::string> asides = AsideCopies(former);
  if (!records && !window && asides.empty()) {
    ::rmdir(former.c_str());  // only if it is empty: anything else in it is not ours to judge
    return r;
  }
  // where this run keeps its records when the move cannot be made now: where a whole
  // file can be read
  auto stay = [&](const std::string& why) {
    r.folder = Exists(newRecords) ? folder : former;
    say(true, "saved records not moved from " + former + " to " + folder + " (" + why + "); kept in " + r.folder +
                  " this run, and the move is tried again at the next start");
    return r;
  };

  // an older game saving, or a second copy of this one moving: neither writes meanwhile
  FolderLock oldLock, newLock;
  if (!oldLock.Take(former, lockWaitMs)) return stay("another program holds the lock of " + former);
  if (!newLock.Take(folder, lockWaitMs)) return stay("another program holds the lock of " + folder);

  if (records) {
    Store::Values old, now;
    std::string why;
    if (ReadValues(oldRecords, rule, old, why) == Found::Bad) {
      // the store of that folder deals with it (keeps it aside) as it always has
      if (!Exists(newRecords)) r.folder = former;
      say(true, "saved records in " + oldRecords + " could not be read (" + why + "); left where they are");
      return r;
    }
    Found there = ReadValues(newRecords, rule, now, why);
    if (there == Found::Bad) {
      r.folder = former;
      say(true, "saved records in " + newRecords + " could not be read (" + why + "); those in " + former +
                    " are kept and used this run");
      return r;
    }
    // joined as two games' saves are: a key already here keeps its value, a best the higher
    Store::Values joined = now;
    auto join = [&rule](auto& into, const auto& from) {
      for (const auto& [key, value] : from) {
        auto [it, added] = into.try_emplace(key, value);
        if (!added && rule && rule(key) == Store::Merge::Highest && value > it->second) it->second = value;
      }
    };
    join(joined.ints, old.ints);
    join(joined.floats, old.floats);
    if (there == Found::Missing || joined.ints != now.ints || joined.floats != now.floats) {
      if (!WriteWhole(folder, newRecords, Store::Text(joined), why)) return stay("writing " + newRecords + ": " + why);
      Store::Values back;
      if (ReadValues(newRecords, rule, back, why) != Found::Read || back.ints != joined.ints ||
          back.floats != joined.floats)
        return stay(newRecords + " did not read back as written");
    }
    r.moved = true;
  }

  // what the records are now in the new folder; the old files go only from here on
  if (::access(former.c_str(), W_OK | X_OK) != 0) {
    say(true, "saved records copied from " + former + " to " + folder + "; " + former + " cannot be changed (" +
                  std::strerror(errno) + "), so its files are left as they are");
    return r;
  }
  std::string to, kept;
  if (records && MoveToFreeName(oldRecords, folder + kMovedName, to)) kept = to;
  else if (records)
    say(true, "saved records: " + oldRecords + " could not be moved beside the new file (" + std::strerror(errno) +
                  "); it is left where it is");
  for (const std::string& name : asides)
    if (!MoveToFreeName(former + name, folder + kAsideName, to)) say(true, "saved records: " + former + name + " is left where it is");
  if (window && !Exists(newWindow) && ::link(oldWindow.c_str(), newWindow.c_str()) == 0) ::unlink(oldWindow.c_str());
  SyncFolder(folder);
  SyncFolder(former);
  ::rmdir(former.c_str());  // only if nothing is left in it
  say(false, "saved records moved from " + former + " to " + folder + (kept.empty() ? "" : " (the old file kept as " + kept + ")"));
  return r;
}

}  // namespace platform
