#include "app/UserDataFolder.h"

#include <cstdlib>
#include <vector>

#if !defined(_WIN32)
#include <pwd.h>
#include <unistd.h>
#endif

namespace UserDataFolder {

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string AccountHome()
{
#if defined(_WIN32)
    return {};
#else
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
#endif
}

} // namespace

std::optional<std::string> FromXdg(const Environment& environment, const std::string& accountHome,
    const std::string& studio, const std::string& game)
{
    std::string base;
    if (const char* dataHome = environment("XDG_DATA_HOME"); IsAbsolute(dataHome)) {
        base = WithSlash(dataHome);
    } else {
        const char* home = environment("HOME");
        if (IsAbsolute(home))
            base = WithSlash(home) + ".local/share/";
        else if (IsAbsolute(accountHome.c_str()))
            base = WithSlash(accountHome) + ".local/share/";
        else
            return std::nullopt;
    }
    return base + studio + "/" + game + "/";
}

std::optional<std::string> ForThisUser(const std::string& studio, const std::string& game)
{
    // The account is asked only when the environment has no home.
    const char* home = std::getenv("HOME");
    const std::string account = IsAbsolute(home) ? std::string() : AccountHome();
    return FromXdg([](const char* name) { return static_cast<const char*>(std::getenv(name)); }, account, studio, game);
}

} // namespace UserDataFolder
