#pragma once
// Earlier versions kept the records one folder too deep (~/.local/share/Quilbery/
// Quilbery/). At the start their files are moved up into the folder of today, and
// nothing is ever lost on the way:
// - the records are joined into those already there, as two games' saves are (a
//   best keeps the higher value, any other key the one already there), written
//   through a temp file, read back and compared before the old file goes;
// - the old file is not deleted but moved beside the new one as records.json.moved
//   (a free name: records.json.moved1...), so what was there can always be seen;
// - window.txt moves only where there is none yet, the copies kept aside
//   (records.json.corrupt...) move under free names; anything else stays, and so
//   does the old folder unless it is empty;
// - a folder this game may not change, a file it cannot read or join, a lock held
//   by another game (an older one saving, or a second copy of this one moving),
//   a failed write: nothing of the old folder is touched, and this run keeps its
//   records where they can be read whole (the new folder if it has a file, else
//   the old one, as before). A move cut short is done again, whole, next time.
#include <string>
#include <vector>

#include "platform/store.h"

namespace platform {

struct RecordsMove {
  // the folder this run keeps its records in
  std::string folder;
  bool moved = false;  // the old records are in `folder` now
  struct Line {
    bool error;
    std::string text;
  };
  std::vector<Line> said;  // for the log, once it listens
};

// former: the old folder (empty: none); folder: today's (both ending in '/'). The
// lock of either folder held by another game is waited for up to lockWait ms.
RecordsMove MoveFormerRecords(const std::string& former, const std::string& folder, const Store::MergeRule& rule,
                              int lockWaitMs = 2000);

}  // namespace platform
