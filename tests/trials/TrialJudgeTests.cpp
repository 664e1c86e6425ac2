/*
 * Tries out the crash trial's verdicts without starting or killing a process. Hand-made stores and
 * run events go through TrialJudge::Judge, and hand-made games through
 * StoredGameReader::CheckConsistency; both report by adding messages to a list, so an empty list
 * means a pass. The consistency tests need the game's tables, which their fixture loads, while the
 * judge tests load nothing. The last test plays the game on the headless engine and feeds its
 * logged lines to RunLog::Parse, the source of the events that the judge cases write by hand.
 */
#include "TrialScenario.h"

#include "crash/StoredGame.h"
#include "crash/TrialJudge.h"
#include "game/GameManager.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// State and slots are the same in every store built here, so only turn, score, board and the run's
// events can decide a case.
StoredGame InPlay(int turn, long long score, std::uint64_t board)
{
    StoredGame game;
    game.state = GAME_STATE::PLAY_GAME_FIRST;
    game.putCount = turn;
    game.score = score;
    game.board = board;
    game.slots = { 1, 1, 1 };
    return game;
}

RunEvent Event(RunEvent::Kind kind, int turn = 0, long long score = 0, std::uint64_t board = 0)
{
    RunEvent e;
    e.kind = kind;
    e.turn = turn;
    e.score = score;
    e.board = board;
    return e;
}

using K = RunEvent::Kind;

// One kill as the judge sees it: the store found after the previous kill, what the run then
// reported, and the store found now. An empty `before` stands for a first trial, which has no
// earlier store to compare with.
struct JudgeCase {
    const char* name;
    std::optional<StoredGame> before;
    std::vector<RunEvent> run;
    StoredGame after;
    bool passes;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failing case would be printed as raw bytes.
void PrintTo(const JudgeCase& c, std::ostream* out) { *out << c.name; }

class CrashTrialJudge : public testing::TestWithParam<JudgeCase> {};

} // namespace

namespace {

// The kill can land between a turn's save and its log line, so the store may be ahead of the last
// TurnDone but not behind it. After turn 5 (score 52, board 0x7), a store at turn 6 with 60 and
// 0x1f passes, one still at turn 4 fails, and one at turn 6 with 52 and 0x7 fails because only the
// count moved. NewGame lifts the rule that the score may not fall (900 to 5 passes), and Continued
// lets the board differ at the same turn and score.
const JudgeCase kJudgeCases[] = {

        JudgeCase { "ResumedAsStoredAndPlayedOn", InPlay(4, 40, 0x3),
            { Event(K::PlayingFrom, 4, 40, 0x3), Event(K::TurnDone, 5, 52, 0x7) }, InPlay(5, 52, 0x7), true },
        JudgeCase { "ResumedOnAnotherBoard", InPlay(4, 40, 0x3), { Event(K::PlayingFrom, 4, 40, 0x0) }, InPlay(4, 40, 0x3),
            false },
        JudgeCase { "ResumedWithAnotherScore", InPlay(4, 40, 0x3), { Event(K::PlayingFrom, 4, 39, 0x3) }, InPlay(4, 40, 0x3),
            false },
        JudgeCase { "ATurnInFlightMayBeSavedOrNot", InPlay(4, 40, 0x3), { Event(K::TurnDone, 5, 52, 0x7) },
            InPlay(6, 60, 0x1f), true },
        JudgeCase { "ATurnReportedDoneIsMissing", InPlay(4, 40, 0x3), { Event(K::TurnDone, 5, 52, 0x7) }, InPlay(4, 40, 0x3),
            false },
        JudgeCase { "TheLastTurnsBoardDiffersFromTheStore", std::nullopt, { Event(K::TurnDone, 5, 52, 0x7) },
            InPlay(5, 52, 0xf), false },
        JudgeCase { "AContinueClearedTheBoardSinceTheLastTurn", std::nullopt,
            { Event(K::TurnDone, 5, 52, 0x7), Event(K::Continued) }, InPlay(5, 52, 0x0), true },
        JudgeCase { "TheScoreWentBackWithoutANewGame", InPlay(4, 40, 0x3), {}, InPlay(4, 30, 0x3), false },
        JudgeCase { "ANewGameStartsTheScoreAgain", InPlay(40, 900, 0x3), { Event(K::NewGame), Event(K::TurnDone, 1, 5, 0x1) },
            InPlay(1, 5, 0x1), true },
        JudgeCase { "ATurnBeforeTheNewGameIsNotExpectedBack", std::nullopt,
            { Event(K::TurnDone, 41, 950, 0x3), Event(K::NewGame) }, InPlay(0, 0, 0x0), true },
        // Half a turn: the count of the next turn beside the board of the last.
        JudgeCase { "TheCountRanAheadOfTheLastTurnsBoard", InPlay(4, 40, 0x3), { Event(K::TurnDone, 5, 52, 0x7) },
            InPlay(6, 52, 0x7), false },
        JudgeCase { "TheCountRanAheadOfTheResumedBoard", InPlay(4, 40, 0x3), { Event(K::PlayingFrom, 4, 40, 0x3) },
            InPlay(5, 40, 0x3), false },
        JudgeCase { "TheCountRanAheadOfTheStoreTheRunFound", InPlay(4, 40, 0x3), {}, InPlay(5, 40, 0x3), false },
        // A whole turn saved a moment before its line in the log.
        JudgeCase { "ATurnSavedButNotYetReported", InPlay(4, 40, 0x3), { Event(K::PlayingFrom, 4, 40, 0x3) },
            InPlay(5, 46, 0x7), true },
};

} // namespace

TEST_P(CrashTrialJudge, PassesAStoreOnlyWhenItKeepsWhatTheKilledRunReported)
{
    const JudgeCase& c = GetParam();
    const TrialVerdict verdict = TrialJudge::Judge(c.before, c.run, c.after);
    // The guard matters because front() on an empty list is undefined.
    EXPECT_EQ(verdict.failures.empty(), c.passes) << (verdict.failures.empty() ? "" : verdict.failures.front());
}

// Each name becomes part of a test name, so it must be unique in its table and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CrashTrialJudge, testing::ValuesIn(kJudgeCases),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct ConsistencyCase {
    const char* name;
    GAME_STATE state;
    std::uint64_t board;
    std::array<int, 3> slots;
    bool consistent;
};

void PrintTo(const ConsistencyCase& c, std::ostream* out) { *out << c.name; }

class StoredGameConsistency : public testing::TestWithParam<ConsistencyCase> {
protected:
    // CheckConsistency takes the board's size and the block shapes from TableManager, so the
    // tables must be in place before a case runs. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        DataNode::Init(TableManager::Instance());
        ASSERT_TRUE(TableLoader::LoadLocalData());
    }
};

// Column 0 is the low byte; row 0 is bit 0 of every column byte.
constexpr std::uint64_t kFullColumn0 = 0xff;
// Cell (x, y) is bit x * 8 + y, so row 0 takes bits 0, 8, 16 and so on up to 56.
constexpr std::uint64_t kFullRow0 = 0x0101010101010101ull;
// Column 0 is 0x55 (rows 0, 2, 4, 6) and column 1 is 0xaa (rows 1, 3, 5, 7). No line is full, yet
// no two empty cells share a side, so the square fits nowhere while the line checks stay quiet.
constexpr std::uint64_t kCheckerboard = 0xaa55aa55aa55aa55ull;
// Block 35 is the 3 x 3 square, block 1 a single cell.
constexpr int kSquare = 35;

} // namespace

namespace {

// The two checkerboard cases differ only in state, which shows that the fit rule ends with play.
// The full row is refused even at RESULT, since the line rule holds in every state.
const ConsistencyCase kConsistencyCases[] = {
ConsistencyCase { "APlayableBoard", GAME_STATE::PLAY_GAME_FIRST, 0x3, { 1, 2, kSquare }, true },
        ConsistencyCase { "AFullColumn", GAME_STATE::PLAY_GAME_FIRST, kFullColumn0, { 1, 1, 1 }, false },
        ConsistencyCase { "AFullRowAtTheResult", GAME_STATE::RESULT, kFullRow0, { 0, 0, 0 }, false },
        ConsistencyCase { "AnEmptySlotInPlay", GAME_STATE::PLAY_GAME_SECOND, 0x3, { 1, 0, 1 }, false },
        ConsistencyCase { "NothingFitsInPlay", GAME_STATE::PLAY_GAME_FIRST, kCheckerboard, { kSquare, kSquare, kSquare },
            false },
        ConsistencyCase { "NothingFitsOnceTheGameHasEnded", GAME_STATE::END_GAME_FIRST, kCheckerboard,
            { kSquare, kSquare, kSquare }, true },
        ConsistencyCase { "EmptySlotsDuringTheGuidedGame", GAME_STATE::TUTORIAL, 0x0, { 0, 0, 0 }, true },
};

} // namespace

TEST_P(StoredGameConsistency, FindsWhatNoSaveCanLeaveBehind)
{
    const ConsistencyCase& c = GetParam();
    StoredGame game;
    game.state = c.state;
    game.board = c.board;
    game.slots = c.slots;
    StoredGameReader::CheckConsistency(game);
    EXPECT_EQ(game.problems.empty(), c.consistent) << (game.problems.empty() ? "" : game.problems.front());
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredGameConsistency, testing::ValuesIn(kConsistencyCases),
    [](const auto& info) { return std::string(info.param.name); });

// The run log is read from the lines the automatic player itself writes.
TEST_F(TrialScenario, TheRunLogReadsTheAutoPlayersOwnLines)
{
    Launch("US");
    // The limit is 60 seconds of game frames, not of wall clock time.
    ASSERT_TRUE(PlayUntil([&] { return Figures().placements >= 3 + 4; }, 60.0));
    // A placement can be counted while its turn is still pending. The comparisons at the end set
    // the last logged turn beside the live record and map, so play goes on until no turn is open.
    ASSERT_TRUE(PlayUntil([&] {
        GameManager* game = driver.GetEngine().FindObjectOfType<GameManager>();
        return game && game->PendingTurns() == 0;
    }, 5.0));
    // Frame advances the player before it steps the engine, so a turn that ended in the last step
    // can be noticed by the player only in one more frame.
    Frame();
    std::string text;
    for (const Log::Line& line : Log::Lines())
        text += "[I] " + line.text + "\n";
    const std::vector<RunEvent> events = RunLog::Parse(text);

    // An ASSERT, because the lines below index the first three events.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0].kind, RunEvent::Kind::NewGame); // the title on a first launch
    EXPECT_EQ(events[1].kind, RunEvent::Kind::NewGame); // the guided game
    const RunEvent& from = events[2];
    EXPECT_EQ(from.kind, RunEvent::Kind::PlayingFrom);
    EXPECT_EQ(from.turn, 0);
    EXPECT_EQ(from.score, 21);
    int turn = 0;
    for (std::size_t i = 3; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, RunEvent::Kind::TurnDone);
        // The count starts at 1 and rises by one per event, so a skipped or doubled turn fails
        // here; a missing last turn shows in the comparison with m_put_count below.
        EXPECT_EQ(events[i].turn, ++turn);
    }
    EXPECT_EQ(turn, Record().m_put_count);
    EXPECT_EQ(events.back().score, Record().m_score);
    EXPECT_EQ(events.back().board, driver.GetEngine().FindObjectOfType<GameManager>()->vexoManager.mapManager.Occupancy());
}
