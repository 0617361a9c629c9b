#pragma once
// The words of the command line and of scripts. Numbers are plain decimals only:
// "12", "-0.5", "1.25" yes; " 1", "1.5s", "0x10", "1e3", "inf", "nan" and a word with
// a NUL inside no, so nothing out of range or not a number ever reaches a cast.
// Words echoed back in a message are quoted with their control bytes escaped.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace app {

namespace detail {
inline bool Digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
}  // namespace detail

// [-]DIGITS[.DIGITS] or [-].DIGITS, finite
inline bool ParseDouble(std::string_view s, double& out) {
  std::string_view body = s.substr(!s.empty() && s[0] == '-' ? 1 : 0);
  size_t dot = body.find('.');
  std::string_view whole = body.substr(0, dot), part = dot == std::string_view::npos ? "" : body.substr(dot + 1);
  if (!(whole.empty() || detail::Digits(whole)) || !(part.empty() || detail::Digits(part))) return false;
  if (whole.empty() && part.empty()) return false;
  if (dot != std::string_view::npos && part.empty()) return false;
  std::string text(s);  // the check above leaves strtod nothing but a decimal
  double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

// [-]DIGITS that fit a long long
inline bool ParseLong(std::string_view s, long long& out) {
  if (!detail::Digits(s.substr(!s.empty() && s[0] == '-' ? 1 : 0))) return false;
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

// DIGITS that fit an unsigned long long (a seed may use all 64 bits)
inline bool ParseUnsigned(std::string_view s, unsigned long long& out) {
  if (!detail::Digits(s)) return false;
  unsigned long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

// a word for a message: backslashes, quotes, control and non-ASCII bytes escaped,
// so a message never carries a raw terminal control sequence
inline std::string Escaped(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == '\'' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// 'word', escaped
inline std::string Quote(std::string_view s) {
  std::string out(1, '\'');
  out += Escaped(s);
  out += '\'';
  return out;
}

}  // namespace app
