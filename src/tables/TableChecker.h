#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Validates the shipped tables, read through the resource roots, before the
// game trusts them. Every problem is one line "file: entry: reason", where
// file is the resource path ("Table/block_info"), entry names the element
// ("entry 3" counting from 1, "key quit_explain", or "file" for the whole
// file) and reason says what is wrong. The game refuses to start on any.
class TableChecker {
public:
    static std::vector<std::string> Check();

    // `blockpuzzle --check-tables`: prints every problem, or one line saying
    // the tables are sound, and returns the exit status (0 sound, 1 not).
    static int RunCheckTables(std::ostream& out);
};
