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
    // Options the caller gives are kept, else those of the tests.
    const auto given = env.find("ASAN_OPTIONS");
    const char* own = std::getenv("ASAN_OPTIONS");
    const std::string options = given != env.end() && given->second ? *given->second : own ? own : "";
    env["ASAN_OPTIONS"] = (options.empty() ? options : options + ":") + "detect_leaks=0";
    return env;
}
