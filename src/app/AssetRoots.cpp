/*
 * Finds the folders that hold the game's assets, starting from where the executable lies. The
 * folder ExecutableDir answers is what Default tests for an installed tree, and Search appends
 * Default's list to the folders it is given.
 */
#include "app/AssetRoots.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace AssetRoots {

std::string ExecutableDir(const char* argv0)
{
    std::error_code ec;
    // /proc/self/exe names the real file even when started through a link
    // or from $PATH.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0)
        self = fs::absolute(argv0, ec);
    // A failed link read with no argv0 leaves its error in ec, so both ways of failing end here.
    if (ec || self.empty())
        return "";
    return self.parent_path().string();
}

std::vector<std::string> Default(const std::string& executableDir)
{
    std::error_code ec;
    if (!executableDir.empty()) {
        const fs::path installed = fs::path(executableDir) / ".." / "share" / "blockpuzzle" / "assets";
        if (fs::is_directory(installed, ec))
            return { fs::weakly_canonical(installed, ec).string() };
    }
    return { BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR };
}

std::vector<std::string> Search(const std::vector<std::string>& named, const std::string& executableDir)
{
    std::vector<std::string> roots = named;
    // A default folder that was also named keeps its earlier place and is not searched twice.
    for (std::string& root : Default(executableDir))
        if (std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(std::move(root));
    return roots;
}

} // namespace AssetRoots
