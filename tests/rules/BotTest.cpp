/*
 * Checks the bot's board rating and move choice in three ways: on small hand-made boards, in whole
 * games played through the rules, and against a slow reference that counts cell by cell. A board
 * travels as a 64-bit word in which cell (x, y) is bit x * 8 + y, and that stride of 8 stays the
 * same on smaller boards. The whole games repeat one cycle: choose, put, clear lines, free the
 * slot, refill. The reference must return exactly the bot's numbers, so a change to the scoring
 * has to be made in both.
 */
#include "RulesFixture.h"

#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "record/DataManager.h"
#include "rules/Bot.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <array>
#include <bit>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <utility>

class BotTest : public RulesFixture {
protected:
    void SetUp() override
    {
        // The base call fills the table store first, so the catalogue exists before a test loads a
        // block by its id.
        RulesFixture::SetUp();
        vexo.Init(TableManager::Instance(), DataManager::Instance(), Random::Rules());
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
    // By the weights written out in CellByCell, this move earns 1 for its tile, 40 + 15 for one
    // line and 200 for leaving the board empty. An empty board rates 0, so the total is 256.
    EXPECT_EQ(std::tie(move->slot, move->x, move->y), std::make_tuple(1, 5, 0));
    EXPECT_EQ(move->lines, 1);
}

TEST_F(BotTest, AnswersNothingWhenNoWaitingBlockFits)
{
    Fill(vexo.mapManager, { "########", "########", "########", "########", "########", "########", "########", "#######." });
    vexo.blockManager.LoadSavedBlock(0, 2);
    vexo.blockManager.LoadSavedBlock(1, 3);
    // Only (7, 0) is free, so neither the square nor the bar has an anchor. Slot 2 is still empty
    // at this point and is passed over.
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
    // Both boards hold 16 tiles, which costs each 8 points. The column pair has 8 edges and no
    // holes, so it rates -8 - 8 = -16. The checkerboard has 56 edges and 12 holes, so it rates
    // -108 - 56 - 8 = -172. Both still have room for the square and the two bars, so no penalty
    // for missing room applies.
    EXPECT_GT(Bot::RateBoard(tidy, 8, 8), Bot::RateBoard(ragged, 8, 8));
}

namespace {

struct GameResult {
    int placements = 0;
    int lines = 0;
    // Kept in playing order as (slot, x, y), so comparing two of these lists compares two games
    // step by step.
    std::vector<std::tuple<int, int, int>> moves;
};

// Plays the rules alone with the shipped tables until nothing fits.
GameResult PlayOneGame(std::uint64_t seed)
{
    // Seeding precedes the first refill, so the draws start from the seed and not from wherever
    // the previous game left the generator.
    Random::Seed(seed);
    VexoManager vexo;
    vexo.Init(TableManager::Instance(), DataManager::Instance(), Random::Rules());
    vexo.CheckEndCreateBlock();
    Bot bot;
    GameResult result;
    // The cap ends a game that would otherwise go on for as long as the bot finds moves; such a
    // game counts as 300 placements.
    while (result.placements < 300) {
        const auto move = bot.ChooseMove(vexo);
        if (!move)
            break;
        EXPECT_TRUE(vexo.IsEnablePutBlock(move->slot, move->x, move->y));
        // Fetched while the slot is still filled, because the line search below needs the tiles
        // and RemoveBlock empties the slot.
        const TableBlock* block = vexo.blockManager.GetBlockByNumber(move->slot);
        vexo.PutBlock(move->slot, move->x, move->y);
        // The search has to follow PutBlock, since it looks for lines that are full with the new
        // tiles in the grid. It also clears them, so the next move is chosen on the cleaned board.
        const RemoveLineList lines = vexo.GetRemoveLine(block->tile, move->x, move->y);
        // The bot predicted its line count without touching the grid; here it is held against what
        // the rules really cleared.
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

namespace {

// The rating and the move choice written out cell by cell, the plain way: the
// bot's word arithmetic must give exactly these numbers and moves.
struct CellByCell {
    int columns = 8;
    int rows = 8;

    // Does no bounds check, so callers test Inside first: an x of -1 would give a negative shift,
    // and on a board with fewer than 8 rows a y past the top would read an unused bit.
    bool Filled(std::uint64_t bits, int x, int y) const { return bits >> (x * 8 + y) & 1u; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }

    // Costs 9 per hole, 1 per edge and 0.5 per tile, then more for each of three shapes that has
    // no room left. On a 1 x 1 board the empty cell is a hole and no shape fits, so the rating is
    // -9 - 25 - 10 - 10 = -54; filled, it is -0.5 - 45 = -45.5.
    double Rate(std::uint64_t bits) const
    {
        int holes = 0, edges = 0;
        for (int x = 0; x < columns; ++x)
            for (int y = 0; y < rows; ++y) {
                const bool filled = Filled(bits, x, y);
                const int nx[4] = { x - 1, x + 1, x, x };
                const int ny[4] = { y, y, y - 1, y + 1 };
                int blocked = 0;
                for (int i = 0; i < 4; ++i) {
                    const bool inside = Inside(nx[i], ny[i]);
                    // The border blocks like a tile, so an empty corner cell is a hole as soon as
                    // its two neighbours on the board are filled.
                    blocked += !inside || Filled(bits, nx[i], ny[i]) ? 1 : 0;
                    // Looks only right (i = 1) and up (i = 3), so each pair of neighbours is
                    // counted once. The border itself makes no edge.
                    if ((i == 1 || i == 3) && inside && filled != Filled(bits, nx[i], ny[i]))
                        ++edges;
                }
                holes += !filled && blocked == 4 ? 1 : 0;
            }
        double rating = -9.0 * holes - 1.0 * edges - 0.5 * std::popcount(bits);
        rating -= Rectangle(bits, 3, 3) ? 0.0 : 25.0;
        rating -= Rectangle(bits, 5, 1) ? 0.0 : 10.0;
        rating -= Rectangle(bits, 1, 5) ? 0.0 : 10.0;
        return rating;
    }

    // Tells whether a free w x h area exists anywhere. If the board is narrower or lower than the
    // area, the loops never test a position and the answer is false, so small boards always take
    // the penalty.
    bool Rectangle(std::uint64_t bits, int w, int h) const
    {
        for (int x = 0; x + w <= columns; ++x)
            for (int y = 0; y + h <= rows; ++y) {
                bool free = true;
                for (int dx = 0; dx < w; ++dx)
                    for (int dy = 0; dy < h; ++dy)
                        free = free && !Filled(bits, x + dx, y + dy);
                if (free)
                    return true;
            }
        return false;
    }

    bool Fits(std::uint64_t bits, const std::vector<TableTile>& shape, int x, int y) const
    {
        for (const TableTile& t : shape)
            if (!Inside(x + t.x, y + t.y) || Filled(bits, x + t.x, y + t.y))
                return false;
        return true;
    }

    bool FitsSomewhere(std::uint64_t bits, const std::vector<TableTile>& shape) const
    {
        for (int x = 0; x < columns; ++x)
            for (int y = 0; y < rows; ++y)
                if (Fits(bits, shape, x, y))
                    return true;
        return false;
    }

    // Tries each filled slot at each anchor on the board and returns the best move, or nothing if
    // no block fits. An anchor off the board is not tried, even where the shape's tiles would land
    // inside.
    std::optional<Bot::Move> Choose(std::uint64_t bits, const std::array<const TableBlock*, 3>& slots) const
    {
        std::optional<Bot::Move> best;
        for (int slot = 0; slot < 3; ++slot) {
            if (!slots[slot])
                continue;
            const auto& shape = slots[slot]->tile;
            for (int x = 0; x < columns; ++x)
                for (int y = 0; y < rows; ++y) {
                    if (!Fits(bits, shape, x, y))
                        continue;
                    std::uint64_t placed = bits;
                    for (const TableTile& t : shape)
                        placed |= std::uint64_t { 1 } << ((x + t.x) * 8 + y + t.y);
                    // Full lines are looked up in `placed` and erased from `after`. Erasing from
                    // the same word would break the row search, because a cleared column would
                    // leave a gap in each row it crosses.
                    std::uint64_t after = placed;
                    int lines = 0;
                    // Scans the whole board, so lines that were full before the placement count
                    // too, as a dense random board may have them. GetRemoveLine looks only at the
                    // lines the block spans; the two agree in play, where full lines are cleared
                    // each turn.
                    for (int c = 0; c < columns; ++c) {
                        bool full = true;
                        for (int r = 0; r < rows; ++r)
                            full = full && Filled(placed, c, r);
                        if (full) {
                            ++lines;
                            for (int r = 0; r < rows; ++r)
                                after &= ~(std::uint64_t { 1 } << (c * 8 + r));
                        }
                    }
                    for (int r = 0; r < rows; ++r) {
                        bool full = true;
                        for (int c = 0; c < columns; ++c)
                            full = full && Filled(placed, c, r);
                        if (full) {
                            ++lines;
                            for (int c = 0; c < columns; ++c)
                                after &= ~(std::uint64_t { 1 } << (c * 8 + r));
                        }
                    }
                    // The squared term makes lines cleared together worth more than the same lines
                    // one by one: one line adds 55, two add 80 + 60 = 140.
                    double value = static_cast<double>(shape.size()) + 40.0 * lines + 15.0 * lines * lines;
                    if (after == 0)
                        value += 200.0;
                    value += Rate(after);
                    // Each other waiting block that has no place left on the cleaned board costs
                    // 150, more than the 140 that two lines earn.
                    for (int other = 0; other < 3; ++other)
                        if (other != slot && slots[other] && !FitsSomewhere(after, slots[other]->tile))
                            value -= 150.0;
                    // The strict comparison keeps the first of equal moves, so ties go to the
                    // lowest slot, then the lowest x, then the lowest y. The bot has to scan in an
                    // order that gives the same winner.
                    if (!best || value > best->value)
                        best = Bot::Move { slot, x, y, lines, value };
                }
        }
        return best;
    }
};

// Draws one number per cell, so 0 percent gives an empty board and 100 a full one. Bits outside
// columns x rows stay clear, which the tile count in Rate relies on.
std::uint64_t RandomBoard(std::mt19937_64& random, int columns, int rows, int percent)
{
    std::uint64_t bits = 0;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            if (static_cast<int>(random() % 100) < percent)
                bits |= std::uint64_t { 1 } << (x * 8 + y);
    return bits;
}

} // namespace

TEST(BotRating, AgreesWithACellByCellCountOnEveryBoardSize)
{
    std::mt19937_64 random(99);
    for (const auto& [columns, rows] : { std::pair { 8, 8 }, std::pair { 5, 8 }, std::pair { 8, 3 }, std::pair { 1, 1 } }) {
        const CellByCell reference { columns, rows };
        for (int percent : { 0, 10, 40, 70, 95, 100 })
            for (int n = 0; n < 200; ++n) {
                const std::uint64_t bits = RandomBoard(random, columns, rows, percent);
                // Exact equality of doubles is fine here: the weights are multiples of 0.5, so the
                // sums carry no rounding error in whatever order they are added.
                ASSERT_EQ(Bot::RateBoard(bits, columns, rows), reference.Rate(bits))
                    << columns << " x " << rows << ", board " << std::hex << bits;
            }
    }
}

TEST_F(BotTest, ChoosesTheSameMoveAsACellByCellSearch)
{
    // The fixture's square, bar and domino, plus shapes that reach far to
    // each side, on boards from empty to nearly full.
    AddBlock({ { -2, -2 }, { 2, 2 } });
    AddBlock({ { 0, -7 }, { 0, 0 } });
    AddBlock({ { 7, 0 } });
    AddBlock({});
    const int ids[] = { 1, 2, 3, 4, 18, 19, 20, 21 };
    std::mt19937_64 random(5);
    const CellByCell reference;
    int compared = 0;
    for (int percent : { 0, 30, 55, 80, 92 })
        for (int n = 0; n < 150; ++n) {
            // Empties the grid but not the slots, which is why each slot is also cleared below
            // before it may be loaded again.
            vexo.ResetMap();
            const std::uint64_t bits = RandomBoard(random, 8, 8, percent);
            // Undoes the bit layout: bit 13 is column 1, row 5.
            for (int i = 0; i < 64; ++i)
                if (bits >> i & 1u)
                    vexo.mapManager.TileAddMap(i / 8, i % 8);
            std::array<const TableBlock*, 3> slots {};
            for (int s = 0; s < 3; ++s) {
                const int id = ids[random() % std::size(ids)];
                // Drawn after the id even when the slot stays empty, so each slot uses two
                // numbers. About one slot in five is empty.
                const bool empty = random() % 5 == 0;
                vexo.blockManager.RemoveBlock(s);
                if (!empty) {
                    vexo.blockManager.LoadSavedBlock(s, id);
                    slots[static_cast<std::size_t>(s)] = Catalogue(id);
                }
            }
            const auto expected = reference.Choose(bits, slots);
            const auto chosen = bot.ChooseMove(vexo);
            ASSERT_EQ(chosen.has_value(), expected.has_value()) << std::hex << bits;
            if (!expected)
                continue;
            ++compared;
            ASSERT_EQ(std::tie(chosen->slot, chosen->x, chosen->y, chosen->lines),
                std::tie(expected->slot, expected->x, expected->y, expected->lines))
                << std::hex << bits;
            ASSERT_EQ(chosen->value, expected->value);
        }
    // Guards against a test that passes by comparing nothing: more than 500 of the 750 boards must
    // have offered a move.
    EXPECT_GT(compared, 500);
}
