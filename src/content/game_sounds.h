#pragma once
// The game's sounds: every clip synthesized from its recipe, the effects side by side
// on the workers and the music loops one after another, handed to the engine as each
// is done.
#include <vector>

#include "platform/engine.h"

namespace content {

// How the clips are made: side by side on the workers, each ready before the first frame
// asks for it; or, where there are no workers (the browser's one thread), as frames go
// by, none before the first frame, a clip played before its turn first.
enum class SoundMaking { Workers, AsFramesGo };

// Starts making the clips for the engine's audio backend (nothing for one that only
// keeps time); RegisterGame calls it, so they are made while the window opens. Without
// `how`, on the workers if the process can have any.
void StartGameSounds(platform::Engine& engine);
void StartGameSounds(platform::Engine& engine, SoundMaking how);

// every synthesized clip, made once per engine, one per sound recipe in the recipes' order
const std::vector<const platform::AudioClip*>& GameClips(platform::Engine& engine);

}  // namespace content
