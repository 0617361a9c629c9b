#pragma once
// The files a run writes besides its records: the trace and the screenshots. Each is
// a regular file, or standard output as "-": a FIFO would block the game until a
// reader came, a device would take the bytes and say nothing. None may be one of the
// saved records' own files (the records, their temp files and the copies kept aside,
// the window's size beside them): a trace there used to cut the best scores off.
// All of it is checked before anything is opened for writing.
#include <functional>
#include <string>
#include <vector>

namespace app {

inline constexpr const char* kStandardOutput = "-";

// What is wrong with writing the outputs (one line, naming the path), or empty.
// recordsFolder: where the records are kept (empty: nowhere).
std::string CheckOutputs(const std::string& trace, const std::vector<std::string>& screenshots,
                         const std::string& recordsFolder);

// Writes a file whole or not at all: `write` makes a temp file beside `path` (in the
// temp folder for "-"), `complete` checks its bytes' last part (0: anything goes), it
// is synced and renamed over `path` (or copied to standard output). On a failure no
// part of it is left. Empty, or what failed in a few words.
std::string WriteWhole(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                       const std::string& ending = {});

// The last twelve bytes of every whole PNG (its end chunk)
extern const std::string kPngEnding;

}  // namespace app
