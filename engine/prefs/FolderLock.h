#pragma once
// One writer per data folder: two games on one folder would each keep their own copy of the
// profile and save over the other's coins. The lock is an flock on a file in the folder, so
// the system drops it when the holder ends, however it ends (a crash or SIGKILL included),
// and a stale lock file never blocks the next start.
#include <filesystem>
#include <memory>
#include <string>

namespace varno::engine {

class FolderLock {
public:
    static constexpr const char* FileName = "zaffle.lock";

    struct Attempt {
        std::unique_ptr<FolderLock> lock;  // none when not taken
        bool heldElsewhere = false;        // another process holds it
        std::string error;                 // why it was not taken
    };
    // Takes the lock of `folder` (which must exist) without waiting.
    static Attempt TryAcquire(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace varno::engine
