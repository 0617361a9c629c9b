#pragma once
// The template objects of the game scenes: bullets, enemies, bonus UFOs and the
// short-lived effects and pop-ups. Each is a recipe; clones are built fresh.
#include <vector>

#include "platform/engine.h"

namespace content {

struct GameTemplates {
  platform::Prefab bullet;
  std::vector<platform::Prefab> insects;  // the regular enemy kinds
  platform::Prefab mash;                  // the poison puffer, sent as the rescue creature
  platform::Prefab ufo, ufoSmall;
  platform::Prefab missText, popUp, rocket;
  std::vector<platform::Picture> judgePictures;
};

GameTemplates MakeGameTemplates(platform::Engine& engine);

}  // namespace content
