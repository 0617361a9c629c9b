#include "platform/null/null_host.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/quit_signals.h"

namespace platform {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

NullHost::NullHost(HostConfig config, RendererFactory offscreen)
    : config_(std::move(config)), offscreen_(std::move(offscreen)) {}

void NullHost::AttachLog(Log& log) {
  // the same lines a windowed run prints through SDL's log
  log.AddListener([](LogLevel l, std::string_view text) {
    std::fprintf(stderr, "%s: %.*s\n", l == LogLevel::Error ? "ERROR" : "INFO", static_cast<int>(text.size()),
                 text.data());
  });
}

bool NullHost::Attach(Engine& engine, const std::function<void()>&) {
  if (offscreen_) {
    renderer_ = offscreen_();
    if (!renderer_) {
      error_ = "cannot make an off-screen renderer";
      return false;
    }
  }
  engine.SetRenderer(renderer_.get());
  return true;
}

void NullHost::Detach(Engine& engine) {
  engine.SetRenderer(nullptr);
  renderer_.reset();
}

bool NullHost::PollEvents(Input&) { return !QuitAsked(); }

bool NullHost::Screenshot(Engine& engine, const std::string& path) {
  if (!renderer_) return false;
  engine.Render();
  return renderer_->SavePng(path);
}

bool NullHost::SetClipboard(const std::string& text) {
  clipboard_.push_back(text);
  return true;
}

bool NullHost::OpenUrl(const std::string& url) {
  urls_.push_back(url);
  return true;
}

std::string NullHost::PreferencesFolder() {
  // where SDL puts it on a Linux desktop, so a headless run and a window share records
  return XdgDataFolder(config_.appName, preferencesError_);
}

std::string NullHost::FormerPreferencesFolder() { return XdgFormerDataFolder(config_.appName); }

std::string NullHost::LanguageCode() {
  // the order the C library reads them in for messages
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string v = Env(name);
    if (v.empty()) continue;
    if (v == "C" || v.rfind("C.", 0) == 0 || v == "POSIX") return "";
    return v.substr(0, v.find_first_of(".@"));
  }
  return "";
}

}  // namespace platform
