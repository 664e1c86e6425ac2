#include "RulesFixture.h"

#include "platform/Random.h"
#include "platform/Resources.h"
#include "rules/Bot.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"

#include <set>
#include <tuple>

class BotTest : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        vexo.Init();
    }
    VexoManager vexo;
    Bot bot;
};

TEST_F(BotTest, TakesThePlacementThatCompletesARow)
{
    // Row 0 lacks only (5, 0); the single cell in slot 1 completes it.
    Fill(vexo.mapManager, { "#####.##" });
    vexo.blockManager.LoadSavedBlock(0, 2); // the 3 x 3 square
    vexo.blockManager.LoadSavedBlock(1, 1); // a single cell
    vexo.blockManager.LoadSavedBlock(2, 3); // the bar of five
    const auto move = bot.ChooseMove(vexo);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(std::tie(move->slot, move->x, move->y), std::make_tuple(1, 5, 0));
    EXPECT_EQ(move->lines, 1);
}

TEST_F(BotTest, AnswersNothingWhenNoWaitingBlockFits)
{
    Fill(vexo.mapManager, { "########", "########", "########", "########", "########", "########", "########", "#######." });
    vexo.blockManager.LoadSavedBlock(0, 2);
    vexo.blockManager.LoadSavedBlock(1, 3);
    EXPECT_FALSE(bot.ChooseMove(vexo).has_value());
    vexo.blockManager.LoadSavedBlock(2, 1);
    const auto move = bot.ChooseMove(vexo);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(std::tie(move->slot, move->x, move->y), std::make_tuple(2, 7, 0));
}

TEST(BotRating, HolesAndRaggedBoardsRateLowerThanTidyOnes)
{
    // Same number of tiles: a solid column pair against a checkerboard.
    std::uint64_t tidy = 0, ragged = 0;
    for (int y = 0; y < 8; ++y) {
        tidy |= std::uint64_t { 1 } << (0 * 8 + y);
        tidy |= std::uint64_t { 1 } << (1 * 8 + y);
    }
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 8; ++y)
            if ((x + y) % 2 == 0)
                ragged |= std::uint64_t { 1 } << (x * 8 + y);
    EXPECT_GT(Bot::RateBoard(tidy, 8, 8), Bot::RateBoard(ragged, 8, 8));
}

namespace {

struct GameResult {
    int placements = 0;
    int lines = 0;
    std::vector<std::tuple<int, int, int>> moves;
};

// Plays the rules alone with the shipped tables until nothing fits.
GameResult PlayOneGame(std::uint64_t seed)
{
    Random::Seed(seed);
    VexoManager vexo;
    vexo.Init();
    vexo.CheckEndCreateBlock();
    Bot bot;
    GameResult result;
    while (result.placements < 300) {
        const auto move = bot.ChooseMove(vexo);
        if (!move)
            break;
        EXPECT_TRUE(vexo.IsEnablePutBlock(move->slot, move->x, move->y));
        const TableBlock* block = vexo.blockManager.GetBlockByNumber(move->slot);
        vexo.PutBlock(move->slot, move->x, move->y);
        const RemoveLineList lines = vexo.GetRemoveLine(block->tile, move->x, move->y);
        EXPECT_EQ(CountRemoveLines(lines), move->lines);
        result.lines += CountRemoveLines(lines);
        vexo.RemoveBlock(move->slot);
        vexo.CheckEndCreateBlock();
        result.moves.emplace_back(move->slot, move->x, move->y);
        ++result.placements;
    }
    return result;
}

} // namespace

TEST(BotGames, WithTheShippedTablesTheSameSeedPlaysTheSameGameAndGamesLast)
{
    Resources::SetRoots({ BP_ASSETS_DIR });
    DataNode::Init(TableManager::Instance());
    ASSERT_TRUE(TableLoader::LoadLocalData());
    int total = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const GameResult a = PlayOneGame(seed);
        const GameResult b = PlayOneGame(seed);
        EXPECT_EQ(a.moves, b.moves) << "seed " << seed;
        total += a.placements;
        RecordProperty("placements_seed_" + std::to_string(seed), a.placements);
    }
    // A careful player lasts well beyond the few dozen placements a careless
    // one manages on an 8 x 8 board.
    EXPECT_GT(total / 5, 60);
}
