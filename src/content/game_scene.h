#pragma once
#include <vector>

#include "content/game_content.h"
#include "content/templates.h"

namespace content {

void BuildGameScene(platform::Engine& engine, const Settings& settings);
// the judge of hits, the touch router and the countdown that every game scene has
void BuildJudgeAndCountdown(platform::Engine& engine, const GameTemplates& t, bool en, float textY);
// every synthesized clip, made once per engine, one per sound recipe in the recipes' order
const std::vector<const platform::AudioClip*>& GameClips(platform::Engine& engine);

}  // namespace content
