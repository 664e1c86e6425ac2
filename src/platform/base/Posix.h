#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The operating system's own calls (POSIX), for everything above the
// backends: this is the one file of the engine layer and the game that makes
// them. Linux, Android, macOS, iOS and the page's emulated file system all
// have them; a port to a system without them replaces Posix.cpp alone.
//
// Calls that fail answer false or -1 and leave errno saying why, so callers
// word their own messages.
namespace Posix {

// The local calendar time of a Unix time; nothing when it cannot be
// converted.
std::optional<std::tm> LocalTime(std::time_t time);

// How long ago the system started this process (loading the program and
// its libraries included); nothing where the system does not say.
std::optional<std::chrono::steady_clock::duration> ProcessAge();

// The home folder of the account the process runs as, from the system's
// user database (not the environment); empty when it has none.
std::string AccountHome();

// Whether the folder ("" for the current one) refuses writes: a read-only
// file system or no permission.
bool FolderRefusesWrites(const std::string& folder);

// Files by descriptor, never inherited by a program the game starts.
enum class OpenMode {
    ReadWriteCreate, // for the folder lock
    ReadOnly,
    AppendCreate,        // a line at the end
    WriteTruncateCreate, // a file written afresh
};
// A descriptor, or -1.
int Open(const std::string& path, OpenMode mode);
void Close(int fd);
// Writes everything, resuming after short writes and interrupted calls.
bool WriteAll(int fd, std::string_view data);
// The data is on the disk when this answers true.
bool Sync(int fd);
// Makes the folder's entries (a rename into it) durable; failures are
// ignored, as the data itself is already safe.
void SyncFolder(const std::string& folder);

enum class LockResult { Held, InUse, Failed };
// An exclusive lock on the open file that lasts until it is closed; InUse
// when another process holds it, without waiting.
LockResult TryLockExclusive(int fd);

} // namespace Posix
