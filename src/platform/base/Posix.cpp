/*
 * Turns system calls into small answers: an optional, a bool, an enum or a descriptor. For a
 * durable file the path is Open, WriteAll, Sync and Close, with SyncFolder after a rename.
 * TryLockExclusive takes a descriptor from Open too, and that file must stay open for as long as
 * the lock is wanted. Nothing is kept between calls but errno, which a caller has to read before
 * another call overwrites it.
 */
#include "platform/base/Posix.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace Posix {

std::string AccountHome()
{
    // sysconf answers -1 when it names no size, hence the fallback. The entry's strings point into
    // this buffer, so it must live until pw_dir is copied into the result.
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u, '\0');
    passwd entry {};
    passwd* found = nullptr;
    // A user without an entry is not an error to getpwuid_r: it returns 0 and leaves found null,
    // so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

std::optional<std::tm> LocalTime(std::time_t time)
{
    std::tm local {};
    if (!localtime_r(&time, &local))
        return std::nullopt;
    return local;
}

// On Linux (and Android) from the start time in /proc/self/stat, counted in
// clock ticks since boot. The ticks are whole (10 ms on most systems) and
// the start is rounded down to one, so the figure errs long rather than
// short.
std::optional<std::chrono::steady_clock::duration> ProcessAge()
{
#if defined(__linux__)
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces: fields are counted
    // from its closing parenthesis, after which the start time is the 20th.
    const std::size_t close = stat.rfind(')');
    // The last parenthesis is the one searched for, since the name may contain one itself: "(a)
    // b)" still splits behind the whole name.
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 0; i < 19 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec boot {};
    // CLOCK_BOOTTIME includes time spent suspended, as the start ticks do; a clock that stops
    // during suspend would make the age too short.
    if (!(fields >> startTicks) || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
        return std::nullopt;
    const auto sinceBoot = std::chrono::seconds(boot.tv_sec) + std::chrono::nanoseconds(boot.tv_nsec);
    // Whole seconds and leftover ticks are scaled apart to keep the products within 64 bits. At
    // 100 ticks per second, 12345 ticks become 123 s plus 45 ticks, so 123.45 s.
    const auto startedAt = std::chrono::nanoseconds(
        static_cast<std::int64_t>(startTicks / static_cast<unsigned long long>(ticksPerSecond)) * 1'000'000'000
        + static_cast<std::int64_t>(startTicks % static_cast<unsigned long long>(ticksPerSecond)) * 1'000'000'000
            / ticksPerSecond);
    if (startedAt > sinceBoot)
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(sinceBoot - startedAt);
#else
    return std::nullopt;
#endif
}

bool FolderRefusesWrites(const std::string& folder)
{
    // errno is looked at only after access has failed. A folder that does not exist fails with
    // ENOENT and so answers false here.
    return access(folder.empty() ? "." : folder.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES);
}

int Open(const std::string& path, OpenMode mode)
{
    switch (mode) {
    case OpenMode::ReadWriteCreate:
        return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    case OpenMode::ReadOnly:
        return open(path.c_str(), O_RDONLY | O_CLOEXEC);
    case OpenMode::AppendCreate:
        return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    case OpenMode::WriteTruncateCreate:
        return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    errno = EINVAL;
    return -1;
}

void Close(int fd) { close(fd); }

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        // A short write moves the view on: if 4 of 10 bytes are taken, the next turn offers the
        // last 6. An interrupted call took none, so the same bytes are offered again.
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool Sync(int fd) { return fsync(fd) == 0; }

void SyncFolder(const std::string& folder)
{
    const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

LockResult TryLockExclusive(int fd)
{
    int locked;
    // flock ties the lock to the open file, not to the process, so a second Open of the same path
    // in this process gets InUse as well.
    do
        locked = flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0)
        return LockResult::Held;
    return errno == EWOULDBLOCK ? LockResult::InUse : LockResult::Failed;
}

} // namespace Posix
