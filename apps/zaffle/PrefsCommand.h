#pragma once
// `zaffle prefs ...`: reading and changing the preference store by hand, for testers.
#include "apps/zaffle/Options.h"

#include <iosfwd>

namespace zaffle::app {

// Runs the prefs command in `options.command`; writes results to `out`, problems to
// `err`. Returns the process exit code.
int RunPrefsCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace zaffle::app
