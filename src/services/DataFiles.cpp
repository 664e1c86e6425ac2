/*
 * Builds paths inside the data folder and reads, appends to or replaces files by path. Both
 * writers create missing parent folders first, then work through a Posix descriptor that they
 * close whether or not the write succeeded. Failure comes back as false or nullopt, so callers
 * have to test the result.
 */
#include "services/DataFiles.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/Posix.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string LastError() { return std::strerror(errno); }

// A folder that already exists is no error, and a bare file name such as "a.txt" has no parent, so
// `error` stays clear and the result is true.
bool EnsureParent(const std::string& path)
{
    std::error_code error;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, error);
    return !error;
}

} // namespace

namespace DataFiles {

std::string PathOf(std::string_view fileName)
{
    const std::string& folder = Context::Current().DataFolder();
    if (folder.empty())
        return {};
    // An absolute `fileName` would replace the folder instead of being joined to it, so pass
    // relative names.
    return (fs::path(folder) / fs::path(fileName)).string();
}

bool AppendLine(const std::string& path, std::string_view line, bool report)
{
    if (!EnsureParent(path)) {
        if (report)
            Log::Error("DataFiles: cannot create the folder of " + path);
        return false;
    }
    const int fd = Posix::Open(path, Posix::OpenMode::AppendCreate);
    if (fd < 0) {
        if (report)
            Log::Error("DataFiles: cannot open " + path + ": " + LastError());
        return false;
    }
    std::string text(line);
    text.push_back('\n');
    const bool ok = Posix::WriteAll(fd, text);
    if (!ok && report)
        Log::Error("DataFiles: cannot append to " + path + ": " + LastError());
    Posix::Close(fd);
    return ok;
}

bool WriteAtomically(const std::string& path, std::string_view contents)
{
    if (!EnsureParent(path)) {
        Log::Error("DataFiles: cannot create the folder of " + path);
        return false;
    }
    // The temporary file sits in the target's own folder because rename cannot move a file across
    // file systems.
    const std::string temporary = path + ".tmp";
    const int fd = Posix::Open(temporary, Posix::OpenMode::WriteTruncateCreate);
    if (fd < 0) {
        Log::Error("DataFiles: cannot open " + temporary + ": " + LastError());
        return false;
    }
    // The data must be on disk before the rename makes it the file's
    // contents; otherwise a power cut can leave an empty file behind.
    const bool written = Posix::WriteAll(fd, contents) && Posix::Sync(fd);
    // Kept before Close, which can overwrite errno and so lose the reason for the failed write.
    const std::string error = written ? std::string() : LastError();
    Posix::Close(fd);
    if (!written) {
        Log::Error("DataFiles: cannot write " + temporary + ": " + error);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("DataFiles: cannot replace " + path + ": " + LastError());
        std::remove(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    Posix::SyncFolder(fs::path(path).parent_path().string());
    return true;
}

std::optional<std::string> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so the caller gets an empty string
    // rather than nullopt.
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return text.str();
}

} // namespace DataFiles
