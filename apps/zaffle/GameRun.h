#pragma once
// One run of the game with the given options; the level lines go to `out`. Returns the
// program's exit code. The data folder must exist.
#include "apps/zaffle/Options.h"

#include <ostream>

namespace varno::engine {
class Engine;
}

namespace zaffle::app {

// What a run amounted to, for tools and benchmarks.
struct RunStats {
    long long frames = 0;
    double gameSeconds = 0.0;
};

int RunGame(const Options& options, std::ostream& out, RunStats* stats = nullptr);

// The program's start on an engine already set up (clock, renderer, preference store): the
// application context, the start and game scenes, and the start scene loading. RunGame does
// this; benchmarks that drive the engine themselves too.
void StartProgram(varno::engine::Engine& engine);

// Whether a window can be opened here (a display is available).
bool CanOpenWindow();

}  // namespace zaffle::app
