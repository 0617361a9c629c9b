#pragma once
#include <vector>

#include "content/game_content.h"

namespace content {

void BuildGameScene(platform::Engine& engine, const Settings& settings);
// every synthesized clip, made once per engine, one per sound recipe in the recipes' order
const std::vector<const platform::AudioClip*>& GameClips(platform::Engine& engine);

}  // namespace content
