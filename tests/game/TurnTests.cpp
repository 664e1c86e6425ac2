// One turn, played through the main scene: a block dragged from its slot and
// let go over the board.

#include "game/MainSceneFixture.h"

#include "platform/base/Prefs.h"
#include "platform/base/Random.h"
#include "tables/TileSetData.h"

namespace {

class Turn : public MainSceneFixture {};

const std::vector<std::string> kEmpty(8, "........");

} // namespace

TEST_F(Turn, ADropThatDoesNotFitReturnsHomeAndChangesNothing)
{
    SaveBoard({ "........", "........", "........", "....0...", "........", "........", "........", "........" });
    SaveSlots(17, 1, 2);
    StartScene();
    const auto board = Data().m_array_map_tile_data;
    const auto slots = Data().m_array_wait_block_data;
    const long long score = Data().m_score;
    const int puts = Data().m_put_count;
    const auto grid = Grid();

    // The square's cells would cover the tile at (4, 4).
    Drop(0, 4, 4);
    driver->AdvanceSeconds(0.5f);

    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Data().m_array_map_tile_data, board);
    EXPECT_EQ(Data().m_array_wait_block_data, slots);
    EXPECT_EQ(Data().m_score, score);
    EXPECT_EQ(Data().m_put_count, puts);
    EXPECT_EQ(Game().PendingTurns(), 0);
    EXPECT_EQ(Played("block_put") + Played("line_remove_0") + Played("line_remove_1"), 0);
    GameBlock* block = Blocks().GetBlock(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetNode()->Parent(), Blocks().m_trans_slots[0]);
    EXPECT_EQ(block->GetNode()->localPosition, Vector3 {});
    EXPECT_EQ(block->GetNode()->localScale, Vector3::One());
}

TEST_F(Turn, ABlockLetGoOverAnInvalidCellHomesInATenthAndWobblesFiveUnits)
{
    SaveBoard(kEmpty);
    SaveSlots(17, 1, 2);
    StartScene();
    // Off the board to the left: no anchor there fits.
    driver->Drag(SlotWorld(0), { -340.0f, -150.0f }, 4);
    GameBlock* block = Blocks().GetBlock(0);
    ASSERT_TRUE(block->IsReturning());
    std::vector<float> heights;
    for (int frame = 0; frame < 20 && block->IsReturning(); ++frame) {
        driver->Step();
        heights.push_back(block->GetNode()->localPosition.y);
    }
    EXPECT_FALSE(block->IsReturning());
    EXPECT_EQ(block->GetNode()->localPosition, Vector3 {});
    // At 60 frames a second: home after six frames, then twelve frames
    // alternating 5 units up and down.
    const auto wobbleStart = std::find_if(heights.begin(), heights.end(), [](float h) { return h == 5.0f; });
    ASSERT_NE(wobbleStart, heights.end());
    int alternations = 0;
    for (auto it = wobbleStart; it + 1 != heights.end() && std::abs(*it) == 5.0f; ++it)
        alternations += (*(it + 1) == -*it) ? 1 : 0;
    EXPECT_GE(alternations, 10);
    EXPECT_LE(std::distance(heights.begin(), wobbleStart), 6);
}

TEST_F(Turn, ADropThatRemovesNoLineRunsTheWholeTurnAtOnce)
{
    SaveBoard(kEmpty);
    SaveSlots(17, 1, 2);
    Data().SetCombo(3);
    StartScene();
    Data().m_score_multiple = 3;
    const long long score = Data().m_score;

    Drop(0, 3, 3);

    // Within the release frame: placed, scored, the slot refilled.
    EXPECT_EQ(Data().m_score, score + 4);
    EXPECT_EQ(Data().m_put_count, 1);
    EXPECT_EQ(Data().m_combo, 0);
    EXPECT_EQ(Data().m_score_multiple, 3) << "a placement without a line leaves the multiplier for later";
    EXPECT_EQ(Played("block_put"), 1);
    EXPECT_EQ(ShownScore(), "no line");
    EXPECT_TRUE(Data().m_array_wait_block_data[0].isEnable);
    ASSERT_NE(Blocks().GetBlock(0), nullptr);
    EXPECT_EQ(Grid()[4], "..##....");
    EXPECT_EQ(Grid()[5], "..##....");
    EXPECT_EQ(ShownBoard(), Grid());
    EXPECT_EQ(SavedBoard(), Grid());
}

namespace {

// Row 5 lacks (3, 5) and column 4 lacks (4, 4); block 39 fills both, so the
// two lines cross at (4, 5), a tile that was there before, with a x2 token.
// The tiles are of kind 2 (THREE).
const std::vector<std::string> kCrossing = {
    "....2...", "....2...", "222.2222", "........", "....2...", "....2...", "....2...", "0...2...",
};
constexpr int kDiagonalPair = 39;

const Sprite* SpriteOf(TILE_TYPE kind) { return TableManager::Instance().tileSet.GetSprite(kind); }

} // namespace

TEST_F(Turn, ADropThatRemovesLinesScoresATenthOfASecondLaterWithTheirOwnColours)
{
    SaveBoard(kCrossing);
    SaveToken(4, 5, MISSION_TYPE::MULTIPLE, 2);
    SaveSlots(kDiagonalPair, 35, 35);
    StartScene();
    const long long before = Data().m_score;
    const TILE_TYPE blockKind = Blocks().GetBlockTileType(0);
    ASSERT_NE(blockKind, TILE_TYPE::THREE);

    driver->PointerDown(SlotWorld(0));
    driver->PointerMove(FingerFor(4, 5));
    // While held there, the tiles of both lines take the block's colour.
    GameTile* rowTile = Map().GetTile(0, 5);
    GameTile* columnTile = Map().GetTile(4, 0);
    ASSERT_TRUE(rowTile && columnTile);
    EXPECT_EQ(rowTile->img_tile->sprite, SpriteOf(blockKind));
    EXPECT_EQ(columnTile->img_tile->sprite, SpriteOf(blockKind));
    EXPECT_EQ(rowTile->GetTileType(), TILE_TYPE::THREE);

    driver->PointerUp(FingerFor(4, 5));
    driver->Step(3);
    EXPECT_EQ(Data().m_score, before) << "the score waits for the lines to go";
    EXPECT_EQ(Game().PendingTurns(), 1);
    EXPECT_FALSE(Data().m_array_wait_block_data[0].isEnable) << "the slot is refilled after the scoring";

    driver->AdvanceSeconds(0.1f);
    EXPECT_EQ(Game().PendingTurns(), 0);
    // Two lines of a 2-cell block, doubled once by the token on the crossing.
    EXPECT_EQ(Data().m_score - before, (10 * (2 + 10)) * 2);
    EXPECT_EQ(Data().m_score_multiple, 1);
    EXPECT_FALSE(Data().m_array_mission_tile_data[4][5].isEnable);
    EXPECT_TRUE(Data().m_array_wait_block_data[0].isEnable);
    EXPECT_EQ(Played("line_remove_0") + Played("line_remove_1") + Played("line_remove_2") + Played("line_remove_3"), 1);

    // 8 + 8 cells with the crossing once: 15 tiles float away, each with
    // its own sprite.
    Node* removes = Map().m_trans_removes;
    int floating = 0;
    for (std::size_t i = 0; i < removes->ChildCount(); ++i) {
        GameTile* tile = removes->GetChild(i)->GetComponent<GameTile>();
        ASSERT_NE(tile, nullptr);
        ++floating;
        EXPECT_EQ(tile->img_tile->sprite, SpriteOf(tile->GetTileType()));
    }
    EXPECT_EQ(floating, 15);
    const std::vector<std::string> left = {
        "........", "........", "........", "........", "........", "........", "........", "0.......",
    };
    std::vector<std::string> expected = left;
    expected[7] = "#.......";
    EXPECT_EQ(Grid(), expected);
    EXPECT_EQ(ShownBoard(), expected);
    EXPECT_EQ(SavedBoard(), expected);

    // Half a second later every floating tile is back in the pool.
    driver->AdvanceSeconds(0.6f);
    EXPECT_EQ(removes->ChildCount(), 0u);
}

TEST_F(Turn, APauseWhileLinesWaitToGoKeepsTheStoredBoardOfThePreviousTurn)
{
    SaveBoard(kCrossing);
    SaveSlots(kDiagonalPair, 35, 35);
    StartScene();
    const std::string storedBefore = Prefs::Store().GetString(DataManager::KEY_MAP_TILE_DATA);
    ASSERT_FALSE(storedBefore.empty());

    driver->PointerDown(SlotWorld(0));
    driver->PointerMove(FingerFor(4, 5));
    driver->PointerUp(FingerFor(4, 5));
    ASSERT_EQ(Game().PendingTurns(), 1);
    driver->Pause(true); // the phone goes to the background inside the 0.1 s
    EXPECT_EQ(Prefs::Store().GetString(DataManager::KEY_MAP_TILE_DATA), storedBefore)
        << "a board with full lines and no points yet must not be stored";

    driver->Pause(false);
    driver->AdvanceSeconds(0.2f);
    EXPECT_EQ(Game().PendingTurns(), 0);
    EXPECT_NE(Prefs::Store().GetString(DataManager::KEY_MAP_TILE_DATA), storedBefore)
        << "the turn stores itself when its lines are gone";
    for (const std::string& row : SavedBoard())
        EXPECT_NE(row, "########");
}

TEST_F(Turn, ADragThatMovesToACellWhereNothingCompletesRestoresThePreview)
{
    SaveBoard(kCrossing);
    SaveSlots(kDiagonalPair, 35, 35);
    StartScene();
    const TILE_TYPE blockKind = Blocks().GetBlockTileType(0);
    driver->PointerDown(SlotWorld(0));
    driver->PointerMove(FingerFor(4, 5));
    ASSERT_EQ(Map().GetTile(0, 5)->img_tile->sprite, SpriteOf(blockKind));
    // (2, 2) fits but completes nothing.
    driver->PointerMove(FingerFor(2, 2));
    EXPECT_EQ(Map().GetTile(0, 5)->img_tile->sprite, SpriteOf(TILE_TYPE::THREE));
    EXPECT_EQ(Map().GetTile(4, 0)->img_tile->sprite, SpriteOf(TILE_TYPE::THREE));
    // The ghost stands on the anchor cell.
    GameBlock* block = Blocks().GetBlock(0);
    EXPECT_TRUE(block->m_trans_shadow->ActiveSelf());
    EXPECT_EQ(block->m_trans_shadow->localPosition, Vector3(2 * 78.0f, 2 * 78.0f, 0.0f));
    driver->PointerUp(FingerFor(2, 2));
}

// Lifting a waiting block plays a soft touch, quieter than the placement
// that follows, and nothing while the effects are switched off.
TEST_F(Turn, LiftingABlockPlaysASoftTouchUnderThePlacementAndFollowsTheEffectsSwitch)
{
    for (bool effects : { true, false }) {
        SCOPED_TRACE(effects);
        SaveBoard({ "........", "........", "........", "........", "........", "........", "........", "........" });
        SaveSlots(1, 1, 1);
        Data().SetEFMOnOff(effects);
        StartScene();
        Drop(0, 3, 3);
        driver->AdvanceSeconds(0.3f);
        EXPECT_EQ(Played("block_pick"), effects ? 1 : 0);
        EXPECT_EQ(Played("block_put"), effects ? 1 : 0);
        float pick = 0.0f, put = 0.0f;
        for (const auto& s : driver->Sounds()) {
            if (s.clip.ends_with("block_pick"))
                pick = s.volume;
            if (s.clip.ends_with("block_put"))
                put = s.volume;
        }
        if (effects) {
            EXPECT_LT(pick, put);
        }
    }
}
