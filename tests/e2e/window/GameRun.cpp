#include "GameRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string TempFolder(const char* stem)
{
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

std::string WriteFile(const std::string& folder, const std::string& name, const std::string& text)
{
    const std::string path = (fs::path(folder) / name).string();
    std::ofstream(path) << text;
    return path;
}

ChildEnvironment GameEnvironment(ChildEnvironment env)
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    env["ASAN_OPTIONS"] = std::string(asan && *asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0";
    return env;
}
