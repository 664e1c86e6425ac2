#pragma once

#include <memory>
#include <string>

// One copy of the game per data folder. Two copies on one folder would each
// resume the same game and overwrite each other's record, the last writer
// winning, so the second copy has to stop before it reads or writes anything
// there.
//
// A lock belongs to the process that took it and lasts as long as the
// FolderLock object; the operating system lets it go when the process ends
// in any way, a crash or a kill included, so a dead copy never keeps the
// folder. A port whose system has no file locks (a browser tab, a phone app
// the system already keeps to one instance) supplies its own FolderLocker.
class FolderLock {
public:
    virtual ~FolderLock() = default;
};

struct FolderLockResult {
    enum class Outcome {
        Held, // `lock` holds the folder
        InUse, // another process holds it
        Unavailable, // no lock can be taken here (see `reason`); nothing else can write the folder either
    };
    Outcome outcome = Outcome::Unavailable;
    std::unique_ptr<FolderLock> lock;
    std::string reason;
};

class FolderLocker {
public:
    virtual ~FolderLocker() = default;
    virtual FolderLockResult Lock(const std::string& folder) = 0;
};

// The desktop's locker: an advisory lock (flock) on a file kLockFileName in
// the folder. The first copy creates the file and leaves it there; later
// copies only open it, so a refused copy changes nothing in the folder.
class FileFolderLocker : public FolderLocker {
public:
    static constexpr const char* kLockFileName = "game.lock";
    FolderLockResult Lock(const std::string& folder) override;
};
