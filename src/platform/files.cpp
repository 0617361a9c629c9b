#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string SmallFile::Reason() const {
  switch (status) {
    case Status::Ok: return "read";
    case Status::Missing: return "no such file";
    case Status::NotRegular: return "not a regular file";
    case Status::TooLarge: return "larger than the limit";
    case Status::Failed: break;
  }
  return std::strerror(error ? error : EIO);
}

SmallFile ReadSmallFile(const std::string& path, size_t maxBytes) {
  SmallFile f;
  // O_NONBLOCK: opening a FIFO must not wait for a writer
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    f.error = errno;
    f.status = errno == ENOENT ? SmallFile::Status::Missing : SmallFile::Status::Failed;
    return f;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    f.error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    f.status = SmallFile::Status::NotRegular;
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    f.status = SmallFile::Status::TooLarge;
  } else {
    // The file may grow while it is read: read one byte past the limit at most. Room
    // for what it holds now (and that byte); more only if it grows: a buffer of the
    // whole limit, filled with zeros, was a megabyte touched at every save.
    const size_t limit = maxBytes + 1;
    f.text.resize(std::min(limit, static_cast<size_t>(st.st_size) + 1));
    size_t got = 0;
    for (;;) {
      if (got == f.text.size()) f.text.resize(std::min(limit, f.text.size() * 2));
      ssize_t n = ::read(fd, f.text.data() + got, f.text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        f.error = errno;
        break;
      }
      if (n == 0) {
        f.status = SmallFile::Status::Ok;
        break;
      }
      got += static_cast<size_t>(n);
      if (got > maxBytes) {
        f.status = SmallFile::Status::TooLarge;
        break;
      }
    }
    f.text.resize(f.status == SmallFile::Status::Ok ? got : 0);
    f.text.shrink_to_fit();
  }
  ::close(fd);
  return f;
}

namespace {

// $XDG_DATA_HOME when it is absolute, else $HOME/.local/share; empty (and why) when neither
std::string XdgDataHome(std::string& why) {
  auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  std::string base = env("XDG_DATA_HOME");
  if (!base.empty() && base[0] == '/') return base;
  std::string home = env("HOME");
  if (home.empty() || home[0] != '/') {
    why = home.empty() ? "HOME is not set" : "HOME is not an absolute path";
    return "";
  }
  return home + "/.local/share";
}

}  // namespace

std::string XdgDataFolder(const std::string& app, std::string& why) {
  std::string base = XdgDataHome(why);
  if (base.empty()) return "";
  std::string folder = base + "/" + app + "/";
  // mkdir -p, each part in turn
  for (size_t i = 1; i < folder.size(); ++i) {
    if (folder[i] != '/') continue;
    std::string part = folder.substr(0, i);
    if (::mkdir(part.c_str(), 0700) == 0 || errno == EEXIST) continue;
    why = "cannot make the folder " + part + ": " + std::strerror(errno);
    return "";
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why = folder + " is not a folder";
    return "";
  }
  return folder;
}

std::string XdgFormerDataFolder(const std::string& app) {
  std::string why;
  std::string base = XdgDataHome(why);
  if (base.empty()) return "";
  std::string folder = base + "/" + app + "/" + app + "/";
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  return folder;
}

}  // namespace platform
