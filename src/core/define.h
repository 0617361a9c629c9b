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
  // Object names the game's own code looks up (scripts tap them too).
  static constexpr const char* RETRY_BUTTON = "RetryButton";

  // true unless the device's language is Japanese
  static bool IsEnglishLanguage(platform::Engine& engine) { return engine.system().languageName != "Japanese"; }
};

// The play area in world units: the camera shows x -10..10 and y -5.625..5.625; an
// enemy has left once it is past a side edge or has fallen below BOTTOM.
struct PlayArea {
  static constexpr float LEFT = -10;
  static constexpr float RIGHT = 10;
  static constexpr float HALF_HEIGHT = 5.625f;
  static constexpr float BOTTOM = -6;
};

}  // namespace game
