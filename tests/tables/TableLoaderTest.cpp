/*
 * Loads and checks tables from real files and compares the result with what TableManager then
 * holds. For each test the fixture makes a new TableDir, points Resources at it and runs
 * DataNode::Init; the test then changes the files it needs, loads, and reads the groups through
 * `tables`. The number of files read is compared as a difference from a starting value, because
 * the counter belongs to TableLoader and not to the fixture.
 */
#include "TableDir.h"

#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "tables/DataNode.h"
#include "tables/TableChecker.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

// GoogleTest makes a new fixture object for each test, so files changed by one test are gone
// before the next one starts.
class TableLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir.Use();
        DataNode::Init(TableManager::Instance());
    }
    TableDir dir;
    TableManager& tables = TableManager::Instance();
};

TEST_F(TableLoaderTest, BlockOffsetsAreShiftedTwoColumnsLeftAndRowsKept)
{
    // The loader takes 2 from x and leaves y alone: (0, 0) becomes (-2, 0), (2, -1) becomes (0,
    // -1) and (4, 3) becomes (2, 3). The second block's x of 1 becomes -1.
    dir.Write("Table/block_info",
        R"([{"index":1,"tile":[{"x":0,"y":0},{"x":2,"y":-1},{"x":4,"y":3}]},{"index":2,"tile":[{"x":1}]}])");
    ASSERT_TRUE(TableLoader::LoadLocalData());

    ASSERT_EQ(tables.block.blocks.size(), 2u);
    const auto& tiles = tables.block.blocks[0]->tile;
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0], TableTile(-2, 0));
    EXPECT_EQ(tiles[1], TableTile(0, -1));
    EXPECT_EQ(tiles[2], TableTile(2, 3));
    EXPECT_EQ(tables.block.blocks[1]->tile[0], TableTile(-1, 0)) << "a missing y stays 0";
}

TEST_F(TableLoaderTest, LoadingAgainShiftsTheFreshCatalogueOnlyOnce)
{
    // The default blocks have x 2, so one shift gives 0. Were the second load to shift blocks that
    // had already been moved, x would be -2.
    ASSERT_TRUE(TableLoader::LoadLocalData());
    ASSERT_TRUE(TableLoader::LoadLocalData());
    EXPECT_EQ(tables.block.blocks[0]->tile[0], TableTile(0, 0));
}

TEST_F(TableLoaderTest, FillsEveryGroupInFileOrder)
{
    // The extra rows would show up as 9 or 8 in the score group if a later row overwrote the
    // first.
    dir.Write("Table/gaps", R"([{"bonus":150},{"bonus":9}])");
    dir.Write("Table/edge", R"([{"bonus":300},{"bonus":9}])");
    dir.Write("Table/clear", R"([{"bonus":1000},{"bonus":9},{"bonus":8}])");
    ASSERT_TRUE(TableLoader::LoadLocalData());

    EXPECT_EQ(tables.block.blocks.size(), 17u);
    // Indexes in the file start at 1 and positions in the vector at 0, so index 17 is at position
    // 16.
    EXPECT_EQ(tables.block.blocks[16]->index, 17);
    ASSERT_EQ(tables.block.spawnDatas.size(), 2u);
    EXPECT_EQ(tables.block.spawnDatas[1].index, 2);
    EXPECT_EQ(tables.block.spawnDatas[1].probabillity, 1);
    EXPECT_EQ(tables.block.spawnDatas[1].score, 100);
    ASSERT_EQ(tables.mission.missions.size(), 2u);
    EXPECT_EQ(tables.mission.missions[1].type, MISSION_TYPE::MULTIPLE);
    EXPECT_EQ(tables.mission.missions[1].line, 4);
    EXPECT_EQ(tables.mission.missions[1].reward, 2);
    EXPECT_EQ(tables.score.gap, 150) << "only the first bonus counts";
    EXPECT_EQ(tables.score.edge, 300);
    EXPECT_EQ(tables.score.clear, 1000);
    ASSERT_EQ(tables.score.combo.size(), 2u);
    EXPECT_EQ(tables.score.combo[1].bonus, 20);
    EXPECT_EQ(tables.language.dic_french.at("quit_explain"), "fr quit_explain");
    EXPECT_EQ(tables.language.CurrentDictionary(), nullptr) << "the record chooses the language";
}

TEST_F(TableLoaderTest, TileSetsAreLoadedInNameOrderWithTheirSpritePaths)
{
    // C is written before B, so the order in which the files were made cannot pass for name order.
    // The default A is the third set.
    dir.Write("Table/TileSet/TILE_SET_C", R"({"array_tileSet":["Sprites/Tiles/C/tile_0"]})");
    dir.Write("Table/TileSet/TILE_SET_B", R"({"array_tileSet":["Sprites/Tiles/B/tile_0"]})");
    ASSERT_TRUE(TableLoader::LoadLocalData());

    ASSERT_EQ(tables.tileSet.tileSets.size(), 3u);
    EXPECT_EQ(tables.tileSet.tileSets[0].name, "Table/TileSet/TILE_SET_A");
    EXPECT_EQ(tables.tileSet.tileSets[1].name, "Table/TileSet/TILE_SET_B");
    const TileSet& first = tables.tileSet.tileSets[0];
    EXPECT_EQ(first.tilePaths, (std::vector<std::string> { "Sprites/Tiles/A/tile_0", "Sprites/Tiles/A/tile_1" }));
    EXPECT_EQ(first.array_tileSet.size(), 2u) << "one sprite slot per colour, null while the art is not built";
    EXPECT_EQ(first.grayPath, "Sprites/Tiles/A/gray");
}

TEST_F(TableLoaderTest, LaterLanguageRowsReplaceEarlierOnesInEveryColumn)
{
    // The text is passed in directly, with no file involved. Both rows have the same key, and HI
    // is given in the first row alone, so its h1 would survive if rows were merged column by
    // column.
    ASSERT_TRUE(TableLoader::SetLangueData(
        R"([{"key":"hello","KO":"k1","EN":"e1","HI":"h1"},{"key":"hello","KO":"k2","EN":"e2"}])"));
    const LanguageData& language = tables.language;
    EXPECT_EQ(language.dic_korean.at("hello"), "k2");
    EXPECT_EQ(language.dic_english.at("hello"), "e2");
    EXPECT_EQ(language.dic_hindi.at("hello"), "") << "the second row's missing column is empty, not kept";
}

TEST_F(TableLoaderTest, AMissingOrMalformedFileIsLoggedAndLeavesItsGroupEmpty)
{
    // One table is absent and another breaks off in the middle of its array, so a single load
    // meets both kinds of failure.
    dir.Remove("Table/mission");
    dir.Write("Table/combo", "[{\"combo\":1,");
    EXPECT_FALSE(TableLoader::LoadLocalData());
    EXPECT_TRUE(tables.mission.missions.empty());
    EXPECT_TRUE(tables.score.combo.empty());
    EXPECT_TRUE(Log::Contains("Tables: Table/mission: missing"));
    EXPECT_TRUE(Log::Contains("Tables: Table/combo: malformed JSON"));
    EXPECT_EQ(tables.block.blocks.size(), 17u) << "the other tables still load";
}

TEST_F(TableLoaderTest, WhileReadsAreKeptTheCheckAndTheLoadReadEachFileOnce)
{
    const std::size_t before = TableLoader::FilesRead();
    // Keeping is a static switch of TableLoader, so it outlasts the fixture and has to be turned
    // off again by the test.
    TableLoader::KeepReads(true);
    ASSERT_TRUE(TableChecker::Check().empty());
    ASSERT_TRUE(TableChecker::Check().empty());
    ASSERT_TRUE(TableLoader::LoadLocalData());
    // With the one default tile set this comes to 8 + 1 = 9 reads for two checks and a load
    // together.
    const std::size_t once = TableLoader::FilesRead() - before;
    // Seven tables, the language file and the tile sets, none twice.
    EXPECT_EQ(once, 8u + Resources::ListFolder(TableLoader::TILE_SET_FOLDER, ".json").size());

    // A file changed while the reads are kept is not read again...
    dir.Write("Table/combo", "[]");
    // The check still passes because it works on the kept text; the empty combo table on disk
    // would be reported as a problem.
    EXPECT_TRUE(TableChecker::Check().empty());
    EXPECT_EQ(TableLoader::FilesRead() - before, once);

    // ...and is, with its fault, once the keeping ends.
    TableLoader::KeepReads(false);
    EXPECT_FALSE(TableChecker::Check().empty());
    EXPECT_GT(TableLoader::FilesRead() - before, once);
}

// The start on the page checks and loads the tables over several frames:
// each part reads some of the files, never all of them, and the parts
// together answer what the whole check and the whole load answer.
TEST_F(TableLoaderTest, InPartsEachPartReadsSomeFilesAndTogetherTheyAnswerAsTheWhole)
{
    // All three files are well-formed JSON, so what the check reports is their content: block
    // indexes that jump from 1 to 3, combo 1 given twice, and a tile set without tiles.
    dir.Write("Table/block_info", R"([{"index":1,"tile":[{"x":0,"y":0}]},{"index":3,"tile":[{"x":2,"y":0}]}])");
    dir.Write("Table/combo", R"([{"combo":1,"bonus":10},{"combo":1,"bonus":20}])");
    dir.Write("Table/TileSet/TILE_SET_A", R"({"array_tileSet":[]})");
    // Taken before reads are kept, so the parts below still have to read the files themselves.
    const std::vector<std::string> whole = TableChecker::Check();
    ASSERT_GE(whole.size(), 3u) << "problems in the first, a middle and the last file";

    TableLoader::KeepReads(true);
    const std::size_t before = TableLoader::FilesRead();
    std::size_t readSoFar = 0;
    std::size_t parts = 0;
    TableChecker::InParts check;
    bool more = true;
    while (more) {
        more = check.CheckNext();
        ++parts;
        const std::size_t read = TableLoader::FilesRead() - before;
        // While reads are kept, a file that was read before does not raise the count, so a part
        // passes here only if it opens a file no earlier part has opened.
        EXPECT_GT(read, readSoFar) << "part " << parts << " read no file of its own";
        readSoFar = read;
    }
    // Asking again after the last part is allowed and answers false once more.
    EXPECT_FALSE(check.CheckNext());
    EXPECT_EQ(check.TakeProblems(), whole);
    TableLoader::KeepReads(false);

    // The load answers false once the bad combo table has been reached, and
    // the blocks are moved to the anchor once, by the last part.
    dir.Write("Table/combo", "[{\"combo\":1,");
    TableLoader::InParts load;
    bool failedBeforeTheEnd = false;
    // LoadNext answers true while parts remain, so the body runs between parts and a failure seen
    // there came before the last one.
    while (load.LoadNext())
        failedBeforeTheEnd |= !load.Loaded();
    EXPECT_TRUE(failedBeforeTheEnd);
    EXPECT_FALSE(load.Loaded());
    EXPECT_FALSE(load.LoadNext());
    ASSERT_EQ(tables.block.blocks.size(), 2u);
    // This block was written with x 2, so a single shift gives 0; one shift per part would have
    // carried it further left.
    EXPECT_EQ(tables.block.blocks[1]->tile[0], TableTile(0, 0));
    EXPECT_TRUE(tables.score.combo.empty());
}
