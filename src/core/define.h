#pragma once
// Object tags the shooting and enemy code compares, and the language test.
#include <string>

#include "platform/engine.h"

namespace game {

struct Define {
  static constexpr const char* ENEMY_GOOD = "enemygood";
  static constexpr const char* ENEMY_BAD = "enemybad";
  static constexpr const char* ENEMY_SPECIAL = "Special";
  static constexpr const char* SHOT_AREA = "ShotArea";
  static constexpr const char* NONE = "None";
  static constexpr const char* SCREEN = "Screen";
  // true unless the device's language is Japanese
  static bool IsEnglishLanguage(platform::Engine& engine) { return engine.system().languageName != "Japanese"; }
};

}  // namespace game
