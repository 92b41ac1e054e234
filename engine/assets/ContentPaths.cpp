/*
 * Finds the directory content is read from and builds paths below it. ContentDirectory gathers the
 * inputs from the running process, ResolveContentDirectory picks a directory from them, and
 * ContentPath joins a relative path onto the result. The answer is kept per thread until the
 * environment variable's value differs.
 */
#include "engine/assets/ContentPaths.h"

#include "engine/platform/LoadableModule.h"

#include <cstdlib>
#include <system_error>

#ifndef VARNO_SOURCE_CONTENT_DIR
#define VARNO_SOURCE_CONTENT_DIR ""
#endif

namespace varno::engine {

std::filesystem::path ResolveContentDirectory(const ContentLookup& lookup) {
    if (lookup.environment && !lookup.environment->empty()) return std::filesystem::path(*lookup.environment);
    if (!lookup.executableDirectory.empty()) {
        for (const char* relative : {"../../content", "../../../content"}) {
            // From /work/build/apps the first candidate normalises to /work/content. The error
            // code makes a candidate that cannot be examined count as absent instead of throwing.
            std::filesystem::path candidate = (lookup.executableDirectory / relative).lexically_normal();
            std::error_code error;
            if (std::filesystem::is_directory(candidate, error)) return candidate;
        }
    }
    return lookup.sourceContentDirectory;
}

std::filesystem::path ContentDirectory() {
    // Every content file asks: the folders are looked at once per value of the variable
    // (tests change it), not once per file. Per thread, so no call waits on another.
    struct Resolved {
        bool done = false;
        std::optional<std::string> environment;
        std::filesystem::path directory;
    };
    thread_local Resolved resolved;
    std::optional<std::string> environment;
    if (const char* value = std::getenv(ContentDirVariable)) environment = std::string(value);
    // Only the variable is compared, so a content folder created later goes unnoticed by this
    // thread until the value changes.
    if (!resolved.done || resolved.environment != environment) {
        ContentLookup lookup;
        lookup.environment = environment;
        lookup.executableDirectory = ProgramFolder();
        lookup.sourceContentDirectory = std::filesystem::path(VARNO_SOURCE_CONTENT_DIR);
        resolved = {true, environment, ResolveContentDirectory(lookup)};
    }
    return resolved.directory;
}

// An absolute `relative` replaces the root, as path joining does.
std::filesystem::path ContentPath(const std::filesystem::path& relative) { return ContentDirectory() / relative; }

}  // namespace varno::engine
