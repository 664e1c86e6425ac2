// A process killed right after a turn, with no pause or quit notice, comes
// back with that turn's board, waiting blocks, missions and score.

#include "board/GameBlock.h"
#include "game/GameManager.h"
#include "layouts/FeedbackLayout.h"
#include "layouts/MainScene.h"
#include "missions/GameMissionTileManager.h"
#include "missions/MissionManager.h"
#include "platform/base/Context.h"
#include "platform/base/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/headless/TestDriver.h"
#include "platform/storage/SqlitePrefs.h"
#include "record/DataManager.h"
#include "rules/Bot.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a turn leaves behind, in one line of text the parent can compare.
std::string Snapshot(GameManager& game)
{
    const DataManager& data = DataManager::Instance();
    std::ostringstream out;
    for (int y = 7; y >= 0; --y)
        for (int x = 0; x < 8; ++x)
            out << (game.vexoManager.mapManager.IsTile(x, y) ? '#' : '.');
    out << " slots";
    for (int s = 0; s < 3; ++s) {
        const TableBlock* block = game.vexoManager.blockManager.GetBlockByNumber(s);
        out << ' ' << (block ? block->index : 0);
    }
    out << " tokens";
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (game.missionManager->missionTileManager->GetMissionTile(x, y))
                out << " (" << x << ',' << y << ')';
    out << " score " << data.m_score << " combo " << data.m_combo << " puts " << data.m_put_count << " mission "
        << data.m_selected_mission.mission.index << ':' << data.m_selected_mission.success_count;
    return out.str();
}

// A new process as far as the game is concerned: the data folder's store,
// the shipped tables and the record.
void StartProcess(const std::string& store)
{
    Context::Reset();
    Context::Current().SetPrefs(std::make_unique<SqlitePrefs>(store));
    Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
    DataNode::Init(TableManager::Instance());
    TableLoader::LoadLocalData();
    DataManager::Instance().Init();
}

std::unique_ptr<TestDriver> StartMainScene()
{
    auto driver = std::make_unique<TestDriver>();
    RegisterMainScene(driver->GetEngine());
    driver->GetEngine().LoadScene("Main");
    driver->Step(2);
    driver->AdvanceSeconds(1.1f);
    return driver;
}

// Plays `turns` placements chosen by the bot, then writes the snapshot to
// the pipe and dies at once, as a process killed by the system would.
[[noreturn]] void PlayAndDie(const std::string& store, int turns, int pipeOut)
{
    StartProcess(store);
    auto driver = StartMainScene();
    GameManager& game = *GameManager::Instance();
    const Bot bot;
    for (int turn = 0; turn < turns; ++turn) {
        const auto move = bot.ChooseMove(game.vexoManager);
        if (!move)
            break;
        const Vector2 slot { FeedbackLayout::kSlotX[move->slot], FeedbackLayout::kSlotY };
        const Vector2 finger { FeedbackLayout::kBoardOrigin.x + 78.0f * static_cast<float>(move->x),
            FeedbackLayout::kBoardOrigin.y + 78.0f * static_cast<float>(move->y) - GameBlock::kLiftAboveFinger };
        driver->Drag(slot, finger, 4);
        // A turn that removes lines ends a tenth of a second later.
        while (game.PendingTurns() > 0)
            driver->Step();
    }
    const std::string snapshot = Snapshot(game);
    (void)!write(pipeOut, snapshot.data(), snapshot.size());
    close(pipeOut);
    raise(SIGKILL);
    _exit(3);
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

} // namespace

TEST(KilledAfterATurn, TheNextStartResumesThatTurnsBoardBlocksMissionsAndScore)
{
    char folderTemplate[] = "/tmp/bp-game-kill-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::filesystem::path folder = folderTemplate;
    const std::string store = (folder / "prefs.sqlite").string();

    std::string previous;
    for (int turns : { 3, 7, 12 }) {
        SCOPED_TRACE(std::to_string(turns) + " turns");
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        Context::Reset();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipes[0]);
            PlayAndDie(store, turns, pipes[1]);
        }
        close(pipes[1]);
        const std::string expected = ReadAll(pipes[0]);
        close(pipes[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game process was not killed";
        ASSERT_FALSE(expected.empty());
        EXPECT_NE(expected, previous) << "the turns changed nothing";

        StartProcess(store);
        ASSERT_EQ(DataManager::Instance().m_game_state, GAME_STATE::PLAY_GAME_FIRST);
        auto driver = StartMainScene();
        EXPECT_EQ(DataManager::Instance().m_game_state, GAME_STATE::PLAY_GAME_FIRST);
        EXPECT_EQ(Snapshot(*GameManager::Instance()), expected);
        previous = expected;
        // The next round plays on from here, in a process of its own.
        driver.reset();
        Context::Reset();
    }
    std::filesystem::remove_all(folder);
}
