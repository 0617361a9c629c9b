#pragma once
// Runs the game: windowed with a real device, or headless on a fixed frame time.
#include "app/options.h"

namespace app {

// exit status: kExitOk, kExitEnvironment or kExitBadInput (options.h)
int Run(const Options& options);

}  // namespace app
