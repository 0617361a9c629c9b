#pragma once
// The single game scene: its world, HUD, result and the parts the versus scene shares.
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/templates.h"

namespace game {
class ButtonPuss;
class FireworksEffectsManager;
class GameOverText;
class LaserIns;
class Point;
class SyringeRote;
}  // namespace game

namespace content {

void BuildGameScene(platform::Engine& engine, const Settings& settings);

// The pieces every game scene builds, single play and versus alike.

// the judge of hits, the touch router and the countdown that every game scene has
void BuildJudgeAndCountdown(platform::Engine& engine, const GameTemplates& t, bool en, float textY);
// the sky-coloured main camera (the background covers the view) and the area an
// enemy must touch to become a target
void BuildCameraAndScreen(platform::Engine& engine);

// A turret's barrel on its base: its swing through 120 degrees about `facing` (90:
// up; a base at the top edge faces 270), its firing and reload, and its score.
struct Barrel {
  platform::GameObject* turret = nullptr;
  game::SyringeRote* swing = nullptr;
  game::LaserIns* laser = nullptr;
  game::Point* point = nullptr;
};
Barrel BuildBarrel(platform::GameObject& base, std::string name, const GameTemplates& t, float facing);
// The touch area round a turret, riding with its base, with its halo and fire keys.
game::ButtonPuss& BuildShotArea(platform::GameObject& base, std::string name, game::LaserIns& laser, float width,
                                platform::Color halo, std::vector<std::string> keys);

// The fireworks of the result: rockets across the whole width from low down.
game::FireworksEffectsManager& BuildFireworks(platform::Engine& engine, const GameTemplates& t);
// The result's frame: the field's dim, the panel's layer over the effects, the panel
// brought in by ResultIntro and its title; hidden by the caller once it is filled.
struct ResultShell {
  platform::GameObject* result = nullptr;
  platform::GameObject* panel = nullptr;
};
ResultShell BuildResultShell(platform::Engine& engine, platform::Vec2 panelAt, platform::Vec2 panelSize, float titleY,
                             float titleSize, bool en);
// The result's retry button (what it does is BuildGameMenus' part).
platform::GameObject& BuildRetryButton(platform::GameObject& panel, platform::Vec2 at, platform::Vec2 size, bool en);
// The words that drop in when a game ends, and the one way a game ends in its result.
game::GameOverText& BuildGameOverText(platform::Engine& engine, const char* words, unsigned colour,
                                      platform::GameObject& result, game::FireworksEffectsManager& fire);

}  // namespace content
