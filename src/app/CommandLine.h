#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line of `blockpuzzle` asks for.
struct AppOptions {
    std::string dataDir;                 // empty: the per-user folder
    std::vector<std::string> assetRoots; // empty: found next to the executable
    std::optional<std::uint64_t> seed;
    std::optional<double> fixedDt;       // seconds per frame
    std::string scriptFile;
    std::string screenshotDir;
    std::string country;                 // upper case, two letters
    std::string language;                // as typed; checked to be a known language
    int windowWidth = 0;                 // --window WxH in screen points; 0: the portrait default
    int windowHeight = 0;
    bool gallery = false;
    bool checkTables = false;
    int simulateGames = 0;               // > 0: --simulate N, no window
    int simulateThreads = 0;             // --threads T; 0: one per core
    std::string adFill;                  // --ads fill|nofill|fail (local ad network)
    bool signInFails = false;            // --sign-in-fails (local game services)
    bool autoplay = false;               // --autoplay: the bot plays through pointer events
    bool help = false;
};

struct CommandLineResult {
    AppOptions options;
    std::string error; // empty when the command line is sound
};

namespace CommandLine {

// Reads the arguments after the program name. Options take their value as
// the next argument or after '=' ("--seed 7", "--seed=7").
CommandLineResult Parse(const std::vector<std::string>& args);

// The --help text.
std::string Usage();

} // namespace CommandLine
