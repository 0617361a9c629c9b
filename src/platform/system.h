#pragma once
// Facts about the device: its language and screen.
#include <string>

namespace platform {

struct SystemInfo {
  // the platform's English name of the preferred language ("Japanese", "English", ...),
  // "Unknown" when it cannot tell
  std::string languageName = "English";
  int screenWidth = 1334, screenHeight = 750;
};

// "ja" -> "Japanese" and the other common codes; anything else -> "Unknown"
std::string LanguageNameFromCode(const std::string& code);

}  // namespace platform
