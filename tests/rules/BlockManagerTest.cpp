/*
 * Checks how BlockManager draws blocks by weight among the entries the score has unlocked, and how
 * its three slots are filled, kept, replaced and emptied. NextDraw swaps the random source for a
 * fixed answer and notes the requested range, so a test can check both the block chosen and the
 * total weight behind it. Tests edit the shared tables and score first and then draw.
 */
#include "RulesFixture.h"

#include "platform/base/Random.h"
#include "record/DataManager.h"
#include "tables/TableManager.h"

#include <vector>

class BlockManagerTest : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        // Init runs before the tests set spawnDatas or the score, so the manager has to read both
        // at the time of each draw.
        blocks.Init(TableManager::Instance().block, DataManager::Instance(), Random::Rules());
    }

    // Answers `c` for the next draw and records the range asked for.
    void NextDraw(int c)
    {
        // The answer stays in force until the next NextDraw, and ranges keeps growing across
        // calls. An empty ranges therefore shows that nothing was drawn.
        Random::SetSource([this, c](int min, int maxExclusive) {
            ranges.push_back({ min, maxExclusive });
            return c;
        });
    }

    BlockManager blocks;
    std::vector<std::pair<int, int>> ranges;
};

TEST_F(BlockManagerTest, EachDrawnNumberMapsToTheEntryWhoseRunningTotalReachesIt)
{
    // An entry is block id, weight and score threshold. The running totals are 1, 2 and 4, so 1
    // gives block 1, 2 gives block 2, and 3 and 4 give block 3.
    tables.block.spawnDatas = { { 1, 1, 0 }, { 2, 1, 0 }, { 3, 2, 0 } };
    const std::pair<int, int> cases[] = { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 3 } };
    for (auto [c, id] : cases) {
        NextDraw(c);
        EXPECT_EQ(blocks.GetCreateBlockIndex(), id) << "c = " << c;
    }
    for (auto range : ranges)
        EXPECT_EQ(range, (std::pair<int, int> { 1, 5 })) << "c is drawn from 1 ... W";
}

TEST_F(BlockManagerTest, EntriesAboveTheScoreNeitherCountNorWinWhereverTheyStand)
{
    // At 499 only blocks 1 and 2 count, with weights 2 and 3: the total is 5, and draws 1 and 2
    // give block 1, 3 to 5 block 2.
    tables.block.spawnDatas = { { 4, 50, 1000 }, { 1, 2, 0 }, { 3, 50, 500 }, { 2, 3, 0 }, { 4, 50, 2000 } };
    data.m_score = 499;
    for (int c = 1; c <= 5; ++c) {
        NextDraw(c);
        EXPECT_EQ(blocks.GetCreateBlockIndex(), c <= 2 ? 1 : 2) << "c = " << c;
    }
    EXPECT_EQ(ranges.back(), (std::pair<int, int> { 1, 6 }));

    data.m_score = 500; // reaching a threshold adds that entry to later draws
    // Block 3 now joins between the other two, making the totals 2, 52 and 55, so 6 falls to it.
    NextDraw(6);
    EXPECT_EQ(blocks.GetCreateBlockIndex(), 3);
    EXPECT_EQ(ranges.back(), (std::pair<int, int> { 1, 56 }));
}

TEST_F(BlockManagerTest, ThresholdsCompareWithTheWholeSixtyFourBitScore)
{
    tables.block.spawnDatas = { { 1, 1, 0 }, { 2, 1, 2000000000 } };
    // Cut to 32 bits this score would be 705032704, below the threshold, and block 2 would stay
    // locked.
    data.m_score = 5000000000LL;
    NextDraw(2);
    EXPECT_EQ(blocks.GetCreateBlockIndex(), 2);
}

TEST_F(BlockManagerTest, NothingToDrawGivesZeroAndTheFirstBlock)
{
    // One entry has no weight and the other is still locked, so the total is 0. No block has id 0,
    // hence the fallback to the first.
    tables.block.spawnDatas = { { 2, 0, 0 }, { 3, 5, 100 } };
    NextDraw(1);
    EXPECT_EQ(blocks.GetCreateBlockIndex(), 0);
    EXPECT_TRUE(ranges.empty()) << "no random number is drawn";
    EXPECT_EQ(blocks.CreateNewBlock(0), Catalogue(1));
}

TEST_F(BlockManagerTest, SlotsReferToTheCataloguesOwnBlocks)
{
    tables.block.spawnDatas = { { 2, 1, 0 } };
    const TableBlock* block = blocks.CreateNewBlock(1);
    // Compares addresses, so an equal copy of the block would fail.
    EXPECT_EQ(block, Catalogue(2));
    EXPECT_EQ(blocks.GetBlockByNumber(1), Catalogue(2));
    EXPECT_EQ(blocks.array_blocks, &tables.block.blocks);
}

TEST_F(BlockManagerTest, AFilledSlotKeepsItsBlockAndDrawsNothing)
{
    blocks.LoadSavedBlock(0, 4);
    NextDraw(1);
    EXPECT_EQ(blocks.CreateNewBlock(0), Catalogue(4));
    EXPECT_TRUE(ranges.empty());
}

TEST_F(BlockManagerTest, SlotNumbersOutsideZeroToTwoHoldNothing)
{
    for (int slot : { -1, 3 }) {
        EXPECT_EQ(blocks.GetBlockByNumber(slot), nullptr);
        EXPECT_EQ(blocks.CreateNewBlock(slot), nullptr);
        EXPECT_FALSE(blocks.IsEnableBlockByIndex(slot));
        // These two calls have no expectation of their own; getting through them without a crash
        // is the check.
        blocks.RemoveBlock(slot);
        blocks.LoadSavedBlock(slot, 2);
    }
}

TEST_F(BlockManagerTest, ASavedBlockReplacesWhatTheSlotHeld)
{
    blocks.LoadSavedBlock(1, 3);
    blocks.LoadSavedBlock(1, 17);
    EXPECT_EQ(blocks.GetBlockByNumber(1), Catalogue(17));
    blocks.LoadSavedBlock(2, 99);
    EXPECT_EQ(blocks.GetBlockByNumber(2), Catalogue(1)) << "an unknown id loads the first block";
}

TEST_F(BlockManagerTest, LooksUpBlocksByIdFallingBackToTheFirstEntry)
{
    EXPECT_EQ(blocks.GetBlockDataByIndex(3), Catalogue(3));
    EXPECT_EQ(blocks.GetBlockDataByIndex(42), Catalogue(1));
    // Returns a position, not an id: 17 stands at 16. An unknown id gives 0, the same as the first
    // block.
    EXPECT_EQ(blocks.GetBlockIndexDataByIndex(17), 16);
    EXPECT_EQ(blocks.GetBlockIndexDataByIndex(0), 0);
}

TEST_F(BlockManagerTest, TheGuidedFirstGamePresetsIdsThreeSeventeenAndTwo)
{
    blocks.SetTutorial();
    EXPECT_EQ(blocks.GetBlockByNumber(0), Catalogue(3));
    EXPECT_EQ(blocks.GetBlockByNumber(1), Catalogue(17));
    EXPECT_EQ(blocks.GetBlockByNumber(2), Catalogue(2));
    blocks.RemoveBlock(1);
    EXPECT_FALSE(blocks.IsEnableBlockByIndex(1));
    EXPECT_TRUE(blocks.IsEnableBlockByIndex(2));
    blocks.ResetBlock();
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(blocks.GetBlockByNumber(slot), nullptr);
}

// Uses no fixture, so it relies on TableManager holding no blocks. The fallback to the first block
// then has nothing to return, and the slots stay empty.
TEST(BlockManagerEmptyCatalogue, DrawsNoBlockAndDoesNotCrash)
{
    BlockManager blocks;
    blocks.Init(TableManager::Instance().block, DataManager::Instance(), Random::Rules());
    EXPECT_EQ(blocks.CreateNewBlock(0), nullptr);
    EXPECT_EQ(blocks.GetBlockDataByIndex(1), nullptr);
    blocks.LoadSavedBlock(0, 1);
    blocks.SetTutorial();
    EXPECT_FALSE(blocks.IsEnableBlockByIndex(0));
}
