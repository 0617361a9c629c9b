#include "platform/system.h"

namespace platform {

std::string LanguageNameFromCode(const std::string& code) {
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

}  // namespace platform
