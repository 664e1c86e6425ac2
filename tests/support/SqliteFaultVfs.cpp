/*
 * Wraps SQLite's default VFS so that storage can be made to fail on demand. Install copies the
 * real VFS, replaces its open and delete functions and registers the copy as default; Open then
 * gives SQLite a FaultFile whose methods pass each call on to the real file behind it. Write,
 * Truncate, Delete and Open look at the current fault first and may refuse instead. The fault and
 * counters are global, so they act on all files opened through the wrapper.
 */
#include "support/SqliteFaultVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>

#include <unistd.h>

namespace SqliteFaultVfs {

namespace {

std::atomic<Fault> g_fault { Fault::None };
// Refused truncates, deletes and opens count here as well as plain writes.
std::atomic<int> g_refused { 0 };
std::atomic<int> g_writesLeft { 0 }; // writes a full disk still takes
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs {};
bool g_installed = false;

// The file as SQLite sees it, with the real VFS's file right behind it.
struct FaultFile {
    // Has to stay the first member: SQLite only knows the sqlite3_file pointer, and Real casts it
    // back to the whole FaultFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }

// A full disk answers SQLITE_FULL whatever the operation; the code passed in is used for the
// read-only fault.
int Refuse(int readOnlyCode)
{
    ++g_refused;
    if (g_fault == Fault::Full) {
        errno = ENOSPC;
        return SQLITE_FULL;
    }
    errno = EROFS;
    return readOnlyCode;
}

bool Refusing() { return g_fault != Fault::None; }

int Close(sqlite3_file* f)
{
    sqlite3_file* real = Real(f);
    // Null methods mean the real file was never opened, so there is nothing to close.
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    // After FillAfter(2) fetch_sub returns 2, then 1, and those writes pass; the third gets 0 and
    // is refused. The fault is tested first, so writes under other faults do not use up the count.
    if (Refusing() && !(g_fault == Fault::Full && g_writesLeft.fetch_sub(1) > 0))
        return Refuse(SQLITE_IOERR_WRITE);
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size)
{
    // Cutting a file short needs no space, so a full disk still allows it.
    if (g_fault == Fault::ReadOnly)
        return Refuse(SQLITE_IOERR_TRUNCATE);
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Real(f)->pMethods->xUnfetch(Real(f), offset, page); }

// The entries follow the field order of sqlite3_io_methods. Version 3 tells SQLite that the shared
// memory and fetch functions are there to be called.
const sqlite3_io_methods g_methods = {
    3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* wrapper = reinterpret_cast<FaultFile*>(file);
    // The real file lives in the bytes after the wrapper, which Install reserves through szOsFile.
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->real->pMethods = nullptr;
    file->pMethods = nullptr;
    if (g_fault == Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // Nothing new can be made in a read-only folder; what is there can
        // only be read.
        if (!name || access(name, F_OK) != 0) {
            ++g_refused;
            errno = EROFS;
            return SQLITE_CANTOPEN;
        }
        // A request to read and write an existing file is turned into a read-only open, which the
        // real VFS can then grant.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, wrapper->real, flags, outFlags);
    // SQLite closes a file whenever its methods are set, even after a failed open, so the wrapper
    // sets its own exactly when the real file has some.
    if (wrapper->real->pMethods)
        file->pMethods = &g_methods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (g_fault == Fault::ReadOnly)
        return Refuse(SQLITE_IOERR_DELETE);
    return g_real->xDelete(g_real, name, syncDir);
}

} // namespace

void Install()
{
    if (g_installed)
        return;
    sqlite3_initialize();
    // Must come before the registration below; afterwards the default would be the wrapper itself
    // and its calls would never reach a real file.
    g_real = sqlite3_vfs_find(nullptr);
    // Everything but opening and deleting is the real VFS's own.
    g_vfs = *g_real;
    g_vfs.pNext = nullptr;
    g_vfs.zName = "bp-fault";
    // SQLite allocates this many bytes per file: the wrapper plus whatever the real VFS needs.
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    sqlite3_vfs_register(&g_vfs, 1);
    g_installed = true;
    g_refused = 0;
}

void Uninstall()
{
    if (!g_installed)
        return;
    // Files still open through the wrapper keep its methods, so clearing the fault lets them write
    // again.
    g_fault = Fault::None;
    sqlite3_vfs_unregister(&g_vfs);
    g_installed = false;
}

void Set(Fault fault)
{
    g_writesLeft = 0;
    g_fault = fault;
}

void FillAfter(int writes)
{
    // The count is set before the fault, so a write on another thread that sees Full also finds
    // the new count.
    g_writesLeft = writes;
    g_fault = Fault::Full;
}

int RefusedWrites() { return g_refused; }

} // namespace SqliteFaultVfs
