// libFuzzer target: the script reader. Whatever the script holds, reading it never
// crashes; a script it takes has only finite, in-range numbers in time order, and
// the message for one it refuses carries no raw control byte.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  app::ScriptResult r = app::ParseScript(text, "fuzz");
  if (!r.error.empty()) {
    if (!r.actions.empty()) std::abort();
    for (unsigned char c : r.error)
      if (c < 0x20 || c >= 0x7f) std::abort();
    return 0;
  }
  double last = 0;
  for (const app::ScriptAction& a : r.actions) {
    if (!(a.time >= last && a.time <= app::kMaxSeconds)) std::abort();
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || a.id < 0 || a.id > 1000) std::abort();
    last = a.time;
  }
  return 0;
}
