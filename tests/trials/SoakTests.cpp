// Many whole games played by the automatic player through the real scenes,
// from a first launch on. Run under the address and undefined-behaviour
// sanitizers (scripts/soak) this is the soak: no error, no leak at exit, and
// the pooled objects of the main scene stay within fixed bounds however many
// games are played. BP_SOAK_GAMES sets the number of games (a few by
// default), BP_SOAK_SEED the random seed.
#include "TrialScenario.h"

#include "board/GameBlock.h"
#include "board/GameTile.h"
#include "board/GameTileManager.h"
#include "feedback/EffectLineScore.h"
#include "missions/GameMissionTile.h"
#include "platform/base/Random.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value > 0 && value < 1'000'000 ? static_cast<int>(value) : fallback;
}

// Live objects of the main scene that the game pools: they are made once
// and lent out, so their numbers may grow to the worst moment of play seen
// so far and never beyond. Every other component of the scene (and of the
// objects kept across scenes) is made once and must not multiply.
struct PoolCensus {
    int tiles = 0;
    int blocks = 0;
    int missionTokens = 0;
    int lineScores = 0;
    std::size_t others = 0;

    void Count(const Node* node, bool insidePooled = false)
    {
        const bool tile = node->GetComponent<GameTile>() != nullptr;
        const bool block = node->GetComponent<GameBlock>() != nullptr;
        const bool token = node->GetComponent<GameMissionTile>() != nullptr;
        const bool lineScore = node->GetComponent<EffectLineScore>() != nullptr;
        tiles += tile ? 1 : 0;
        blocks += block ? 1 : 0;
        missionTokens += token ? 1 : 0;
        lineScores += lineScore ? 1 : 0;
        // A pooled object's own parts (a line score's digits, say) come and
        // go with it.
        insidePooled = insidePooled || tile || block || token || lineScore;
        if (!insidePooled)
            others += node->ComponentCount();
        for (std::size_t i = 0; i < node->ChildCount(); ++i)
            Count(node->GetChild(i), insidePooled);
    }
};

// The bounds follow from the board and the pools' growth steps: 64 board
// cells, three waiting blocks of at most 3 x 3 cells with as many shadow
// tiles, up to 16 line tiles still floating away and the pool's first 150;
// a few block views; a token per cell at most; a line score per placement
// still on screen.
constexpr int kMaxTiles = GameTileManager::kInitialTiles + 3 * GameTileManager::kGrowTiles;
constexpr int kMaxBlocks = 10;
constexpr int kMaxMissionTokens = 64 + 10;
constexpr int kMaxLineScores = 16;

class Soak : public TrialScenario {};

} // namespace

TEST_F(Soak, ManyGamesRunWithoutErrorsAndWithinThePoolBounds)
{
    const int games = EnvInt("BP_SOAK_GAMES", 3);
    const int seed = EnvInt("BP_SOAK_SEED", 1);
    Random::Seed(static_cast<std::uint64_t>(seed));
    AutoPlayer::Options quick;
    quick.pace = 0.05f;
    quick.settle = 0.1f;
    quick.dragFrames = 3;
    quick.logActions = false;
    Launch("US", quick);

    PoolCensus first;
    PoolCensus worst;
    std::string error;
    long long turns = 0;
    player->onGameFinished = [&](long long) {
        PoolCensus census;
        census.Count(driver.GetEngine().SceneRoot());
        census.Count(driver.GetEngine().PersistentRoot());
        if (Figures().gamesFinished == 1)
            first = census;
        worst.tiles = std::max(worst.tiles, census.tiles);
        worst.blocks = std::max(worst.blocks, census.blocks);
        worst.missionTokens = std::max(worst.missionTokens, census.missionTokens);
        worst.lineScores = std::max(worst.lineScores, census.lineScores);
        worst.others = std::max(worst.others, census.others);
        turns += Record().m_put_count;
        // The log keeps a bounded tail, so errors are looked for game by game.
        if (error.empty())
            error = FirstError();
        Log::ClearLines();
    };

    // A game of the bot lasts some hundreds of turns; a day of game time
    // per game is far beyond any of them.
    const bool done = PlayUntil([&] { return Figures().gamesFinished >= games || !error.empty(); }, games * 3600.0);
    std::printf("soak: seed %d, %d games, %lld turns, %d drops, %d missed, %d continues for gold, %d declined, %d ads "
                "closed, best score %lld\n"
                "soak: most live tiles %d, block views %d, mission tokens %d, line scores %d; other components %zu "
                "(after the first game %zu)\n",
        seed, Figures().gamesFinished, turns, Figures().placements, Figures().missed, Figures().continuesForGold,
        Figures().offersDeclined, Figures().adsClosed, Figures().bestScore, worst.tiles, worst.blocks,
        worst.missionTokens, worst.lineScores, worst.others, first.others);
    ASSERT_TRUE(done) << "only " << Figures().gamesFinished << " games in the time given";
    EXPECT_EQ(error, "");
    EXPECT_EQ(Figures().missed, 0);
    EXPECT_LE(worst.tiles, kMaxTiles);
    EXPECT_LE(worst.blocks, kMaxBlocks);
    EXPECT_LE(worst.missionTokens, kMaxMissionTokens);
    EXPECT_LE(worst.lineScores, kMaxLineScores);
    EXPECT_EQ(worst.others, first.others) << "the scene keeps growing from game to game";
}
