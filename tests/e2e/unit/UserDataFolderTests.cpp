/*
 * Runs UserDataFolder::FromXdg over a table of made-up environments, so the result does not hang
 * on the variables of the machine running the test. Each row's map plays the part of getenv
 * through a lambda.
 */
#include "app/UserDataFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(UserDataFolder, FollowsTheXdgRulesForEveryShapeOfTheEnvironment)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment; // absent: unset
        std::string account;
        std::optional<std::string> folder;
    };
    // The rows pin the order of fallback: XDG_DATA_HOME, then HOME plus .local/share, then the
    // account's folder plus .local/share. A trailing slash is not doubled: "/xdg" and "/xdg/" both
    // give "/xdg/ninecells/blockpuzzle/".
    const Case cases[] = {
        { "data home given", { { "XDG_DATA_HOME", "/xdg" }, { "HOME", "/home/a" } }, "/acct",
            "/xdg/ninecells/blockpuzzle/" },
        { "data home with a slash", { { "XDG_DATA_HOME", "/xdg/" } }, "", "/xdg/ninecells/blockpuzzle/" },
        // Empty counts as unset: never the root of the file system.
        { "data home empty", { { "XDG_DATA_HOME", "" }, { "HOME", "/home/a" } }, "",
            "/home/a/.local/share/ninecells/blockpuzzle/" },
        // A relative one is ignored, not taken from wherever the game started.
        { "data home relative", { { "XDG_DATA_HOME", "share" }, { "HOME", "/home/a/" } }, "",
            "/home/a/.local/share/ninecells/blockpuzzle/" },
        { "data home unset", { { "HOME", "/home/a" } }, "", "/home/a/.local/share/ninecells/blockpuzzle/" },
        { "no home in the environment", { { "HOME", "" } }, "/acct", "/acct/.local/share/ninecells/blockpuzzle/" },
        { "relative home", { { "HOME", "home" } }, "/acct", "/acct/.local/share/ninecells/blockpuzzle/" },
        { "nothing absolute anywhere", { { "XDG_DATA_HOME", "x" }, { "HOME", "y" } }, "z", std::nullopt },
        { "nothing at all", {}, "", std::nullopt },
    };
    for (const Case& c : cases) {
        const auto folder = UserDataFolder::FromXdg(
            [&](const char* name) -> const char* {
                auto it = c.environment.find(name);
                // Null for an absent name and a pointer to "" for an empty one, as getenv answers,
                // keep the unset and empty rows distinct. The pointer reaches into the row's own
                // map, so it outlives the call.
                return it == c.environment.end() ? nullptr : it->second.c_str();
            },
            c.account, "ninecells", "blockpuzzle");
        // Comparing whole optionals lets a row expect no folder, and a missing result fails
        // without being dereferenced.
        EXPECT_EQ(folder, c.folder) << c.what;
    }
}

} // namespace
