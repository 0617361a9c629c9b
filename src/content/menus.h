#pragma once
// The screens around play, as data: the objects every scene carries so the
// first scene makes the survivors, the title, the player-count screen, and the
// menus of a game scene (pause, help, the
// result's buttons, the back key).
#include "content/game_content.h"
#include "platform/engine.h"

namespace game {
class Point;
}

namespace content {

// The survivors: the game state, the audio manager, the two transitions and the
// ad front. Every scene makes them; the first copies stay and later ones remove
// themselves, so any scene can be the first.
void BuildPersistent(platform::Engine& e, const Settings& settings);

void BuildTitleScene(platform::Engine& e, const Settings& settings);
// the player-count screen and its seat screen (stage_select.cpp)
void BuildStageSelectScene(platform::Engine& e, const Settings& settings);
// The camera of a menu screen with the aspect keeper, and the background of the time
// of day.
void Backdrop(platform::Engine& e);

// What a game scene hands to its menus.
struct GameMenuParts {
  platform::GameObject* result = nullptr;       // the result panel's root
  platform::GameObject* retryButton = nullptr;  // the result's retry button
  platform::Vec2 pauseAt{180, 328};             // the pause button, on the reference screen
  // a first catch goes into the picture book, with its notice: single play only (a
  // computer seat's catches are nobody's, and the notice would cross the top seats)
  bool book = true;
};
void BuildGameMenus(platform::Engine& e, const GameMenuParts& parts);
// real seconds the result stands before its keys count, and that Return must have
// rested before a press of it does (more than the half second between presses of a
// player, or a benchmark, still firing)
inline constexpr float kResultKeysDelay = 1;
inline constexpr float kResultKeysQuiet = 0.75f;

}  // namespace content
