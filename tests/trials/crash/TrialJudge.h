#pragma once

#include "crash/StoredGame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What one run of the game with --autoplay reported in game.log (the lines
// "Autoplay: ..."), in order.
struct RunEvent {
    enum class Kind {
        NewGame,       // the title, the result or the guided game starts a game from nothing
        PlayingFrom,   // the first look at play in this run: what a resumed game brought back
        TurnDone,      // a turn has ended and been saved
        Continued,     // the board was cleared for a continue
    };
    Kind kind = Kind::NewGame;
    int turn = 0;
    long long score = 0;
    std::uint64_t board = 0;
};

namespace RunLog {

// The events of the lines; other lines are skipped.
std::vector<RunEvent> Parse(std::string_view text);

} // namespace RunLog

// The verdict on one kill: the store it left, judged against the store the
// run started from and against what the run reported before it was killed.
struct TrialVerdict {
    std::vector<std::string> failures;
    int turnsPlayed = 0;       // turns the run reported done
    bool resumeChecked = false; // the run resumed a stored game and showed it as stored
    bool newGame = false;
};

namespace TrialJudge {

TrialVerdict Judge(const std::optional<StoredGame>& before, const std::vector<RunEvent>& run, const StoredGame& after);

} // namespace TrialJudge
