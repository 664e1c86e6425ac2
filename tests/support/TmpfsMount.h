#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A small tmpfs mounted at a fresh temporary folder, unmounted and removed
// at the end: a real file system that can be filled up or remounted
// read-only under a running program. Mounting needs the right to (root in
// the test containers); Ok() says whether it worked, and tests skip
// without it.
class TmpfsMount {
public:
    explicit TmpfsMount(const char* size)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bp-tmpfs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        m_folder = pattern;
        m_mounted = Run("mount -t tmpfs -o size=" + std::string(size) + " tmpfs " + m_folder + " 2>/dev/null");
    }
    ~TmpfsMount()
    {
        if (m_mounted)
            Run("umount " + m_folder);
        std::error_code ec;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ec);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Ok() const { return m_mounted; }
    bool RemountReadOnly() const { return Run("mount -o remount,ro " + m_folder); }
    bool RemountWritable() const { return Run("mount -o remount,rw " + m_folder); }
    const std::string& Folder() const { return m_folder; }

private:
    static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

    std::string m_folder;
    bool m_mounted = false;
};
