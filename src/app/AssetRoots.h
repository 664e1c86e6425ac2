#pragma once

#include <string>
#include <vector>

namespace AssetRoots {

// The asset roots when none are given: the installed folder
// <prefix>/share/blockpuzzle/assets next to the executable's bin/ when it
// exists, else the source tree's shipped assets and the build's generated
// ones (running straight from the build folder).
std::vector<std::string> Default(const std::string& executableDir);

// The roots searched: the folders named on the command line first, in their
// order, then the default ones, so that a folder overriding a few files
// (or holding only the generated art) still finds the rest.
std::vector<std::string> Search(const std::vector<std::string>& named, const std::string& executableDir);

// The folder of the running executable ("" when unknown).
std::string ExecutableDir(const char* argv0);

} // namespace AssetRoots
