#include "services/DataFiles.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string LastError() { return std::strerror(errno); }

// Writes everything, resuming after short writes and interrupted calls.
bool WriteFully(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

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
    return (fs::path(folder) / fs::path(fileName)).string();
}

bool AppendLine(const std::string& path, std::string_view line, bool report)
{
    if (!EnsureParent(path)) {
        if (report)
            Log::Error("DataFiles: cannot create the folder of " + path);
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (report)
            Log::Error("DataFiles: cannot open " + path + ": " + LastError());
        return false;
    }
    std::string text(line);
    text.push_back('\n');
    const bool ok = WriteFully(fd, text);
    if (!ok && report)
        Log::Error("DataFiles: cannot append to " + path + ": " + LastError());
    ::close(fd);
    return ok;
}

bool WriteAtomically(const std::string& path, std::string_view contents)
{
    if (!EnsureParent(path)) {
        Log::Error("DataFiles: cannot create the folder of " + path);
        return false;
    }
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("DataFiles: cannot open " + temporary + ": " + LastError());
        return false;
    }
    // The data must be on disk before the rename makes it the file's
    // contents; otherwise a power cut can leave an empty file behind.
    const bool written = WriteFully(fd, contents) && ::fsync(fd) == 0;
    const std::string error = written ? std::string() : LastError();
    ::close(fd);
    if (!written) {
        Log::Error("DataFiles: cannot write " + temporary + ": " + error);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("DataFiles: cannot replace " + path + ": " + LastError());
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::string folder = fs::path(path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return text.str();
}

} // namespace DataFiles
