/*
 * Two stateless text helpers: a table lookup from language code to English name, and byte-by-byte
 * percent-encoding.
 */
#include "platform/system.h"

namespace platform {

std::string LanguageNameFromCode(const std::string& code) {
  // Cuts at the first - or _, so pt-BR and pt_BR both look up pt; with neither, the whole code
  // stays. Matching is case-sensitive.
  std::string lang = code.substr(0, code.find_first_of("-_"));
  static const struct {
    const char* code;
    const char* name;
  } kNames[] = {{"ja", "Japanese"}, {"en", "English"}, {"fr", "French"}, {"de", "German"}, {"es", "Spanish"},
                {"it", "Italian"},  {"pt", "Portuguese"}, {"ru", "Russian"}, {"zh", "Chinese"}, {"ko", "Korean"},
                {"nl", "Dutch"},    {"sv", "Swedish"},  {"pl", "Polish"}, {"tr", "Turkish"}, {"ar", "Arabic"}};
  for (auto& n : kNames)
    if (lang == n.code) return n.name;
  return "Unknown";
}

std::string EscapeUrl(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes above 127 stay positive and index kHex within 0 to 15: é is C3 A9 and
  // becomes %C3%A9.
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '~';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace platform
