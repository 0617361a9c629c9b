#pragma once
// The template objects of the game scenes: bullets, enemies, bonus UFOs and the
// short-lived effects and pop-ups. Each is a recipe; clones are built fresh.
#include <vector>

#include "platform/engine.h"

namespace content {

// Bullets cross the play area in under a second; with these sizes a bullet moves
// at most 0.6 units between two physics steps, less than an enemy's height plus its
// own, so it cannot skip over one. (The autoplay bot aims with them too.)
inline constexpr float kBulletSpeed = 18;
inline constexpr platform::Vec2 kBulletCollider{0.3f, 0.5f};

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
