#include "platform/storage/FolderLock.h"

#include "platform/base/Posix.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

class FileFolderLock : public FolderLock {
public:
    explicit FileFolderLock(int fd)
        : m_fd(fd)
    {
    }
    ~FileFolderLock() override { Posix::Close(m_fd); }
    FileFolderLock(const FileFolderLock&) = delete;
    FileFolderLock& operator=(const FileFolderLock&) = delete;

private:
    int m_fd;
};

} // namespace

FolderLockResult FileFolderLocker::Lock(const std::string& folder)
{
    FolderLockResult result;
    const std::string path = (std::filesystem::path(folder) / kLockFileName).string();
    // Close-on-exec: a browser or helper the game starts must not inherit
    // the lock and keep the folder after the game has ended.
    int fd = Posix::Open(path, Posix::OpenMode::ReadWriteCreate);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == ENOSPC || errno == EDQUOT))
        // A folder nothing can be written to: a lock file left by an
        // earlier run still serves, opened for reading.
        fd = Posix::Open(path, Posix::OpenMode::ReadOnly);
    if (fd < 0) {
        result.reason = "cannot open " + path + ": " + std::strerror(errno);
        return result;
    }
    const Posix::LockResult locked = Posix::TryLockExclusive(fd);
    if (locked != Posix::LockResult::Held) {
        const int error = errno;
        Posix::Close(fd);
        if (locked == Posix::LockResult::InUse) {
            result.outcome = FolderLockResult::Outcome::InUse;
            return result;
        }
        result.reason = "cannot lock " + path + ": " + std::strerror(error);
        return result;
    }
    result.outcome = FolderLockResult::Outcome::Held;
    result.lock = std::make_unique<FileFolderLock>(fd);
    return result;
}
