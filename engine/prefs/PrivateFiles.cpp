/*
 * Creates folders and files with the owner-only mode given in the creating call itself, so they
 * never exist with wider permissions.
 */
#include "engine/prefs/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace varno::engine {

bool CreatePrivateDirectories(const std::filesystem::path& path, std::error_code& ec) {
    ec.clear();
    if (path.empty()) return true;
    std::filesystem::path built;
    for (const auto& part : path) {
        built /= part;
        // For "a/b" this tries a, then a/b. EEXIST also comes back for a plain file, hence the
        // directory check after the loop.
        if (::mkdir(built.c_str(), S_IRWXU) == 0 || errno == EEXIST) continue;
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

bool CreatePrivateFile(const std::filesystem::path& path, std::error_code& ec) {
    ec.clear();
    // O_EXCL makes open fail with EEXIST when the path exists, which counts as success below.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST) return true;
    ec = std::error_code(errno, std::generic_category());
    return false;
}

}  // namespace varno::engine
