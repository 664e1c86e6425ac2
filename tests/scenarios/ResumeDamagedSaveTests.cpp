// A saved game whose stored state this game does not know, and whose third
// slot names a block the catalogue lacks, is still resumed from the title:
// the board, the score and the two sound blocks come back; only the bad slot
// is dealt a new block.
#include "StartupScenario.h"

#include "platform/base/Prefs.h"
#include "record/SavedGameCodec.h"
#include "screens/DailyBonusDay.h"

#include <gtest/gtest.h>

namespace {

class ResumeDamagedSave : public StartupScenario {};

} // namespace

TEST_F(ResumeDamagedSave, AnUnknownStateResumesTheBoardAndOnlyTheBadSlotIsRefilled)
{
    DataManager::MapTileArray board {};
    for (int x = 0; x < 5; ++x)
        board[x][0] = GameTileData { true, x, 0, TILE_TYPE::THREE };
    board[7][7] = GameTileData { true, 7, 7, TILE_TYPE::ONE };
    Prefs& prefs = Prefs::Store();
    prefs.SetString(DataManager::KEY_MAP_TILE_DATA, SavedGameCodec::EncodeMapTiles(board));
    prefs.SetString(DataManager::KEY_BLOCK_DATA,
        R"([{"isEnable":true,"index":2},{"isEnable":true,"index":3},{"isEnable":true,"index":9999}])");
    prefs.SetString(DataManager::KEY_SCORE_CURRENT, "1234");
    prefs.SetString(DataManager::KEY_SCORE_BEST, "5000");
    prefs.SetInt(DataManager::KEY_GET_GAME_STATE, 99);
    prefs.SetInt(DataManager::KEY_GET_DAILY_TIME, DailyBonusDay::Today());

    LaunchToTitle();
    EXPECT_EQ(Record().m_game_state, GAME_STATE::PLAY_GAME_FIRST);
    PressPlay();

    GameManager& game = *GameManager::Instance();
    EXPECT_EQ(Record().m_game_state, GAME_STATE::PLAY_GAME_FIRST);
    EXPECT_EQ(Record().m_score, 1234);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(game.vexoManager.mapManager.IsTile(x, y), board[x][y].isEnable) << x << ", " << y;
    const TableBlock* first = game.vexoManager.blockManager.GetBlockByNumber(0);
    const TableBlock* second = game.vexoManager.blockManager.GetBlockByNumber(1);
    const TableBlock* third = game.vexoManager.blockManager.GetBlockByNumber(2);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->index, 2);
    EXPECT_EQ(second->index, 3);
    EXPECT_EQ(Record().m_array_wait_block_data[2], (GameBlockData { true, third->index }));
}
