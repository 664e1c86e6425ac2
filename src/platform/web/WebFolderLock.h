#pragma once

#include "platform/storage/FolderLock.h"

// A browser has no file locks, and every tab of the page shares one data
// folder. The page takes a lock of the browser's own (Web Locks, or a
// question to the other tabs) before the game starts and keeps it while the
// tab lives; this locker answers from what the page got.
class WebFolderLocker : public FolderLocker {
public:
    FolderLockResult Lock(const std::string& folder) override;
};
