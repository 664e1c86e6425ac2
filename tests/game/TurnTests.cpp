// One turn, played through the main scene: a block dragged from its slot and
// let go over the board.

#include "game/MainSceneFixture.h"

#include "platform/Random.h"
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
