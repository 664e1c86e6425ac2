#pragma once

#include <functional>
#include <optional>
#include <string>

// Where the player's data lives when no --data-dir is given. On Linux the
// XDG base-directory rules decide it, read here rather than left to the
// windowing library: an empty XDG_DATA_HOME counts as unset and a relative
// one is ignored, so the folder can never land at the root of the file
// system or beside wherever the game was started.
namespace UserDataFolder {

// Reads one environment variable; nullptr when it is unset.
using Environment = std::function<const char*(const char*)>;

// "<data home>/<studio>/<game>/" from the environment: $XDG_DATA_HOME when it
// is an absolute path, otherwise $HOME/.local/share when $HOME is absolute,
// otherwise the home folder of the user's account (`accountHome`, empty
// when there is none). Nothing when no absolute base can be found.
std::optional<std::string> FromXdg(const Environment& environment, const std::string& accountHome,
    const std::string& studio, const std::string& game);

// The same from this process's environment and account.
std::optional<std::string> ForThisUser(const std::string& studio, const std::string& game);

} // namespace UserDataFolder
