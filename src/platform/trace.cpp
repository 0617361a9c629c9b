/*
 * Turns each event into one line of JSON for whichever of sink, file and capture string are set.
 * Frame and time are read through the clock's pointers at each event. The first file error sticks
 * until the next Open.
 */
#include "platform/trace.h"

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

namespace platform {

bool Trace::Open(const std::string& path) {
  Close();
  // Cleared after Close, which may itself record a failure of the previous file.
  failed_ = false;
  error_.clear();
  ownsFile_ = path != "-";
  file_ = ownsFile_ ? std::fopen(path.c_str(), "wb") : stdout;
  return file_ != nullptr;
}

bool Trace::Close() {
  if (file_) {
    // Standard output is flushed but left open for the rest of the process.
    if ((ownsFile_ ? std::fclose(file_) : std::fflush(file_)) != 0) Failed(errno);
    file_ = nullptr;
  }
  return !failed_;
}

bool Trace::Flush() {
  if (file_ && std::fflush(file_) != 0) Failed(errno);
  return !failed_;
}

void Trace::Failed(int err) {
  if (failed_) return;
  failed_ = true;
  error_ = std::strerror(err ? err : EIO);
}

void Trace::Event(std::string_view name, const Fields& fields) {
  if (!enabled()) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["frame"] = frame_ ? *frame_ : 0;
  line["t"] = Round(t_ ? *t_ : 0.0);
  line["event"] = name;
  for (const auto& [key, value] : fields.items()) {
    // A field named "frame", "t" or "event" overwrites the value set above.
    auto& slot = line[key];
    switch (value.kind()) {
      case TraceValue::Kind::Flag: slot = value.flag(); break;
      case TraceValue::Kind::Signed: slot = value.whole(); break;
      case TraceValue::Kind::Unsigned: slot = value.unsignedWhole(); break;
      case TraceValue::Kind::Number: slot = value.number(); break;
      case TraceValue::Kind::Text: slot = value.text(); break;
    }
  }
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (sink_) sink_(text);
  text.push_back('\n');
  // After a failure the file gets no more lines; sink and capture still do.
  if (file_ && !failed_ && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Failed(errno);
  if (captured_) captured_->append(text);
}

}  // namespace platform
