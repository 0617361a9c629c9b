#pragma once
// Whole-text number parsing for the command line and scripts: "1.5" yes, "1.5s" no.
#include <cerrno>
#include <cstdlib>
#include <string>

namespace app {

inline bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end && *end == '\0';
}

inline bool ParseLong(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

}  // namespace app
