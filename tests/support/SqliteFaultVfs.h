#pragma once

// SQLite's own way of failing storage on purpose: a VFS laid over the
// default one that, while a fault is set, behaves like a data folder that
// cannot be written. Tests run as root, for whom file permissions do not
// stop a write, so this is how they see a read-only folder or a full disk.
//
// ReadOnly: files that do not exist cannot be created, existing ones open
// for reading only, and writes through files opened earlier fail as on a
// file system remounted read-only (EROFS). Full: every write fails as on a
// full disk (ENOSPC). Reads always work.
namespace SqliteFaultVfs {

enum class Fault { None, ReadOnly, Full };

// Makes the VFS the default for connections opened from now on; Uninstall
// gives the default back. Install is idempotent.
void Install();
void Uninstall();
void Set(Fault fault);
// A disk that takes `writes` more writes and is full from then on: a
// transaction fails part of the way through its pages.
void FillAfter(int writes);
// Writes refused since Install.
int RefusedWrites();

// Installs for the life of a scope, with the fault given.
class Scope {
public:
    explicit Scope(Fault fault = Fault::None)
    {
        Install();
        Set(fault);
    }
    ~Scope() { Uninstall(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

} // namespace SqliteFaultVfs
