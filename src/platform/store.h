#pragma once
// The saved records: 32-bit ints and floats by key in one JSON file.
//
// Rules the file keeps, because it is the player's and may be touched by anything:
// - Every change is written at the end of its frame (Flush) to a fresh temp file,
//   synced, renamed over the file and the folder synced: a crash or a kill never
//   leaves a half-written file.
// - Only a regular file of a sane size is read. A file that cannot be used at all is
//   kept aside under a new name (never overwritten) and the game starts from the
//   defaults; a value that cannot be used is dropped and logged, the rest kept, and
//   the file as it was is copied aside.
// - Before each write the file is read again and joined with this game's values, so
//   a second game running at once loses nothing: keys this game did not change take
//   the file's value; keys it changed take its own, or the higher for keys the game
//   marks as Highest (best scores never go down).
// - A failed write is said once and tried again less and less often. Another game
//   holding the folder's lock is waited for: the next frame tries again, and a lock
//   held for seconds is said once. The save at the end of the run waits for it a
//   while, and says what could not be saved (Close).
// - A value is written only when it changes: setting what the file already says
//   writes nothing.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace platform {

class Log;

class Store {
 public:
  enum class Merge { Mine, Highest };
  using MergeRule = std::function<Merge(std::string_view key)>;
  using WriteListener = std::function<void(const std::string& key, double value, bool isInt)>;
  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  // what is still unsaved is written when the store goes
  ~Store();
  // no directory: values live in memory only (tests). Attach the log's listeners first:
  // what is found wrong with the file is said here.
  void Open(const std::string& directory, Log* log);
  // there is no folder to keep the records in (why says so, once): the game plays
  // on with what it sets, and nothing is written
  void OpenNowhere(const std::string& why, Log* log);
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  bool HasKey(const std::string& key) const { return ints_.count(key) || floats_.count(key); }
  void SetInt(const std::string& key, int32_t v);
  // a value that could not be read back (infinite, not a number) is refused and logged
  void SetFloat(const std::string& key, float v);
  // which keys only ever go up is the game's knowledge, so the game says it
  void SetMergeRule(MergeRule rule) { mergeRule_ = std::move(rule); }
  // writes the file if anything changed and no back-off holds; false when not written
  bool Flush();
  // The save at the end of a run: what is unsaved is written, waiting up to lockWait
  // for a game that holds the lock. After it the store writes nothing more.
  struct Unsaved {
    bool any = false;       // something set this run is not in the file
    bool best = false;      // among it, a key that only goes up (a best)
    std::string keys, why;  // "NomalBest, SE_VOLUME_KEY"; "disk full"…
  };
  Unsaved Close(std::chrono::milliseconds lockWait);
  // whether this run can keep records at all (false: it was said at the start)
  bool keeping() const { return !readOnly_; }
  void OnWrite(WriteListener l) { listener_ = std::move(l); }
  // after each time the file was written (a browser then copies it to its storage)
  void OnSaved(std::function<void()> saved) { saved_ = std::move(saved); }
  const std::string& path() const { return path_; }
  // false when the file could neither be read nor kept aside: nothing is written then
  bool writable() const { return !readOnly_; }
  static constexpr const char* kFileName = "records.json";
  // the file, its temp files, the copies kept aside and those a move from an older
  // version's folder kept (records_move.h): the names the records are written under
  static bool IsOwnFile(std::string_view name);
  static constexpr size_t kMaxFileBytes = 1 << 20;

  // The file's format, in memory: Parse takes what it can, naming each part it drops in
  // `dropped`; false (and `reason`) when the text is no table of values at all.
  // Whatever Parse returns, Text writes so that Parse reads it back whole.
  struct Values {
    std::map<std::string, int32_t> ints;
    std::map<std::string, float> floats;
  };
  // A key given twice takes the higher value where `rule` says Highest, else the last,
  // and is named in `dropped` (so the file as it was is kept aside and written anew).
  static bool Parse(const std::string& text, Values& out, std::string& dropped, std::string& reason,
                    const MergeRule& rule = {});
  static std::string Text(const Values& values);

 private:
  enum class Found { Missing, Read, Unusable, Unavailable };
  Found ReadFile(Values& out, std::string& reason);
  void Join(const Values& file);
  bool WriteFile(std::string& reason);
  bool MoveAside(std::string& aside);
  bool CopyAside(const std::string& text, std::string& aside);
  void RemoveStaleTemps();
  void Error(const std::string& text);
  bool Write(bool force);

  std::map<std::string, int32_t> ints_;
  std::map<std::string, float> floats_;
  std::set<std::string> changed_;  // set since the last write
  std::string directory_, path_;
  Log* log_ = nullptr;
  MergeRule mergeRule_;
  bool dirty_ = false;
  bool readOnly_ = false;
  bool closed_ = false;
  // back-off after a failed write, counted in Flush calls (frames)
  long flushCalls_ = 0, nextTry_ = 0, wait_ = 0;
  // since when another game holds the lock, and whether that was said
  std::chrono::steady_clock::time_point lockedSince_{};
  bool locked_ = false, lockSaid_ = false;
  // the file whose dropped values were kept aside (its size and hash): read again
  // at the next save, it is not copied nor named a second time
  size_t asideSize_ = 0, asideHash_ = 0;
  bool asideKept_ = false;
  std::string lastError_;  // why the last write failed
  WriteListener listener_;
  std::function<void()> saved_;
};

}  // namespace platform
