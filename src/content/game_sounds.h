#pragma once
// The game's sounds: every clip synthesized from its recipe, the effects side by side
// on the workers and the music loops one after another, handed to the engine as each
// is done.
#include <vector>

#include "platform/engine.h"

namespace content {

// Starts making the clips for the engine's audio backend (nothing for one that only
// keeps time); RegisterGame calls it, so they are made while the window opens.
void StartGameSounds(platform::Engine& engine);

// every synthesized clip, made once per engine, one per sound recipe in the recipes' order
const std::vector<const platform::AudioClip*>& GameClips(platform::Engine& engine);

}  // namespace content
