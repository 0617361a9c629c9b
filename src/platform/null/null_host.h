#pragma once
// A host without a window: a fixed frame time, no events but what a script queues,
// no waiting, and the clipboard and addresses only recorded, so headless runs are
// fast and every run with the same inputs is the same.
#include <memory>
#include <vector>

#include "platform/host.h"
#include "platform/renderer.h"

namespace platform {

class NullHost : public Host {
 public:
  // offscreen: makes the renderer that screenshots draw with (none: no screenshots)
  using RendererFactory = std::function<std::unique_ptr<Renderer>()>;
  NullHost(HostConfig config, RendererFactory offscreen);
  bool Open() override { return true; }
  void AttachLog(Log& log) override;
  bool Attach(Engine& engine, const std::function<void()>& firstFrame) override;
  void Detach(Engine& engine) override;
  bool PollEvents(Input&) override;
  double FrameTime() override { return config_.fixedDt; }
  void Pace() override {}
  bool drawsEveryFrame() const override { return false; }
  bool Screenshot(Engine& engine, const std::string& path) override;
  bool SetClipboard(const std::string& text) override;
  bool OpenUrl(const std::string& url) override;
  std::string PreferencesFolder() override;
  std::string FormerPreferencesFolder() override;
  std::string LanguageCode() override;

  // what the game asked for, in order
  const std::vector<std::string>& clipboard() const { return clipboard_; }
  const std::vector<std::string>& urls() const { return urls_; }

 private:
  HostConfig config_;
  RendererFactory offscreen_;
  std::unique_ptr<Renderer> renderer_;
  std::vector<std::string> clipboard_, urls_;
};

}  // namespace platform
