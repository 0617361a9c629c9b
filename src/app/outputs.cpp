/*
 * Vets the paths a run will write, then writes a file through a temp one. CheckOutputs resolves
 * each path with CheckOne and compares the result with the records' files and with the trace,
 * stopping at the first complaint; it opens no output. WriteWhole relies on none of that state: it
 * makes a temp file, lets the caller fill it, checks and syncs it, and only then renames it or
 * copies it out. Both report by string, where empty means success.
 */
#include "app/outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/numbers.h"
#include "platform/host.h"
#include "platform/store.h"

namespace app {

namespace fs = std::filesystem;

const std::string kPngEnding("\0\0\0\0IEND\xae\x42\x60\x82", 12);

namespace {

// the files the records' folder holds for the game
bool IsRecordsFile(const std::string& name) {
  // A prefix test for the second name, so longer names that begin with it count as well.
  return platform::Store::IsOwnFile(name) || name.rfind(platform::kWindowStateFile, 0) == 0;
}

const char* KindOf(mode_t m) {
  if (S_ISDIR(m)) return "a folder";
  if (S_ISFIFO(m)) return "a FIFO";
  if (S_ISCHR(m)) return "a device";
  if (S_ISBLK(m)) return "a device";
  if (S_ISSOCK(m)) return "a socket";
  return "not a regular file";
}

// `st` is meaningful only when `exists` is true, and `where` is filled only when `error` is empty.
struct Checked {
  std::string error;
  fs::path where;  // the folder it is made in, with every link resolved, and its name
  struct stat st {};
  bool exists = false;
};

Checked CheckOne(const std::string& path, const char* what) {
  Checked c;
  auto fail = [&](const std::string& why) {
    c.error = "cannot write " + std::string(what) + " " + Quote(path) + ": " + why;
    return c;
  };
  struct stat lst {};
  // lstat sees the link itself, so a link whose target is missing is refused here instead of
  // passing for a file not made yet.
  if (::lstat(path.c_str(), &lst) == 0) {
    if (::stat(path.c_str(), &c.st) != 0) return fail("a link to nothing");
    if (!S_ISREG(c.st.st_mode))
      return fail(std::string("it is ") + KindOf(c.st.st_mode) + "; give a regular file, or - for standard output");
    c.exists = true;
  } else if (errno != ENOENT) {
    // Only a missing name is fine, as the file can be made; a folder that may not be searched,
    // say, ends here.
    return fail(std::strerror(errno));
  }
  fs::path p(path);
  // A bare "shot.png" has an empty parent, which canonical could not resolve; "." stands for the
  // current folder.
  fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  std::error_code ec;
  fs::path real = fs::canonical(folder, ec);
  if (ec || !fs::is_directory(real, ec)) return fail("its folder does not exist");
  // a link names the file it points at: that is the one written
  if (c.exists && S_ISLNK(lst.st_mode)) {
    fs::path target = fs::canonical(p, ec);
    if (ec) return fail("a link that cannot be followed");
    c.where = target;
  } else {
    c.where = real / p.filename();
  }
  return c;
}

}  // namespace

std::string CheckOutputs(const std::string& trace, const std::vector<std::string>& screenshots,
                         const std::string& recordsFolder) {
  std::error_code ec;
  fs::path records = recordsFolder.empty() ? fs::path() : fs::canonical(recordsFolder, ec);
  // A records folder not made yet holds nothing to protect, and an output inside it is refused by
  // CheckOne because its folder must exist.
  if (ec) records.clear();
  // the records' own files as they are now, by device and inode (a hard link too)
  std::vector<std::pair<dev_t, ino_t>> own;
  if (!records.empty())
    for (fs::directory_iterator it(records, ec), end; !ec && it != end; it.increment(ec)) {
      struct stat st {};
      if (IsRecordsFile(it->path().filename().string()) && ::stat(it->path().c_str(), &st) == 0)
        own.emplace_back(st.st_dev, st.st_ino);
    }

  // each output is checked, then compared with the records' files and the trace
  auto check = [&](const std::string& path, const char* what, Checked& c) {
    c = CheckOne(path, what);
    if (!c.error.empty()) return c.error;
    // By name, which also catches a records file that does not exist yet and so has no inode to
    // compare.
    bool ownFile = !records.empty() && c.where.parent_path() == records && IsRecordsFile(c.where.filename().string());
    for (auto& [dev, ino] : own) ownFile = ownFile || (c.exists && c.st.st_dev == dev && c.st.st_ino == ino);
    if (ownFile)
      return "cannot write " + std::string(what) + " " + Quote(path) + ": it is one of the saved records' own files (" +
             c.where.string() + ")";
    return std::string();
  };
  // Its `where` stays empty with no trace or one on standard output, which turns off the
  // comparison with the screenshots below.
  Checked traced;
  if (!trace.empty() && trace != kStandardOutput) {
    std::string e = check(trace, "the trace file", traced);
    if (!e.empty()) return e;
  }
  for (const std::string& path : screenshots) {
    if (path == kStandardOutput) continue;
    Checked c;
    std::string e = check(path, "the screenshot", c);
    if (!e.empty()) return e;
    if (!traced.where.empty() && c.where == traced.where)
      return "cannot write the screenshot " + Quote(path) + ": it is the trace file";
  }
  return {};
}

std::string WriteWhole(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                       const std::string& ending) {
  static std::atomic<unsigned> counter{0};
  const bool toStdout = path == kStandardOutput;
  fs::path target(path);
  fs::path folder = toStdout ? fs::temp_directory_path() : target.parent_path();
  std::string base = toStdout ? "quilbery-output" : target.filename().string();
  std::string temp;
  int fd = -1;
  // The process id and the counter make each try a new name; O_EXCL refuses one already there, and
  // only that refusal is tried again.
  for (int tries = 0; tries < 100 && fd < 0; ++tries) {
    temp = (folder / ("." + base + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return std::string("cannot make a temp file beside it: ") + std::strerror(errno);
  }
  if (fd < 0) return "cannot make a temp file beside it";
  ::close(fd);
  auto failed = [&](const std::string& why) {
    ::unlink(temp.c_str());
    return why;
  };
  if (!write(temp)) return failed("it could not be written");
  // Opened anew by name, since the writer may have replaced the file and not just filled it.
  fd = ::open(temp.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return failed(std::string("it could not be read back: ") + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // A file shorter than the ending would make the offset below negative. For 1000 bytes and a
  // 12-byte ending, the read starts at 988.
  if (::fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(ending.size()))
    return failed("it was cut short (a full disk?)");
  if (!ending.empty()) {
    std::string last(ending.size(), '\0');
    if (::pread(fd, last.data(), last.size(), st.st_size - static_cast<off_t>(last.size())) !=
            static_cast<ssize_t>(last.size()) ||
        last != ending)
      return failed("it was cut short (a full disk?)");
  }
  // a full disk may only say so when the blocks are given out
  if (::fsync(fd) != 0) return failed(std::string("it could not be synced: ") + std::strerror(errno));
  if (toStdout) {
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
      return failed("it could not be read back");
    ::unlink(temp.c_str());
    // Nothing reaches standard output until the whole file has passed its checks; the temp file is
    // already gone, so a failure here has nothing to remove.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
      return std::string("standard output: ") + std::strerror(errno);
    return {};
  }
  // The temp file lies in the same folder, so the rename replaces the name in one step and a
  // reader sees the old file or the new one, never a part.
  if (::rename(temp.c_str(), path.c_str()) != 0) return failed(std::string("rename: ") + std::strerror(errno));
  return {};
}

}  // namespace app
