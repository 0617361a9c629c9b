#pragma once
// Runs the game: windowed with a real device, or headless on a fixed frame time.
#include "app/options.h"

namespace app {

// exit status: 0 done, 2 bad input
int Run(const Options& options);

}  // namespace app
