/*
 * Creates the data folder, then locks it, and turns a failure of either step into one error line
 * and an exit code.
 */
#include "apps/zaffle/DataFolder.h"

#include "engine/prefs/PrivateFiles.h"

#include <ostream>
#include <system_error>

namespace zaffle::app {

std::optional<ExitCode> PrepareDataFolder(const Options& options, std::unique_ptr<varno::engine::FolderLock>& lock,
                                          std::ostream& err) {
    std::error_code ec;
    if (!varno::engine::CreatePrivateDirectories(options.dataDir, ec)) {
        err << "zaffle: cannot create data folder '" << options.dataDir << "': " << ec.message() << "\n";
        return ExitCode::Failure;
    }
    auto attempt = varno::engine::FolderLock::TryAcquire(options.dataDir);
    if (!attempt.lock) {
        err << "zaffle: the data folder '" << options.dataDir << "' cannot be used: " << attempt.error << "\n";
        // Only a lock held elsewhere gives DataFolderInUse; other lock errors give Failure.
        return attempt.heldElsewhere ? ExitCode::DataFolderInUse : ExitCode::Failure;
    }
    // Assigned only on success, so a failed call leaves the caller's pointer untouched.
    lock = std::move(attempt.lock);
    return std::nullopt;
}

}  // namespace zaffle::app
