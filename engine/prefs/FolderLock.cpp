/*
 * Ties an exclusive flock to the life of an object: TryAcquire opens the file, creating it if
 * needed, and hands the locked descriptor to a FolderLock, or reports why it could not.
 */
#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varno::engine {

FolderLock::Attempt FolderLock::TryAcquire(const std::filesystem::path& folder) {
    Attempt attempt;
    const std::filesystem::path path = folder / FileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        attempt.error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return attempt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int code = errno;
        ::close(fd);
        attempt.heldElsewhere = code == EWOULDBLOCK;
        attempt.error = attempt.heldElsewhere ? "another game holds its lock " + path.string()
                                              : "cannot lock " + path.string() + ": " + std::strerror(code);
        return attempt;
    }
    attempt.lock.reset(new FolderLock(fd));
    return attempt;
}

// Closing the descriptor releases the lock; the file itself stays in the folder.
FolderLock::~FolderLock() { ::close(m_fd); }

}  // namespace varno::engine
