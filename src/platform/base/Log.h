#pragma once

#include <string>
#include <string_view>
#include <vector>

// The game's log: every line goes to stderr and, once a file is set, to the
// log file of the data folder. Tests read the lines back through Lines().
class Log {
public:
    enum class Level { Info, Error };

    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // Lines kept in memory for tests; the oldest are dropped past a few
    // thousand so a long soak run does not grow without bound.
    static std::vector<Line> Lines();
    static void ClearLines();
    static bool Contains(std::string_view fragment);
    static int Count(std::string_view fragment);

    // Appends every later line to this file (empty path: stop writing).
    static void SetFile(const std::string& path);
    // Tests silence stderr so expected errors do not flood the output.
    static void SetEcho(bool echo);
};
