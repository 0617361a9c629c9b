#pragma once
// Machine-readable record of a run: one JSON object per line with the frame, the
// time and the event name first. Tests and benchmarks read it; when no file is
// open every call is a cheap no-op, so callers test enabled() before building fields.
//
// The JSON writer lives in trace.cpp only: almost every file of the game includes
// this header through engine.h, and parsing the JSON library there cost about a
// third of the build.
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// One value of a trace line: a flag, a whole number, a number or a text. (A plain
// struct rather than a variant: GCC 12 under the sanitizers warns through every copy
// of a variant holding a string.)
class TraceValue {
 public:
  enum class Kind { Flag, Signed, Unsigned, Number, Text };
  TraceValue(bool b) : kind_(Kind::Flag), flag_(b) {}
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  TraceValue(T n) {
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      signed_ = n;
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = n;
    }
  }
  template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  TraceValue(T d) : kind_(Kind::Number), number_(static_cast<double>(d)) {}
  TraceValue(const char* s) : kind_(Kind::Text), text_(s) {}
  TraceValue(std::string_view s) : kind_(Kind::Text), text_(s) {}
  TraceValue(const std::string& s) : kind_(Kind::Text), text_(s) {}
  TraceValue(std::string&& s) : kind_(Kind::Text), text_(std::move(s)) {}
  Kind kind() const { return kind_; }
  bool flag() const { return flag_; }
  long long whole() const { return signed_; }
  unsigned long long unsignedWhole() const { return unsigned_; }
  double number() const { return number_; }
  const std::string& text() const { return text_; }

 private:
  Kind kind_ = Kind::Flag;
  bool flag_ = false;
  long long signed_ = 0;
  unsigned long long unsigned_ = 0;
  double number_ = 0;
  std::string text_;
};

// The fields of one line, in the order they were given.
class TraceFields {
 public:
  using Item = std::pair<std::string_view, TraceValue>;
  TraceFields() = default;
  TraceFields(std::initializer_list<Item> items) {
    for (const Item& i : items) (*this)[i.first] = i.second;
  }
  // a new key goes to the end; an existing one keeps its place
  TraceValue& operator[](std::string_view key) {
    for (auto& [k, v] : items_)
      if (k == key) return v;
    return items_.emplace_back(std::string(key), false).second;
  }
  const std::vector<std::pair<std::string, TraceValue>>& items() const { return items_; }

 private:
  std::vector<std::pair<std::string, TraceValue>> items_;
};

class Trace {
 public:
  using Fields = TraceFields;
  ~Trace() { Close(); }
  Trace() = default;
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;
  // "-" is standard output
  bool Open(const std::string& path);
  // false when a line could not be written (a full disk): error() says why
  bool Close();
  bool Flush();
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  bool enabled() const { return file_ != nullptr || captured_ != nullptr || sink_ != nullptr; }
  // each line (without its newline) goes to this instead of a file
  void SendTo(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }
  // tests collect lines in memory instead of a file
  void CaptureTo(std::string* out) { captured_ = out; }
  void SetClock(const long* frame, const double* t) { frame_ = frame; t_ = t; }

  // texts that are not UTF-8 are written with the replacement character, never refused
  void Event(std::string_view name, const Fields& fields = {});
  // times and positions are printed to a millisecond so traces stay short and stable
  static double Round(double v) {
    if (!(std::fabs(v) < 1e15)) return v;  // too large to matter, or not a number
    return static_cast<double>(static_cast<long long>(v * 1000.0 + (v < 0 ? -0.5 : 0.5))) / 1000.0;
  }

 private:
  void Failed(int err);
  std::FILE* file_ = nullptr;
  bool ownsFile_ = true;
  std::string* captured_ = nullptr;
  std::function<void(std::string_view)> sink_;
  const long* frame_ = nullptr;
  const double* t_ = nullptr;
  bool failed_ = false;
  std::string error_;
};

}  // namespace platform
