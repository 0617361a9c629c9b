/*
 * Connects the game to an engine: where art and picture shapes come from, how stored records
 * merge, the fish resources, the sounds, the touch layer and the scene builders. Registering a
 * scene only stores a callback, which builds the scene from the settings when the engine calls it.
 * IsSceneName needs no engine, so it keeps its own list of names.
 */
#include "content/game_content.h"

#include <string>

#include "content/art/art.h"
#include "content/fish_figures.h"
#include "content/game_scene.h"
#include "content/game_sounds.h"
#include "content/kit.h"
#include "content/menus.h"
#include "content/picturebook_scene.h"
#include "content/templates.h"
#include "content/versus_scene.h"
#include "core/define.h"
#include "core/records.h"

namespace content {

// This list repeats the names registered below; a scene added to one has to be added to the other.
bool IsSceneName(std::string_view name) {
  for (const char* scene : {game::Define::SCENE_GAME, game::Define::SCENE_TITLE, game::Define::SCENE_STAGE_SELECT,
                            game::Define::SCENE_GAME2P, game::Define::SCENE_GAME4P, game::Define::SCENE_PICTUREBOOK,
                            game::Define::SCENE_FISH_SHEET})
    if (name == scene) return true;
  return false;
}

void RegisterGame(platform::Engine& engine, const Settings& settings) {
  engine.assets().SetSvgSource([](std::string_view name) { return ArtSvg(name); });
  // the shape of each picture looked up, without writing its SVG only to read it
  engine.assets().SetAspectSource([](std::string_view name) { return ArtAspect(name); });
  engine.store().SetMergeRule(game::records::MergeOf);
  RegisterFishResources(engine);
  StartGameSounds(engine);
  // the full-screen trigger covers the touch areas: touches look for touch areas only
  engine.SetTouchLayers(layer::kTouch);
  // Each callback keeps its own copy of the settings, because it can run after the caller's object
  // is gone.
  engine.RegisterScene(game::Define::SCENE_GAME, [settings](platform::Engine& e) { BuildGameScene(e, settings); });
  engine.RegisterScene(game::Define::SCENE_TITLE, [settings](platform::Engine& e) { BuildTitleScene(e, settings); });
  engine.RegisterScene(game::Define::SCENE_STAGE_SELECT, [settings](platform::Engine& e) { BuildStageSelectScene(e, settings); });
  for (int players : {2, 4}) {
    std::string name = players == 2 ? game::Define::SCENE_GAME2P : game::Define::SCENE_GAME4P;
    // A versus scene already registered under this name keeps its builder.
    if (!engine.HasScene(name))
      engine.RegisterScene(name, [settings, players](platform::Engine& e) { BuildVersusScene(e, settings, players); });
  }
  engine.RegisterScene(game::Define::SCENE_PICTUREBOOK, [settings](platform::Engine& e) { BuildPictureBook(e, settings); });
  engine.RegisterScene(game::Define::SCENE_FISH_SHEET, [settings](platform::Engine& e) { BuildFishSheet(e, settings); });
}

}  // namespace content
