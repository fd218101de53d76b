#pragma once
#include "app/heartflow/Options.h"

namespace app {

// Runs the game with the given options until the player quits, the seconds have passed or the
// play script has ended. Returns the process exit code; every failure prints one line saying
// what to do.
int Run(const Options& options);

}  // namespace app
