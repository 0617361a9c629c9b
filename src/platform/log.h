#pragma once
// The game's plain text log: information and error lines. Lines go to SDL's log
// when a sink is installed by the app, and to any listeners (tests, the trace).
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text) {
    for (auto& l : listeners_) l(level, text);
  }
  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  // unique for the process's life: what a rule that logs once per log remembers
  std::uint64_t serial() const { return serial_; }

 private:
  static std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }
  std::uint64_t serial_ = NextSerial();
  std::vector<Listener> listeners_;
};

}  // namespace platform
