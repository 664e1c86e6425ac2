// A process killed at any moment must leave a data folder from which the next
// start resumes one consistent turn: the board, the slots, the missions and
// the score that the turn saved together.
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "platform/base/Random.h"
#include "platform/storage/SqlitePrefs.h"
#include "record/DataManager.h"
#include "record/support/RecordTestSupport.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Everything a turn saves is a function of its number t, so the parent can
// tell from the resumed put count which board, slots, tokens and score must
// go with it.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t Key(int t, int a, int b) { return static_cast<std::uint64_t>(t) * 1000 + static_cast<std::uint64_t>(a * 10 + b); }
bool CellOn(int t, int x, int y) { return Mix(Key(t, x, y)) % 3 == 0; }
TILE_TYPE CellKind(int t, int x, int y) { return static_cast<TILE_TYPE>((t + x + y) % 11); }
bool TokenOn(int t, int x, int y) { return CellOn(t, x, y) && Mix(Key(t, x, y) + 500) % 4 == 0; }
bool SlotOn(int t, int s) { return Mix(Key(t, 9, s)) % 4 != 0; }
int SlotBlock(int t, int s) { return 1 + (t + s) % 5; }
long long ScoreOf(int t) { return static_cast<long long>(t) * 4294967311LL; } // above 32 bits from t = 1

void PlayTurn(DataManager& data, int t)
{
    data.AddPutCount(1);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            if (CellOn(t, x, y))
                data.AddMapTile(CellKind(t, x, y), x, y);
            else
                data.RemoveMapTile(x, y);
            data.RemoveMissionTile(x, y);
            if (TokenOn(t, x, y))
                data.AddMissionTile(static_cast<MISSION_TYPE>(t % 3), t, x, y);
        }
    }
    const auto& blocks = TableManager::Instance().block.blocks;
    for (int s = 0; s < 3; ++s) {
        data.AddWaitBlock(s, blocks[static_cast<std::size_t>(SlotBlock(t, s) - 1)].get());
        if (!SlotOn(t, s))
            data.RemoveWaitBlock(s);
    }
    data.SetScore(ScoreOf(t));
    data.SetCombo(t % 7);
    if (t % 10 == 0)
        data.ChangeMission();
    data.m_selected_mission.success_count = 0;
    data.AddMissionCount(t % 4);
    data.SaveTurn();
}

// `ready` hears one byte once the child plays, so that the kill lands among
// turns however slowly the child starts (a sanitizer build on a busy
// machine takes longer than the longest delay just to open the store).
[[noreturn]] void PlayUntilKilled(const std::string& path, int seed, int ready)
{
    Context::Reset();
    Context::Current().SetPrefs(std::make_unique<SqlitePrefs>(path));
    RecordTestSupport::LoadTestTables();
    Random::Seed(static_cast<std::uint64_t>(seed));
    DataManager& data = DataManager::Instance();
    data.Init();
    data.SetGameState(GAME_STATE::PLAY_GAME_FIRST);
    Prefs& prefs = Prefs::Store();
    const char playing = 1;
    if (write(ready, &playing, 1) != 1)
        _exit(1);
    for (int turns = 0; turns < 1'000'000; ++turns) {
        // Frames between turns change other record values, some of them
        // committed on their own.
        if (Random::Range(0, 3) == 0) {
            data.AddGold(Random::Range(-5, 600));
            data.SetBGMOnOff(Random::Range(0, 2) == 1);
            if (Random::Range(0, 2) == 0)
                prefs.EndFrame();
        }
        PlayTurn(data, data.m_put_count + 1);
        prefs.EndFrame();
    }
    _exit(0);
}

std::string IntegrityCheck(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &query, nullptr) == SQLITE_OK
            && sqlite3_step(query) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return result;
}

// What must be wrong for turn t to be inconsistent, or "".
std::string TurnProblem(const DataManager& data, int t)
{
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const GameTileData& tile = data.m_array_map_tile_data[x][y];
            const GameMissionTileData& token = data.m_array_mission_tile_data[x][y];
            const bool on = t > 0 && CellOn(t, x, y);
            if (tile.isEnable != on || (on && tile.type != CellKind(t, x, y)))
                return "board cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            const bool tokenOn = t > 0 && TokenOn(t, x, y);
            if (token.isEnable != tokenOn || (tokenOn && token.value != t))
                return "mission tile (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    for (int s = 0; s < 3; ++s) {
        const GameBlockData& slot = data.m_array_wait_block_data[s];
        if (t > 0 && (slot.isEnable != SlotOn(t, s) || slot.index != SlotBlock(t, s)))
            return "slot " + std::to_string(s);
    }
    if (data.m_score != ScoreOf(t))
        return "score " + std::to_string(data.m_score);
    if (data.m_combo != t % 7)
        return "combo";
    if (t > 0 && data.m_selected_mission.success_count != std::min(t % 4, data.m_selected_mission.mission.line))
        return "mission count";
    return "";
}

} // namespace

TEST(KilledProcess, ResumesTheBoardSlotsMissionsAndScoreOfOneTurn)
{
    char folderTemplate[] = "/tmp/bp-record-kill-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::filesystem::path folder = folderTemplate;
    const std::string path = (folder / "prefs.sqlite").string();
    std::mt19937 delays(20240601);
    std::uniform_int_distribution<int> delayMicros(1000, 40000);

    constexpr int trials = 60;
    int lastTurn = 0;
    int trialsThatAdvanced = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // The parent holds no connection to the database while a child runs.
        Context::Reset();
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            PlayUntilKilled(path, trial + 1, ready[1]);
        close(ready[1]);
        char playing = 0;
        const bool started = read(ready[0], &playing, 1) == 1;
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayMicros(delays)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the child ended before it played";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";

        ASSERT_EQ(IntegrityCheck(path), "ok");
        Context::Current().SetPrefs(std::make_unique<SqlitePrefs>(path));
        RecordTestSupport::LoadTestTables();
        Log::ClearLines();
        DataManager& data = DataManager::Instance();
        data.Init();
        ASSERT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
        ASSERT_EQ(RecordTestSupport::GameInProgressProblem(data), "");
        const int turn = data.m_put_count;
        ASSERT_GE(turn, lastTurn) << "a committed turn was lost";
        ASSERT_EQ(TurnProblem(data, turn), "") << "after turn " << turn;
        trialsThatAdvanced += turn > lastTurn ? 1 : 0;
        lastTurn = turn;
    }
    Context::Reset();
    std::filesystem::remove_all(folder);
    // Kills that all land before the first turn would prove nothing.
    EXPECT_GE(trialsThatAdvanced, trials / 2);
    RecordProperty("turns", lastTurn);
    RecordProperty("trials_that_advanced", trialsThatAdvanced);
    std::printf("%d kills, %d of them after new turns, %d turns in all\n", trials, trialsThatAdvanced, lastTurn);
}
