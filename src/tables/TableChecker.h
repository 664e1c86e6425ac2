#pragma once

#include <iosfwd>
#include <memory>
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

    // The same check one table file at a time, for a start that spreads it
    // over frames: the files, their order and the problems are Check's.
    class InParts {
    public:
        InParts();
        ~InParts();
        InParts(const InParts&) = delete;
        InParts& operator=(const InParts&) = delete;

        // Checks the next file and answers whether any is left to check.
        bool CheckNext();
        // The problems found so far, handed over once.
        std::vector<std::string> TakeProblems();

    private:
        struct State;
        std::unique_ptr<State> m_state;
    };

    // `blockpuzzle --check-tables`: prints every problem, or one line saying
    // the tables are sound, and returns the exit status (0 sound, 1 not).
    static int RunCheckTables(std::ostream& out);
};
