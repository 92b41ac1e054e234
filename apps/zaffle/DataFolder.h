#pragma once
// The data folder made ready for a program that writes to it: created (owner only) and
// locked against a second game on it.
#include "apps/zaffle/Options.h"
#include "engine/prefs/FolderLock.h"

#include <iosfwd>
#include <memory>
#include <optional>

namespace zaffle::app {

// Creates `options.dataDir` and takes its lock into `lock`. On failure writes one line to
// `err` and returns the exit code to end with.
std::optional<ExitCode> PrepareDataFolder(const Options& options, std::unique_ptr<varno::engine::FolderLock>& lock,
                                          std::ostream& err);

}  // namespace zaffle::app
