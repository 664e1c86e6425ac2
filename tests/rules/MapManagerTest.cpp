/*
 * Checks the grid on its own: bounds, fit tests, line search and removal, and the list of filled
 * cells. A shape is a list of offsets from an anchor, and a cell's place is anchor plus offset.
 * Each test starts from an empty 8 x 8 map and sets tiles directly, without slots or turns. Boards
 * drawn as text have their top row first, so in a full picture the first string is y = 7.
 */
#include "RulesFixture.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "tables/TableManager.h"

class MapManagerTest : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        // The map takes its size from the table store, so the 8s in the tests below depend on what
        // the store holds.
        map.Init(TableManager::Instance().map_max_X, TableManager::Instance().map_max_Y);
    }
    MapManager map;
    const std::vector<TableTile> domino { { 0, 0 }, { 1, 0 } };
    // Reaches two columns to each side of its anchor, which makes both side borders matter.
    const std::vector<TableTile> wide { { -2, 0 }, { -1, 0 }, { 0, 0 }, { 1, 0 }, { 2, 0 } };
};

TEST_F(MapManagerTest, StartsEmptyWithTheStoresBoardSize)
{
    EXPECT_EQ(map.maxX, 8);
    EXPECT_EQ(map.maxY, 8);
    EXPECT_TRUE(map.IsClear());
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(map.IsLineFull(LINE_DIRECTION::VERTICAL, i));
        EXPECT_FALSE(map.IsLineFull(LINE_DIRECTION::HORIZONTAL, i));
    }
    EXPECT_TRUE(map.GetLocatedTiles().empty());
}

TEST_F(MapManagerTest, ReportsCellsOffTheBoardOnEverySide)
{
    struct Case {
        std::vector<TableTile> shape;
        int x, y;
        bool out;
    };
    // Only the tiles are tested, never the anchor: offset (3, 3) from anchor (-3, -3) lands on (0,
    // 0) and is inside. A shape without tiles has nothing that could be outside, whatever its
    // anchor.
    const Case cases[] = {
        { domino, 6, 0, false },
        { domino, 7, 0, true },
        { { { 0, -1 } }, 3, 0, true },
        { { { 0, 1 } }, 3, 7, true },
        { { { -1, 0 } }, 0, 4, true },
        { { { -1, 0 } }, 1, 4, false },
        { { { 3, 3 } }, -3, -3, false },
        { {}, 100, -100, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.IsCheckOutOfMap(c.shape, c.x, c.y), c.out) << "anchor " << c.x << ", " << c.y;
}

TEST_F(MapManagerTest, AShapeReachingPastTheLastColumnFitsOneColumnFurtherLeft)
{
    EXPECT_FALSE(map.IsEnableBlock(domino, 7, 3));
    EXPECT_TRUE(map.IsEnableBlock(domino, 6, 3));
    map.TileAddMap(7, 3);
    EXPECT_FALSE(map.IsEnableBlock(domino, 6, 3)) << "an occupied cell blocks the fit";
    EXPECT_TRUE(map.IsEnableBlock(domino, 5, 3));
}

TEST_F(MapManagerTest, AShapeFromMinusTwoToTwoFitsOnlyAtColumnsTwoToFive)
{
    // The tiles span x - 2 to x + 2, so the lowest anchor is 2 (columns 0 to 4) and the highest is
    // 5 (columns 3 to 7).
    for (int x = -1; x <= 8; ++x)
        EXPECT_EQ(map.IsEnableBlock(wide, x, 0), x >= 2 && x <= 5) << "anchor column " << x;
}

TEST_F(MapManagerTest, AnEmptyShapeFitsEverywhereEvenOnAFullBoard)
{
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            map.TileAddMap(x, y);
    // With no tile to collide, the fit test has nothing to refuse, even on a full board.
    EXPECT_TRUE(map.IsEnableBlock({}, 3, 3));
    EXPECT_TRUE(map.IsSetAnyBlock({}));
    for (const auto& block : tables.block.blocks)
        EXPECT_FALSE(map.IsSetAnyBlock(block->tile)) << "block " << block->index;
}

TEST_F(MapManagerTest, AnyFitSearchNeverTriesAnchorsOffTheBoard)
{
    // A cell two columns right of its anchor: with only columns 0 and 1 free
    // the anchor would have to be column -2 or -1.
    const std::vector<TableTile> shifted { { 2, 0 } };
    const std::vector<TableTile> shiftedLeft { { -3, 0 } };
    Fill(map, { "..######", "..######", "..######", "..######", "..######", "..######", "..######", "..######" });
    EXPECT_FALSE(map.IsSetAnyBlock(shifted));
    // Columns 3 and 4 are occupied, yet they serve as anchors: an anchor has to be on the board
    // but need not be free, unless the shape has a tile at offset (0, 0).
    EXPECT_TRUE(map.IsSetAnyBlock(shiftedLeft)) << "anchors 3 and 4 reach columns 0 and 1";
    map.ReSetMap();
    Fill(map, { "######..", "######..", "######..", "######..", "######..", "######..", "######..", "######.." });
    // Columns 6 and 7 are free now, reached from anchors 4 and 5.
    EXPECT_TRUE(map.IsSetAnyBlock(shifted));
    EXPECT_FALSE(map.IsSetAnyBlock(shiftedLeft)) << "anchors 9 and 10 are off the board";
}

TEST_F(MapManagerTest, AnyFitSearchAgreesWithTryingEveryAnchorOnRandomBoards)
{
    std::vector<std::vector<TableTile>> shapes;
    for (const auto& block : tables.block.blocks)
        shapes.push_back(block->tile);
    // The first two extra shapes have no tile on their anchor and lean to opposite sides; the
    // third is a diagonal whose tiles do not touch by a side.
    shapes.push_back({ { 3, 2 }, { 4, 2 }, { 3, 3 } });
    shapes.push_back({ { -4, -4 }, { -3, -4 } });
    shapes.push_back({ { 0, 0 }, { 1, 1 }, { 2, 2 } });
    for (int board = 0; board < 300; ++board) {
        map.ReSetMap();
        const int density = Random::Range(40, 100);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (Random::Range(0, 100) < density)
                    map.TileAddMap(x, y);
        for (const auto& shape : shapes) {
            bool any = false;
            // Both loops stop at the first fit; without the `!any` conditions a later anchor would
            // overwrite a true result.
            for (int x = 0; x < 8 && !any; ++x)
                for (int y = 0; y < 8 && !any; ++y)
                    any = map.IsEnableBlock(shape, x, y);
            // The picture lists the top row first, as Fill expects, so a failing board can be
            // copied into a test of its own.
            ASSERT_EQ(map.IsSetAnyBlock(shape), any) << "board " << board << "\n" << Picture(map);
        }
    }
}

TEST_F(MapManagerTest, AFullRowIsFoundAndRemovedWithoutTouchingOtherCells)
{
    Fill(map, { "........", "........", "........", "........", "########", "...#....", "........", "#......." });
    EXPECT_TRUE(map.IsLineFull(LINE_DIRECTION::HORIZONTAL, 3));
    EXPECT_FALSE(map.IsLineFull(LINE_DIRECTION::VERTICAL, 3));
    // The index of a horizontal line is its y, and the fifth string of eight is y = 3. The tile at
    // (3, 2) and the one at (0, 0) keep their places: nothing moves when a line goes.
    map.RemoveLine(LINE_DIRECTION::HORIZONTAL, 3);
    EXPECT_EQ(Picture(map), "........\n........\n........\n........\n........\n...#....\n........\n#.......\n");
}

TEST_F(MapManagerTest, AFullColumnIsFoundAndRemoved)
{
    for (int y = 0; y < 8; ++y)
        map.TileAddMap(6, y);
    map.TileAddMap(0, 0);
    EXPECT_TRUE(map.IsLineFull(LINE_DIRECTION::VERTICAL, 6));
    EXPECT_FALSE(map.IsLineFull(LINE_DIRECTION::HORIZONTAL, 0));
    // For a vertical line the index is x. The tile at (0, 0) shares row 0 with the column and
    // shows that only column 6 is emptied.
    map.RemoveLine(LINE_DIRECTION::VERTICAL, 6);
    EXPECT_EQ(map.GetLocatedTiles(), (std::vector<TableTile> { { 0, 0 } }));
}

TEST_F(MapManagerTest, LocatedTilesComeColumnByColumnInTheSameListEveryTime)
{
    map.TileAddMap(5, 1);
    map.TileAddMap(2, 6);
    map.TileAddMap(2, 0);
    const std::vector<TableTile>& first = map.GetLocatedTiles();
    // Has to be checked before the next call: both calls return the same list, so `first` changes
    // its content when the list is rebuilt. A caller that wants to keep the old cells must copy
    // them.
    EXPECT_EQ(first, (std::vector<TableTile> { { 2, 0 }, { 2, 6 }, { 5, 1 } }));

    map.RemoveTile(2, 6);
    const std::vector<TableTile>& second = map.GetLocatedTiles();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second, (std::vector<TableTile> { { 2, 0 }, { 5, 1 } }));
}

TEST_F(MapManagerTest, MarkingACellTwiceLogsAlreadyAddedOnceAndKeepsOneCell)
{
    map.TileAddMap(2, 5);
    map.TileAddMap(2, 5);
    // The first mark is silent and only the repeat is logged. The cell stays filled and appears
    // once in the list.
    EXPECT_EQ(Log::Count("Already Added"), 1);
    EXPECT_EQ(map.GetLocatedTiles().size(), 1u);
    EXPECT_TRUE(map.IsTile(2, 5));
}

TEST_F(MapManagerTest, AShapeIsAddedAndRemovedCellByCell)
{
    map.TileAddMap(wide, 4, 6);
    EXPECT_EQ(map.GetLocatedTiles(), (std::vector<TableTile> { { 2, 6 }, { 3, 6 }, { 4, 6 }, { 5, 6 }, { 6, 6 } }));
    // Added between the two shape calls so that the removal has something to spare; a removal that
    // emptied the whole grid would fail the next check.
    map.TileAddMap(0, 0);
    map.RemoveTile(wide, 4, 6);
    EXPECT_EQ(map.GetLocatedTiles(), (std::vector<TableTile> { { 0, 0 } }));
    map.ReSetMap();
    EXPECT_TRUE(map.IsClear());
}
