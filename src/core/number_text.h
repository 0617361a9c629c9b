#pragma once
// Writing a whole number into a text, the one way the game does it: plain decimal
// digits, no separators. The text keeps its own buffer, so a frame that writes the
// same few digits allocates nothing.
#include <cstdio>

#include "platform/ui.h"

namespace game {

inline void WriteNumber(platform::UIText& text, long long n) {
  char buf[24];
  const int len = std::snprintf(buf, sizeof buf, "%lld", n);
  text.text.assign(buf, static_cast<size_t>(len));
}

}  // namespace game
