#include "app/AssetRoots.h"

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

} // namespace AssetRoots
