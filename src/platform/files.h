#pragma once
// Reading a small file that anything outside the game may have replaced: only a
// regular file is read, and only up to a limit, so a FIFO, a device or a huge file
// can neither hang the start nor fill the memory.
#include <cstddef>
#include <string>

namespace platform {

struct SmallFile {
  enum class Status { Ok, Missing, NotRegular, TooLarge, Failed } status = Status::Failed;
  std::string text;  // the whole file when Ok
  int error = 0;     // errno when Failed
  // "not a regular file", "larger than 1048576 bytes", strerror…
  std::string Reason() const;
};

SmallFile ReadSmallFile(const std::string& path, size_t maxBytes);

// The folder a Linux desktop keeps a program's data in, made if it is missing:
// $XDG_DATA_HOME/APP/, else $HOME/.local/share/APP/ (ending in '/'). A relative
// XDG_DATA_HOME is ignored, as the XDG rule says (it would follow the working
// folder). Empty, and `why` in a few words, when there is none.
std::string XdgDataFolder(const std::string& app, std::string& why);
// The folder earlier versions kept it in, one level deeper ($XDG_DATA_HOME/APP/APP/),
// if it is there; never made. Empty when there is none.
std::string XdgFormerDataFolder(const std::string& app);

}  // namespace platform
