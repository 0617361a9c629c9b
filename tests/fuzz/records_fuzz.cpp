// libFuzzer target: the saved-records reader. Whatever the file holds, reading it
// never crashes, what it keeps fits its type, and what the store writes back reads
// back whole, with nothing dropped.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::Store;
  std::string text(reinterpret_cast<const char*>(data), size);
  Store::Values values;
  std::string dropped, reason;
  if (!Store::Parse(text, values, dropped, reason)) {
    if (reason.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (auto& [key, v] : values.floats)
    if (!std::isfinite(v)) std::abort();
  std::string written = Store::Text(values);
  Store::Values again;
  std::string droppedAgain, reasonAgain;
  if (!Store::Parse(written, again, droppedAgain, reasonAgain) || !droppedAgain.empty()) std::abort();
  if (again.ints != values.ints || again.floats != values.floats) std::abort();
  return 0;
}
