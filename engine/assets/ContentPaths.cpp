#include "engine/assets/ContentPaths.h"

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
            std::filesystem::path candidate = (lookup.executableDirectory / relative).lexically_normal();
            std::error_code error;
            if (std::filesystem::is_directory(candidate, error)) return candidate;
        }
    }
    return lookup.sourceContentDirectory;
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path();
}

std::filesystem::path ContentDirectory() {
    ContentLookup lookup;
    if (const char* value = std::getenv(ContentDirVariable)) lookup.environment = std::string(value);
    lookup.executableDirectory = ExecutableDirectory();
    lookup.sourceContentDirectory = std::filesystem::path(VARNO_SOURCE_CONTENT_DIR);
    return ResolveContentDirectory(lookup);
}

std::filesystem::path ContentPath(const std::filesystem::path& relative) { return ContentDirectory() / relative; }

}  // namespace varno::engine
