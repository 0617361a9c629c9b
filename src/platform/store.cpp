#include "platform/store.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/log.h"

namespace platform {

namespace fs = std::filesystem;

void Store::Open(const std::string& directory, Log* log) {
  log_ = log;
  ints_.clear();
  floats_.clear();
  dirty_ = false;
  path_.clear();
  if (directory.empty()) return;
  std::error_code ec;
  fs::create_directories(directory, ec);
  path_ = (fs::path(directory) / kFileName).string();
  Load();
}

void Store::Load() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // a first launch has no file
  std::stringstream buf;
  buf << in.rdbuf();
  in.close();
  try {
    auto doc = nlohmann::json::parse(buf.str());
    if (!doc.is_object()) throw std::runtime_error("not an object");
    if (auto it = doc.find("ints"); it != doc.end())
      for (auto& [k, v] : it->items()) ints_[k] = v.get<int32_t>();
    if (auto it = doc.find("floats"); it != doc.end())
      for (auto& [k, v] : it->items()) floats_[k] = v.get<float>();
  } catch (const std::exception& e) {
    ints_.clear();
    floats_.clear();
    std::string aside = path_ + ".corrupt";
    for (int n = 1; fs::exists(aside); ++n) aside = path_ + ".corrupt" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (log_)
      log_->Error("saved records could not be read (" + std::string(e.what()) + "); kept as " + aside +
                  ", starting from defaults");
  }
}

int32_t Store::GetInt(const std::string& key, int32_t fallback) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

float Store::GetFloat(const std::string& key, float fallback) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? fallback : it->second;
}

void Store::SetInt(const std::string& key, int32_t v) {
  ints_[key] = v;
  dirty_ = true;
  if (listener_) listener_(key, v, true);
}

void Store::SetFloat(const std::string& key, float v) {
  floats_[key] = v;
  dirty_ = true;
  if (listener_) listener_(key, v, false);
}

bool Store::Flush() {
  if (!dirty_ || path_.empty()) return true;
  nlohmann::json doc = {{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()}};
  for (auto& [k, v] : ints_) doc["ints"][k] = v;
  for (auto& [k, v] : floats_) doc["floats"][k] = v;
  std::string text = doc.dump(1);
  std::string tmp = path_ + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f != nullptr;
  if (ok) ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (ok) ok = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  if (f) ok = (std::fclose(f) == 0) && ok;
  if (ok) ok = std::rename(tmp.c_str(), path_.c_str()) == 0;
  if (!ok) {
    std::remove(tmp.c_str());
    // kept dirty, so the next frame tries again
    if (log_ && !writeFailing_) log_->Error("saved records could not be written to " + path_);
    writeFailing_ = true;
    return false;
  }
  writeFailing_ = false;
  dirty_ = false;
  return true;
}

}  // namespace platform
