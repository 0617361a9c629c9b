#pragma once
// The saved records: 32-bit ints and floats by key in one JSON file.
// Every change is written at the end of its frame (Flush) by write-to-temp, flush,
// rename, so a crash never leaves a half-written file. A file that cannot be read
// is kept aside under a new name, reported, and the game starts from the defaults.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace platform {

class Log;

class Store {
 public:
  using WriteListener = std::function<void(const std::string& key, double value, bool isInt)>;
  // no directory: values live in memory only (tests)
  void Open(const std::string& directory, Log* log);
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  bool HasKey(const std::string& key) const { return ints_.count(key) || floats_.count(key); }
  void SetInt(const std::string& key, int32_t v);
  void SetFloat(const std::string& key, float v);
  // writes the file if anything changed; false when the write failed
  bool Flush();
  void OnWrite(WriteListener l) { listener_ = std::move(l); }
  const std::string& path() const { return path_; }
  static constexpr const char* kFileName = "records.json";

 private:
  void Load();
  std::map<std::string, int32_t> ints_;
  std::map<std::string, float> floats_;
  std::string path_;
  Log* log_ = nullptr;
  bool dirty_ = false;
  bool writeFailing_ = false;  // reported once until a write succeeds again
  WriteListener listener_;
};

}  // namespace platform
