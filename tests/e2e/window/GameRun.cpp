/*
 * Prepares what the tests hand to the game they start: a folder, files and the environment.
 */
#include "GameRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string TempFolder(const char* stem)
{
    // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
    // path.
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
    // The tests' own options, then any the caller adds.
    std::string options;
    if (const char* own = std::getenv("ASAN_OPTIONS"); own && *own)
        options += std::string(own) + ":";
    if (const auto given = env.find("ASAN_OPTIONS"); given != env.end() && given->second && !given->second->empty())
        options += *given->second + ":";
    // Stands last because the sanitizer lets a later option win: "a=1" and "b=2" become
    // "a=1:b=2:detect_leaks=0".
    env["ASAN_OPTIONS"] = options + "detect_leaks=0";
    return env;
}
