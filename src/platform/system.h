#pragma once
// Facts about the device: its language and screen.
#include <functional>
#include <string>

namespace platform {

struct SystemInfo {
  // the platform's English name of the preferred language ("Japanese", "English", ...),
  // "Unknown" when it cannot tell
  std::string languageName = "English";
  int screenWidth = 1334, screenHeight = 750;
  // The player points by touching the screen (a phone, a tablet, a touch display), not
  // with a mouse: the game then says "tap" where it would say "click". The host sets it
  // from the devices it finds and from the last press that came, finger or button.
  bool touchScreen = false;
  // what the device does with a web address and with a text for the share sheet;
  // unset (headless, tests) they do nothing. share returns true when the text went to
  // the clipboard instead of a share sheet (the desktop), so the game can say so.
  std::function<void(const std::string&)> openUrl;
  std::function<bool(const std::string&)> share;
  // A program in a window on a desktop can end itself (quit, unset: it cannot) and
  // shows its own About page; a page in a browser does neither: the tab ends it, and
  // the maker's page opens in a tab of its own.
  bool desktop = false;
  std::function<void()> quit;
};

// A text made safe for an address: UTF-8 bytes percent-encoded, except the
// unreserved A-Z a-z 0-9 - _ . ~
std::string EscapeUrl(const std::string& text);

// "ja" -> "Japanese" and the other common codes; anything else -> "Unknown"
std::string LanguageNameFromCode(const std::string& code);

}  // namespace platform
