#pragma once
// Writing a whole number into a text, the one way the game does it: plain decimal
// digits, no separators. The text keeps its own buffer, so a frame that writes the
// same few digits allocates nothing; the digits are worked out here rather than
// through printf's machinery, since the clocks and scores write theirs every frame.
#include <string_view>

#include "platform/ui.h"

namespace game {

// n in decimal, a minus sign before a negative one
inline std::string_view FormatNumber(long long n, char (&buf)[24]) {
  char* end = buf + sizeof buf;
  char* p = end;
  // the magnitude as unsigned, so the most negative number has one too
  unsigned long long m = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  do {
    *--p = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m);
  if (n < 0) *--p = '-';
  return {p, static_cast<size_t>(end - p)};
}

inline void WriteNumber(platform::UIText& text, long long n) {
  char buf[24];
  std::string_view digits = FormatNumber(n, buf);
  if (text.text != digits) text.text.assign(digits.data(), digits.size());
}

}  // namespace game
