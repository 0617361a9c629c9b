#include "platform/window_state.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/files.h"

namespace platform {

bool WindowState::Load(const std::string& file, int displayW, int displayH) {
  // a FIFO or a device there must not hold the start: only a small regular file is read
  SmallFile f = ReadSmallFile(file, 64);
  if (f.status != SmallFile::Status::Ok) return false;
  std::istringstream in(f.text);
  long long lw = 0, lh = 0, full01 = 0;
  if (!(in >> lw >> lh >> full01) || lw < kMinSize || lh < kMinSize || lw > kMaxSize || lh > kMaxSize) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  if (displayW >= kMinSize) w = std::min(w, displayW);
  if (displayH >= kMinSize) h = std::min(h, displayH);
  full = full01 != 0;
  return true;
}

bool WindowState::Save(const std::string& file) const {
  if (w < kMinSize || h < kMinSize || w > kMaxSize || h > kMaxSize) return false;
  std::string temp = file + ".new";
  std::FILE* out = std::fopen(temp.c_str(), "w");
  if (!out) return false;
  bool ok = std::fprintf(out, "%d %d %d\n", w, h, full ? 1 : 0) > 0;
  ok = std::fclose(out) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

ScreenRect FitWindow(int w, int h, const ScreenRect& usable, const WindowFrame& frame) {
  const int roomW = usable.w - frame.left - frame.right, roomH = usable.h - frame.top - frame.bottom;
  ScreenRect r;
  r.w = roomW >= WindowState::kMinSize ? std::clamp(w, WindowState::kMinSize, roomW) : w;
  r.h = roomH >= WindowState::kMinSize ? std::clamp(h, WindowState::kMinSize, roomH) : h;
  // centred with its frame; a window larger than an unknown area starts at its corner
  r.x = usable.x + frame.left + std::max(0, roomW - r.w) / 2;
  r.y = usable.y + frame.top + std::max(0, roomH - r.h) / 2;
  return r;
}

}  // namespace platform
