#pragma once
// One run of the game with the given options; the level lines go to `out`. Returns the
// program's exit code. The data folder must exist.
#include "apps/zaffle/Options.h"

#include <ostream>

namespace zaffle::app {

int RunGame(const Options& options, std::ostream& out);

}  // namespace zaffle::app
