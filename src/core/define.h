#pragma once
// The game's names in one place: object tags, scene names, the objects looked up by
// name, the play area's edges; and the language test.
#include <string>

#include "platform/behaviour.h"
#include "platform/system.h"

namespace game {

struct Define {
  static constexpr const char* ENEMY_GOOD = "enemygood";
  static constexpr const char* ENEMY_BAD = "enemybad";
  static constexpr const char* ENEMY_SPECIAL = "Special";
  static constexpr const char* SHOT_AREA = "ShotArea";
  static constexpr const char* NONE = "None";
  static constexpr const char* SCREEN = "Screen";
  // Every scene name, defined here only: what the game loads, tests, and registers
  // its builders under.
  static constexpr const char* SCENE_TITLE = "TitleScene";
  static constexpr const char* SCENE_STAGE_SELECT = "StageSelect";
  static constexpr const char* SCENE_GAME = "GameScene";  // single play; every game scene's name starts so
  static constexpr const char* SCENE_GAME2P = "GameScene2P";
  static constexpr const char* SCENE_GAME4P = "GameScene4P";
  static constexpr const char* SCENE_PICTUREBOOK = "Picturebook";
  static constexpr const char* SCENE_FISH_SHEET = "FishSheet";  // the developers' contact sheet of all fifty fish
  static constexpr const char* SCENE_HELP = "HelpScene";      // nothing loads it: help is a panel in the scenes
  static constexpr const char* SCENE_SELECT = "SelectScene";  // nothing loads it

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
