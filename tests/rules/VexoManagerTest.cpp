/*
 * Checks the turn logic that joins the grid, the three waiting slots and the callbacks. A turn
 * runs in a fixed order: load or draw a block, put it, search and clear its lines, then remove it
 * from its slot and refill. Line searches fill one list owned by the manager, so a result lasts
 * only until the next search. Expected lists are built with small helpers and compared entry by
 * entry, including the unused ones.
 */
#include "RulesFixture.h"

#include "platform/base/Random.h"
#include "record/DataManager.h"
#include "tables/TableManager.h"

namespace {

const RemoveLineData EMPTY;

RemoveLineData Column(int x) { return { LINE_DIRECTION::VERTICAL, x, true }; }
RemoveLineData Row(int y) { return { LINE_DIRECTION::HORIZONTAL, y, true }; }

// Fills the list from the front and leaves the rest as empty entries. A comparison with it
// therefore checks the order of the lines and also that nothing follows them.
RemoveLineList List(std::initializer_list<RemoveLineData> filled)
{
    RemoveLineList list {};
    std::size_t i = 0;
    for (const RemoveLineData& line : filled)
        list[i++] = line;
    return list;
}

} // namespace

class VexoManagerTest : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        vexo.Init(TableManager::Instance(), DataManager::Instance(), Random::Rules());
    }

    // Puts catalogue block `id` into `slot`, places it and runs the real
    // turn's line search.
    const RemoveLineList& Place(int slot, int id, int x, int y)
    {
        vexo.blockManager.LoadSavedBlock(slot, id);
        // Asked before the put, so a test with a wrong position fails here and not later with a
        // puzzling line list.
        EXPECT_TRUE(vexo.IsEnablePutBlock(slot, x, y));
        vexo.PutBlock(slot, x, y);
        // Handed on by reference, not copied; a second Place or a preview in the same test may
        // change what the first result shows.
        return vexo.GetRemoveLine(Catalogue(id)->tile, x, y);
    }

    VexoManager vexo;
};

TEST_F(VexoManagerTest, AnEmptyLineEntryIsAVerticalLineMinusOne)
{
    EXPECT_EQ(RemoveLineData(false), RemoveLineData(LINE_DIRECTION::VERTICAL, -1, false));
    EXPECT_EQ(EMPTY, RemoveLineData(false));
    // A fresh manager starts with a list of empty entries, so a result without lines can be
    // compared with a plain `{}`.
    EXPECT_EQ(vexo.m_array_removeLine, RemoveLineList {});
}

TEST_F(VexoManagerTest, ASingleCellCompletingARowAndAColumnListsTheColumnFirstAndClearsBoth)
{
    Fill(vexo.mapManager,
        { "......#.", "......#.", "......#.", "######.#", "......#.", "......#.", "......#.", "......#." });
    const RemoveLineList& lines = Place(0, 1, 6, 4);
    // Columns come before rows. The two lines share (6, 4), so they hold 8 + 8 - 1 = 15 cells, and
    // the shared cell must not stop the second line from being found.
    EXPECT_EQ(lines, List({ Column(6), Row(4) }));
    EXPECT_EQ(CountRemoveLines(lines), 2);
    EXPECT_TRUE(vexo.IsClear()) << "all 15 cells of the crossing lines go";
}

TEST_F(VexoManagerTest, ASquareFillingThreeColumnsAndThreeRowsListsAllSix)
{
    // Rows 2, 3, 4 and columns 3, 4, 5 are full except the 3 x 3 hole
    // centred on (4, 3); one extra tile at (0, 7) stays.
    MapManager& map = vexo.mapManager;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const bool inHole = x >= 3 && x <= 5 && y >= 2 && y <= 4;
            // The six lines cover 24 + 24 - 9 = 39 cells. The nine where they cross are the hole,
            // so 30 tiles are set here and the square supplies the rest.
            const bool inLines = (x >= 3 && x <= 5) || (y >= 2 && y <= 4);
            if (inLines && !inHole)
                map.TileAddMap(x, y);
        }
    map.TileAddMap(0, 7);
    const RemoveLineList& lines = Place(2, 2, 4, 3);
    EXPECT_EQ(lines, List({ Column(3), Column(4), Column(5), Row(2), Row(3), Row(4) }));
    // Only the tile outside all six lines is left, so clearing reached each line and went no
    // further.
    EXPECT_EQ(map.GetLocatedTiles(), (std::vector<TableTile> { { 0, 7 } }));
}

TEST_F(VexoManagerTest, APlacementCompletingNothingListsNothingAndRemovesNothing)
{
    Fill(vexo.mapManager, { "#######.", "........", "........", "........", "........", "........", "........", "........" });
    const RemoveLineList& lines = Place(0, 3, 3, 0);
    EXPECT_EQ(lines, RemoveLineList {});
    // The seven tiles in row 7 and the five of the bar, which covers columns 1 to 5 of row 0.
    EXPECT_EQ(vexo.mapManager.GetLocatedTiles().size(), 12u);
}

TEST_F(VexoManagerTest, OnlyLinesThroughTheShapesBoxAreReported)
{
    // Row 0 is full already (it cannot be in play, but it shows the search
    // looks only at the lines the block spans).
    Fill(vexo.mapManager, { "........", "........", "........", "........", "........", "........", "#######.", "########" });
    const RemoveLineList& lines = Place(0, 1, 7, 1);
    // The cell at (7, 1) spans column 7 and row 1 only. Row 0 is full but lies outside that box,
    // so it is neither listed nor cleared.
    EXPECT_EQ(lines, List({ Row(1) }));
}

TEST_F(VexoManagerTest, ThePreviewListsTheSameLinesAndLeavesTheGridAsItWas)
{
    Fill(vexo.mapManager,
        { "......#.", "......#.", "......#.", "######.#", "......#.", "......#.", "......#.", "......#." });
    vexo.blockManager.LoadSavedBlock(1, 1);
    const std::string before = Picture(vexo.mapManager);

    // Taken as a copy on purpose: the preview at (0, 0) below reuses the shared list and would
    // replace these lines before the last comparison.
    const RemoveLineList preview = vexo.GetEnableRemoveLine(1, 6, 4);
    EXPECT_EQ(preview, List({ Column(6), Row(4) }));
    EXPECT_EQ(Picture(vexo.mapManager), before);
    EXPECT_EQ(&vexo.GetEnableRemoveLine(1, 0, 0), &vexo.m_array_removeLine) << "one shared list";

    vexo.PutBlock(1, 6, 4);
    // The preview undid its trial placement, so the block can still be put at the same spot. This
    // call clears the lines, which the preview did not.
    EXPECT_EQ(vexo.GetRemoveLine(Catalogue(1)->tile, 6, 4), preview);
}

TEST_F(VexoManagerTest, APreviewWhereTheBlockDoesNotFitListsNothingAndKeepsEveryTile)
{
    vexo.mapManager.TileAddMap(4, 4);
    vexo.blockManager.LoadSavedBlock(0, 2);
    const std::string before = Picture(vexo.mapManager);
    // The square's centre would land on the tile at (4, 4). A preview that went ahead and then
    // took its nine cells back would erase that tile, so it has to stop before changing the grid.
    EXPECT_EQ(vexo.GetEnableRemoveLine(0, 4, 4), RemoveLineList {});
    EXPECT_EQ(vexo.GetEnableRemoveLine(2, 4, 4), RemoveLineList {}) << "an empty slot";
    EXPECT_EQ(Picture(vexo.mapManager), before);
}

TEST_F(VexoManagerTest, FitQuestionsNeedAFilledSlot)
{
    // With no position the question is whether the block fits anywhere; with one it is about that
    // anchor alone. An empty slot answers false to both.
    EXPECT_FALSE(vexo.IsEnablePutBlock(0));
    EXPECT_FALSE(vexo.IsEnablePutBlock(0, 3, 3));
    vexo.blockManager.LoadSavedBlock(0, 3);
    EXPECT_TRUE(vexo.IsEnablePutBlock(0));
    EXPECT_FALSE(vexo.IsEnablePutBlock(0, 1, 3)) << "the bar of five reaches column -1";
    EXPECT_TRUE(vexo.IsEnablePutBlock(0, 2, 3));
    for (int y = 0; y < 8; ++y)
        vexo.mapManager.TileAddMap(4, y);
    // The full column splits each row into four free cells on the left and three on the right, and
    // the bar only lies flat.
    EXPECT_FALSE(vexo.IsEnablePutBlock(0)) << "column 4 leaves no five free cells in a row";
}

TEST_F(VexoManagerTest, PuttingABlockReportsItsTilesAndAnchorAndKeepsTheSlot)
{
    std::vector<std::tuple<int, std::vector<TableTile>, int, int>> added;
    std::vector<int> removed;
    vexo.action_tile_add_map = [&](int slot, const std::vector<TableTile>& tiles, int x, int y) {
        // A listener may read the grid during the callback and find the new tiles already there.
        EXPECT_TRUE(vexo.mapManager.IsTile(x, y)) << "the grid changes before the callback";
        added.emplace_back(slot, tiles, x, y);
    };
    vexo.action_remove_block = [&](int slot) {
        // Here too the state changes first: the slot is already empty when the listener hears of
        // it.
        EXPECT_FALSE(vexo.blockManager.IsEnableBlockByIndex(slot));
        removed.push_back(slot);
    };
    vexo.blockManager.LoadSavedBlock(2, 4);
    vexo.PutBlock(2, 6, 0);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], std::make_tuple(2, Catalogue(4)->tile, 6, 0));
    // PutBlock leaves the slot filled, because the line search still needs the block's tiles.
    // Emptying it is a separate call.
    EXPECT_EQ(vexo.blockManager.GetBlockByNumber(2), Catalogue(4));
    EXPECT_EQ(vexo.mapManager.GetLocatedTiles(), (std::vector<TableTile> { { 6, 0 }, { 7, 0 } }));

    vexo.RemoveBlock(2);
    EXPECT_EQ(removed, std::vector<int> { 2 });
}

TEST_F(VexoManagerTest, RefillDrawsOnlyForEmptySlots)
{
    // With a single spawn entry the random draw has one possible result, so the test can name the
    // block it expects.
    tables.block.spawnDatas = { { 4, 1, 0 } };
    std::vector<std::pair<int, const TableBlock*>> created;
    vexo.action_create_blocks = [&](int slot, const TableBlock* block) { created.emplace_back(slot, block); };
    vexo.blockManager.LoadSavedBlock(0, 2);
    vexo.blockManager.LoadSavedBlock(2, 3);

    vexo.CheckEndCreateBlock();
    ASSERT_EQ(created.size(), 1u);
    // Slots 0 and 2 were filled and cause no callback; only slot 1 draws.
    EXPECT_EQ(created[0], std::make_pair(1, Catalogue(4)));

    vexo.CreateNewBlock(0);
    ASSERT_EQ(created.size(), 2u);
    // The slot keeps its block 2 and no new one is drawn, but the listener is still told which
    // block is there.
    EXPECT_EQ(created[1], std::make_pair(0, Catalogue(2))) << "told even though the slot was filled";
}

TEST_F(VexoManagerTest, ASavedGameRebuildsTheGridByArrayPositionAndTheEnabledSlots)
{
    // The array is indexed [x][y], so this entry is the cell (1, 6) whatever its own fields say.
    data.m_array_map_tile_data[1][6].isEnable = true;
    data.m_array_map_tile_data[1][6].x = 5; // the stored x and y are not read
    data.m_array_map_tile_data[1][6].y = 5;
    data.m_array_map_tile_data[7][0].isEnable = true;
    // The entry is complete except for its flag, which shows that the flag alone decides whether a
    // tile is restored.
    data.m_array_map_tile_data[3][3] = { false, 3, 3, TILE_TYPE::TWO };
    data.m_array_wait_block_data[0] = { true, 17 };
    data.m_array_wait_block_data[1] = { false, 3 };
    data.m_array_wait_block_data[2] = { true, 2 };
    bool told = false;
    vexo.action_create_blocks = [&](int, const TableBlock*) { told = true; };
    vexo.action_tile_add_map = [&](int, const std::vector<TableTile>&, int, int) { told = true; };

    vexo.LoadSavedGame();
    EXPECT_EQ(vexo.GetLocatedTiles(), (std::vector<TableTile> { { 1, 6 }, { 7, 0 } }));
    EXPECT_EQ(vexo.blockManager.GetBlockByNumber(0), Catalogue(17));
    EXPECT_EQ(vexo.blockManager.GetBlockByNumber(1), nullptr);
    EXPECT_EQ(vexo.blockManager.GetBlockByNumber(2), Catalogue(2));
    // Restoring fires neither callback, so whoever displays the board must read the grid and slots
    // after loading. This is checked before the refill, which does report its new block.
    EXPECT_FALSE(told);

    tables.block.spawnDatas = { { 4, 1, 0 } };
    vexo.CheckEndCreateBlock();
    // The slot saved as disabled came back empty, and the normal refill then treats it like any
    // other empty slot.
    EXPECT_EQ(vexo.blockManager.GetBlockByNumber(1), Catalogue(4));
}

TEST_F(VexoManagerTest, ResetsEmptyTheGridOrTheSlotsSeparately)
{
    // The guided start puts block 17 in slot 1, which gives the test a filled slot to watch
    // through both resets.
    vexo.SetTutorial();
    vexo.mapManager.TileAddMap(2, 2);
    vexo.ResetMap();
    EXPECT_TRUE(vexo.IsClear());
    EXPECT_EQ(vexo.blockManager.GetBlockByNumber(1), Catalogue(17)) << "a continue keeps the blocks";
    vexo.ResetBlock();
    EXPECT_EQ(vexo.blockManager.GetBlockByNumber(1), nullptr);
}

TEST_F(VexoManagerTest, TheBoundingBoxIsInBoardCells)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    VexoManager::GetBlocksMinAndMax(Catalogue(2)->tile, 4, 3, minX, maxX, minY, maxY);
    EXPECT_EQ(std::make_tuple(minX, maxX, minY, maxY), std::make_tuple(3, 5, 2, 4));
    VexoManager::GetBlocksMinAndMax({ { 2, -1 }, { -1, 1 } }, 0, 7, minX, maxX, minY, maxY);
    // The box is anchor plus smallest and largest offset, not clipped to the board: x runs from 0
    // - 1 to 0 + 2 and y from 7 - 1 to 7 + 1, so column -1 and row 8 are reported although neither
    // exists.
    EXPECT_EQ(std::make_tuple(minX, maxX, minY, maxY), std::make_tuple(-1, 2, 6, 8));
}
