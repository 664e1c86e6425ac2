#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// Runs a program to its end with a changed environment and collects what
// it printed (stdout and stderr together).
struct ChildResult {
    int exitCode = -1; // -1 when it did not exit normally
    std::string output;
};

// env: variables to set; a variable mapped to nullopt is removed.
ChildResult RunChild(const std::vector<std::string>& args,
    const std::map<std::string, std::optional<std::string>>& env = {});
