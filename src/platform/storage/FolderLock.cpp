#include "platform/storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

class FileFolderLock : public FolderLock {
public:
    explicit FileFolderLock(int fd)
        : m_fd(fd)
    {
    }
    ~FileFolderLock() override { close(m_fd); }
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
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == ENOSPC || errno == EDQUOT))
        // A folder nothing can be written to: a lock file left by an
        // earlier run still serves, opened for reading.
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.reason = "cannot open " + path + ": " + std::strerror(errno);
        return result;
    }
    int locked;
    do
        locked = flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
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
