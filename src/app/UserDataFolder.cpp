/*
 * Works out the folder for the player's data from the environment, with the account's home as the
 * last resort. ForThisUser passes the process's own environment to FromXdg, which reads variables
 * only through the function it is given and so can be run against a made-up one.
 */
#include "app/UserDataFolder.h"

#include "platform/base/Posix.h"

#include <cstdlib>

namespace UserDataFolder {

namespace {

// An unset variable (null) and an empty one both fail here, which sends FromXdg on to its next
// choice.
bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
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
    // Each base already ends in a slash: a HOME of /home/player gives
    // /home/player/.local/share/studio/game/.
    return base + studio + "/" + game + "/";
}

std::optional<std::string> ForThisUser(const std::string& studio, const std::string& game)
{
    // The account is asked only when the environment has no home.
    const char* home = std::getenv("HOME");
    const std::string account = IsAbsolute(home) ? std::string() : Posix::AccountHome();
    return FromXdg([](const char* name) { return static_cast<const char*>(std::getenv(name)); }, account, studio, game);
}

} // namespace UserDataFolder
