#include "crash/TrialJudge.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <sstream>

namespace RunLog {

namespace {

// The groups are turn, score and board in that order, the same as in TurnDone, because Numbers
// reads both matches by position.
const std::regex& PlayingFrom()
{
    static const std::regex r(R"(Autoplay: playing from turn (\d+), score (\d+), board 0x([0-9a-f]+))");
    return r;
}

const std::regex& TurnDone()
{
    static const std::regex r(R"(Autoplay: turn (\d+) done: .*, score (\d+), board 0x([0-9a-f]+))");
    return r;
}

// Needs a match with all three groups. The board is captured without its 0x and read as base 16,
// so "0x1f" gives 31. A number too large for its type makes the std conversion throw.
RunEvent Numbers(RunEvent::Kind kind, const std::smatch& m)
{
    RunEvent e;
    e.kind = kind;
    e.turn = std::stoi(m[1].str());
    e.score = std::stoll(m[2].str());
    e.board = std::stoull(m[3].str(), nullptr, 16);
    return e;
}

} // namespace

std::vector<RunEvent> Parse(std::string_view text)
{
    std::vector<RunEvent> events;
    std::istringstream in { std::string(text) };
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("Autoplay: ") == std::string::npos)
            continue;
        std::smatch m;
        // The first branch that fits wins, so a line gives at most one event. A "game over" line
        // counts as a new game only when it also says "new game".
        if (std::regex_search(line, m, TurnDone()))
            events.push_back(Numbers(RunEvent::Kind::TurnDone, m));
        else if (std::regex_search(line, m, PlayingFrom()))
            events.push_back(Numbers(RunEvent::Kind::PlayingFrom, m));
        else if (line.find("Autoplay: title: new game") != std::string::npos
            || line.find("Autoplay: guided first game") != std::string::npos
            || (line.find("Autoplay: game over") != std::string::npos && line.find("new game") != std::string::npos))
            events.push_back(RunEvent { RunEvent::Kind::NewGame });
        else if (line.find("Autoplay: continue for gold") != std::string::npos)
            events.push_back(RunEvent { RunEvent::Kind::Continued });
    }
    return events;
}

} // namespace RunLog

namespace TrialJudge {

namespace {

std::string Hex(std::uint64_t bits)
{
    std::ostringstream out;
    out << "0x" << std::hex << bits;
    return out.str();
}

} // namespace

TrialVerdict Judge(const std::optional<StoredGame>& before, const std::vector<RunEvent>& run, const StoredGame& after)
{
    TrialVerdict verdict;
    verdict.failures = after.problems;
    const auto is = [](RunEvent::Kind kind) { return [kind](const RunEvent& e) { return e.kind == kind; }; };
    verdict.turnsPlayed = static_cast<int>(std::count_if(run.begin(), run.end(), is(RunEvent::Kind::TurnDone)));
    const auto firstNewGame = std::find_if(run.begin(), run.end(), is(RunEvent::Kind::NewGame));
    verdict.newGame = firstNewGame != run.end();

    // A game in play when the last run was killed comes back exactly as
    // it was stored.
    if (before && before->InPlay()) {
        const auto resumed = std::find_if(run.begin(), firstNewGame, is(RunEvent::Kind::PlayingFrom));
        if (resumed != firstNewGame) {
            verdict.resumeChecked = true;
            if (resumed->turn != before->putCount || resumed->score != before->score || resumed->board != before->board)
                verdict.failures.push_back("the game resumed turn " + std::to_string(resumed->turn) + ", score "
                    + std::to_string(resumed->score) + ", board " + Hex(resumed->board) + " from a store that held "
                    + before->Describe());
        }
    }

    // Nothing the run reported done may be missing from the store, unless
    // a new game has started since.
    const auto lastDone = std::find_if(run.rbegin(), run.rend(), is(RunEvent::Kind::TurnDone));
    if (lastDone != run.rend() && std::none_of(run.rbegin(), lastDone, is(RunEvent::Kind::NewGame))) {
        if (after.putCount < lastDone->turn || after.score < lastDone->score)
            verdict.failures.push_back("turn " + std::to_string(lastDone->turn) + " (score " + std::to_string(lastDone->score)
                + ") was done before the kill, but the store holds " + after.Describe());
        // The same turn, with no continue clearing the board since: the
        // store is the board the run showed.
        else if (after.putCount == lastDone->turn && after.InPlay()
            && std::none_of(run.rbegin(), lastDone, is(RunEvent::Kind::Continued))
            && (after.board != lastDone->board || after.score != lastDone->score))
            verdict.failures.push_back("turn " + std::to_string(lastDone->turn) + " left board " + Hex(lastDone->board)
                + " and score " + std::to_string(lastDone->score) + ", but the store holds " + after.Describe());
    }

    // One turn, one commit: the stored count belongs to the stored board.
    // The last turn known whole (the last one reported done, else the game
    // this run resumed, else the store it started from) may be followed by
    // one more that was saved but not yet reported; that one placed a block,
    // so its board is another. The count one ahead on the same board is
    // half a turn.
    const auto lastKnown = std::find_if(run.rbegin(), run.rend(), [](const RunEvent& e) {
        return e.kind == RunEvent::Kind::TurnDone || e.kind == RunEvent::Kind::PlayingFrom || e.kind == RunEvent::Kind::NewGame
            || e.kind == RunEvent::Kind::Continued;
    });
    std::optional<RunEvent> known;
    if (lastKnown != run.rend()
        && (lastKnown->kind == RunEvent::Kind::TurnDone || lastKnown->kind == RunEvent::Kind::PlayingFrom))
        known = *lastKnown;
    else if (lastKnown == run.rend() && before && before->InPlay())
        known = RunEvent { RunEvent::Kind::PlayingFrom, before->putCount, before->score, before->board };
    if (known && after.InPlay() && after.putCount == known->turn + 1 && after.board == known->board)
        verdict.failures.push_back("the store counts turn " + std::to_string(after.putCount) + " on the board of turn "
            + std::to_string(known->turn) + " (" + Hex(known->board) + "): " + after.Describe());

    // Within one game the score and the turn count only go up.
    if (before && !verdict.newGame && (after.score < before->score || after.putCount < before->putCount))
        verdict.failures.push_back("the score or the turn count went back from " + before->Describe() + " to "
            + after.Describe() + " without a new game");
    return verdict;
}

} // namespace TrialJudge
