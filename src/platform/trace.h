#pragma once
// Machine-readable record of a run: one JSON object per line with the frame, the
// time and the event name first. Tests and benchmarks read it; when no file is
// open every call is a cheap no-op, so callers test enabled() before building fields.
#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class Trace {
 public:
  using Fields = nlohmann::ordered_json;
  ~Trace() { Close(); }
  bool Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
  }
  void Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }
  bool enabled() const { return file_ != nullptr || captured_ != nullptr; }
  // tests collect lines in memory instead of a file
  void CaptureTo(std::string* out) { captured_ = out; }
  void SetClock(const long* frame, const double* t) { frame_ = frame; t_ = t; }

  void Event(std::string_view name, const Fields& fields = Fields::object()) {
    if (!enabled()) return;
    Fields line = Fields::object();
    line["frame"] = frame_ ? *frame_ : 0;
    line["t"] = Round(t_ ? *t_ : 0.0);
    line["event"] = name;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    std::string text = line.dump();
    text.push_back('\n');
    if (file_) std::fwrite(text.data(), 1, text.size(), file_);
    if (captured_) captured_->append(text);
  }
  void Flush() {
    if (file_) std::fflush(file_);
  }
  // times and positions are printed to a millisecond so traces stay short and stable
  static double Round(double v) { return static_cast<double>(static_cast<long long>(v * 1000.0 + (v < 0 ? -0.5 : 0.5))) / 1000.0; }

 private:
  std::FILE* file_ = nullptr;
  std::string* captured_ = nullptr;
  const long* frame_ = nullptr;
  const double* t_ = nullptr;
};

}  // namespace platform
