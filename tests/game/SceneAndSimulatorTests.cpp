// The simulator's games are the game's games: one seeded game played through
// the main scene (real pointer drags on the headless engine) and through the
// simulator must agree after every turn.

#include "game/MainSceneFixture.h"

#include "platform/base/Random.h"
#include "rules/Bot.h"
#include "rules/Simulator.h"

#include <tuple>

namespace {

class SceneAndSimulator : public MainSceneFixture {
protected:
    // The scene's waiting blocks by id, 0 for an empty slot.
    static int Tokens(const DataManager& record)
    {
        int n = 0;
        for (const auto& column : record.m_array_mission_tile_data)
            for (const GameMissionTileData& cell : column)
                n += cell.isEnable ? 1 : 0;
        return n;
    }

    // The saved tokens as (x, y, type, value).
    static std::vector<std::tuple<int, int, int, int>> TokenCells(const DataManager& record)
    {
        std::vector<std::tuple<int, int, int, int>> cells;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (const GameMissionTileData& c = record.m_array_mission_tile_data[x][y]; c.isEnable)
                    cells.emplace_back(x, y, static_cast<int>(c.type), c.value);
        return cells;
    }

    static std::vector<int> Slots(const VexoManager& vexo)
    {
        std::vector<int> ids;
        for (int s = 0; s < 3; ++s) {
            const TableBlock* block = vexo.blockManager.GetBlockByNumber(s);
            ids.push_back(block ? block->index : 0);
        }
        return ids;
    }
};

} // namespace

TEST_F(SceneAndSimulator, ASeededGamePlaysTheSameTurnByTurn)
{
    constexpr std::uint64_t kSeed = 3;
    SimulatedGame simulated(TableManager::Instance());
    simulated.Start(kSeed);

    // The scene's game starts as a new game does, from the same seed: the
    // record draws the first mission, then the empty slots are filled when
    // the game is taken up.
    Random::Rules().Seed(kSeed);
    Data().ResetData();
    SaveBoard(std::vector<std::string>(8, "........"));
    SaveSlots(0, 0, 0);
    StartScene();
    ASSERT_EQ(Slots(Game().vexoManager), Slots(simulated.Engine()));
    ASSERT_EQ(Data().m_selected_mission.mission.index, simulated.Record().m_selected_mission.mission.index);

    Bot bot;
    int turns = 0;
    int linesRemoved = 0;
    bool collected = false;
    long long goldBefore = Data().m_gold;
    while (turns < 3000) {
        const auto move = bot.ChooseMove(simulated.Engine());
        const int tokens = Tokens(simulated.Record());
        if (!simulated.PlayTurn())
            break;
        ASSERT_TRUE(move.has_value());
        ++turns;
        collected = collected || Tokens(simulated.Record()) < tokens;
        linesRemoved += move->lines;

        const int puts = Data().m_put_count;
        Drop(move->slot, move->x, move->y);
        driver->AdvanceSeconds(0.2f);
        ASSERT_EQ(Data().m_put_count, puts + 1) << "turn " << turns << ": the drop was not taken";
        ASSERT_EQ(Game().PendingTurns(), 0);

        SCOPED_TRACE("turn " + std::to_string(turns));
        ASSERT_EQ(Data().m_score, simulated.Record().m_score);
        ASSERT_EQ(Game().vexoManager.mapManager.Occupancy(), simulated.Engine().mapManager.Occupancy());
        ASSERT_EQ(Slots(Game().vexoManager), Slots(simulated.Engine()));
        ASSERT_EQ(Data().m_combo, simulated.Record().m_combo);
        ASSERT_EQ(Data().m_score_multiple, simulated.Record().m_score_multiple);
        ASSERT_EQ(Data().m_gold - goldBefore, simulated.Record().m_gold);
        ASSERT_EQ(Data().m_selected_mission.mission.index, simulated.Record().m_selected_mission.mission.index);
        ASSERT_EQ(Data().m_selected_mission.success_count, simulated.Record().m_selected_mission.success_count);
        ASSERT_EQ(TokenCells(Data()), TokenCells(simulated.Record()));
        ASSERT_EQ(ShownBoard(), Grid());
    }
    EXPECT_EQ(Data().m_game_state, GAME_STATE::END_GAME_FIRST) << "the scene's game ends where the simulator's does";
    // The game is long enough to have gone through the parts that disagreed
    // before: lines, paid missions and a collected multiplier.
    EXPECT_GT(turns, 50);
    EXPECT_GT(linesRemoved, 20);
    EXPECT_TRUE(collected);
    EXPECT_GT(simulated.Record().m_gold, 0);
}
