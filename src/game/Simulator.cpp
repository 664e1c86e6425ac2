/*
 * Plays whole games without views and condenses them into a report that can be printed. Run seeds
 * the generator and drives one SimulatedGame through every game in turn; that object appends its
 * results straight to the caller's Report. Within a game, the bot picks a move, Turn applies it to
 * the engine and the record, and Refill stocks the slots for the next choice. The board lives in
 * the engine, the score, combo, multiplier and mission in the DataManager singleton, and the
 * multiplier tokens in the simulated game itself, so a new game has to reset all three.
 */
#include "game/Simulator.h"

#include "game/ScoreRules.h"
#include "platform/Random.h"
#include "record/DataManager.h"
#include "rules/Bot.h"
#include "rules/VexoManager.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <numeric>
#include <ostream>

namespace {

// One game: the same steps as the turn in the scene, without the views.
class SimulatedGame {
public:
    explicit SimulatedGame(Simulator::Report& report)
        : m_report(report)
        , m_tables(TableManager::Instance())
        , m_data(DataManager::Instance())
        , m_rules(m_tables.score, m_tables.map_max_X, m_tables.map_max_Y)
    {
        m_vexo.Init();
    }

    void Play(int maxPlacements)
    {
        // One object plays every game, so whatever the last game left in the record, the board,
        // the slots and the tokens is cleared before the first refill.
        m_data.ResetData();
        m_vexo.ResetMap();
        m_vexo.ResetBlock();
        for (auto& column : m_tokens)
            column.fill(0);
        Refill();

        int placements = 0;
        while (placements < maxPlacements) {
            const auto move = m_bot.ChooseMove(m_vexo);
            // No move from the bot is the normal end of a game.
            if (!move)
                break;
            Turn(move->slot, move->x, move->y);
            ++placements;
        }
        // The bot is not asked again once the cap is reached, so a game whose last possible move
        // is also the capped one counts as cut short.
        if (placements >= maxPlacements)
            ++m_report.cappedGames;
        m_report.scores.push_back(m_data.m_score);
        m_report.placements.push_back(placements);
    }

private:
    void Refill()
    {
        // The empty slots are noted before the engine fills them; otherwise a block still waiting
        // from an earlier turn would be counted as drawn again.
        std::array<bool, BlockManager::SLOT_COUNT> wasEmpty {};
        for (int slot = 0; slot < BlockManager::SLOT_COUNT; ++slot)
            wasEmpty[slot] = m_vexo.blockManager.array_createBlocks[slot] == nullptr;
        m_vexo.CheckEndCreateBlock();
        auto& draws = m_report.drawsByBlockId;
        for (int slot = 0; slot < BlockManager::SLOT_COUNT; ++slot) {
            const TableBlock* block = m_vexo.blockManager.array_createBlocks[slot];
            if (!wasEmpty[slot] || !block)
                continue;
            // The table of draws grows on demand: the first draw of id 12 makes it 13 entries
            // long, the new ones at zero.
            if (static_cast<std::size_t>(block->index) >= draws.size())
                draws.resize(static_cast<std::size_t>(block->index) + 1, 0);
            ++draws[static_cast<std::size_t>(block->index)];
        }
    }

    void Turn(int slot, int x, int y)
    {
        // Fetched before RemoveBlock empties the slot, because the shape is still needed for the
        // line test and the score.
        const TableBlock* block = m_vexo.blockManager.GetBlockByNumber(slot);
        m_vexo.PutBlock(slot, x, y);
        m_data.AddPutCount(1);
        m_vexo.RemoveBlock(slot);
        const RemoveLineList lines = m_vexo.GetRemoveLine(block->tile, x, y);
        const int n = CountRemoveLines(lines);
        // The last bucket gathers everything from six lines up, so a count of 7 lands in index 6.
        ++m_report.linesPerPlacement[static_cast<std::size_t>(std::min(n, 6))];

        m_data.AddMissionCount(n);
        CheckMission();
        if (n > 0)
            CollectTokens(lines);

        // The combo is updated before scoring, since the placement below reads it; a turn without
        // lines breaks the run.
        if (n > 0)
            m_data.AddCombo(1);
        else
            m_data.SetCombo(0);

        // Holds pointers to the shape and to the local line list, so it must not be kept beyond
        // this turn.
        ScoreRules::Placement placement;
        placement.tiles = &block->tile;
        placement.lines = &lines;
        placement.x = x;
        placement.y = y;
        placement.boardClear = m_vexo.IsClear();
        placement.combo = m_data.m_combo;
        placement.putCount = m_data.m_put_count;
        placement.scoreMultiple = m_data.m_score_multiple;
        const ScoreRules::Score score = m_rules.Calculate(placement);
        // A collected multiplier stays in the record across turns until a score reports that it
        // used it up.
        if (score.consumesMultiplier)
            m_data.m_score_multiple = 1;
        m_data.AddScore(score.points);

        Refill();
    }

    // A finished mission pays at once; a multiplier token waits on a free
    // board tile until its line goes.
    void CheckMission()
    {
        const GameMissionData& mission = m_data.m_selected_mission;
        // With a goal of 5 lines, a count of 4 leaves here and a count of 5 pays. A goal of zero
        // or less never pays.
        if (mission.mission.line <= 0 || mission.success_count < mission.mission.line)
            return;
        switch (mission.mission.type) {
        case MISSION_TYPE::GOLD:
            m_data.AddGold(MissionData::GOLD_PAID);
            break;
        case MISSION_TYPE::SCORE:
            m_data.AddScore(MissionData::SCORE_PAID);
            break;
        case MISSION_TYPE::MULTIPLE: {
            // A tile holds one token at most, so tiles that already carry one are left out of the
            // draw.
            const auto& located = m_vexo.GetLocatedTiles();
            std::vector<TableTile> free;
            for (const TableTile& t : located)
                if (m_tokens[t.x][t.y] == 0)
                    free.push_back(t);
            if (free.empty())
                return; // waits for a free tile, still complete
            const TableTile cell = free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
            m_tokens[cell.x][cell.y] = mission.mission.reward;
            break;
        }
        }
        // Comes last because mission refers to the record's own entry, whose reward is read above.
        m_data.ChangeMission();
    }

    void CollectTokens(const RemoveLineList& lines)
    {
        // Enabled lines are expected at the front of the list; the first disabled one ends the
        // walk.
        for (const RemoveLineData& line : lines) {
            if (!line.isEnable)
                break;
            for (int i = 0; i < DataManager::MAP_MAX; ++i) {
                // A vertical line fixes x at posi and runs along y; the other direction fixes y
                // and runs along x.
                const int cx = line.direction == LINE_DIRECTION::VERTICAL ? line.posi : i;
                const int cy = line.direction == LINE_DIRECTION::VERTICAL ? i : line.posi;
                if (int& value = m_tokens[cx][cy]; value > 0) {
                    // Clamp: a long run of tokens must not overflow the multiplier.
                    const long long product = static_cast<long long>(m_data.m_score_multiple) * value;
                    // Tokens multiply rather than add: a multiplier of 2 and a token of 3 give 6,
                    // while 600,000 and a token of 2 stop at 1,000,000. Zeroing the cell keeps a
                    // token where two lines cross from counting twice.
                    m_data.m_score_multiple = static_cast<int>(std::min<long long>(product, 1'000'000));
                    value = 0;
                }
            }
        }
    }

    Simulator::Report& m_report;
    TableManager& m_tables;
    DataManager& m_data;
    // Built from m_tables, so it must stay declared after it: members are initialised in
    // declaration order.
    ScoreRules m_rules;
    VexoManager m_vexo;
    Bot m_bot;
    // Indexed [x][y]; 0 means no token, a positive value is the factor it multiplies by.
    std::array<std::array<int, DataManager::MAP_MAX>, DataManager::MAP_MAX> m_tokens {};
};

} // namespace

Simulator::Report Simulator::Run(const Options& options)
{
    Report report;
    report.games = std::max(options.games, 0);
    report.scores.reserve(static_cast<std::size_t>(report.games));
    // Seeded once for the whole run, so each later game continues the random sequence where the
    // previous one stopped.
    Random::Seed(options.seed);
    const auto start = std::chrono::steady_clock::now();
    SimulatedGame game(report);
    for (int i = 0; i < report.games; ++i)
        game.Play(options.maxPlacementsPerGame);
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

double Simulator::Report::MeanScore() const
{
    if (scores.empty())
        return 0.0;
    return std::accumulate(scores.begin(), scores.end(), 0.0) / static_cast<double>(scores.size());
}

long long Simulator::Report::Percentile(double p) const
{
    if (scores.empty())
        return 0;
    std::vector<long long> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    // Ten scores at p = 0.9 give rank 9, index 8. At p = 0 the rank is raised to 1, the lowest
    // score. With four scores the median is the second, not an average of the middle two.
    const auto rank = static_cast<std::size_t>(std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

long long Simulator::Report::BestScore() const
{
    return scores.empty() ? 0 : *std::max_element(scores.begin(), scores.end());
}

long long Simulator::Report::TotalPlacements() const
{
    // The 0LL start value makes the sum 64-bit although the entries are int.
    return std::accumulate(placements.begin(), placements.end(), 0LL);
}

double Simulator::Report::MeanPlacements() const
{
    return placements.empty() ? 0.0 : static_cast<double>(TotalPlacements()) / static_cast<double>(placements.size());
}

void Simulator::Print(const Report& r, std::ostream& out)
{
    const long long total = r.TotalPlacements();
    out << std::fixed << std::setprecision(1);
    out << "games                 " << r.games << "\n";
    out << "mean score            " << r.MeanScore() << "\n";
    out << "median score          " << r.Percentile(0.5) << "\n";
    out << "90th percentile       " << r.Percentile(0.9) << "\n";
    out << "best score            " << r.BestScore() << "\n";
    out << "placements per game   " << r.MeanPlacements() << "\n";
    if (r.cappedGames > 0)
        out << "games cut short       " << r.cappedGames << " (placement cap reached)\n";
    out << "lines per placement\n";
    for (std::size_t n = 0; n < r.linesPerPlacement.size(); ++n) {
        // A run without placements prints zero shares instead of dividing by zero.
        const double share = total ? 100.0 * static_cast<double>(r.linesPerPlacement[n]) / static_cast<double>(total) : 0.0;
        out << "  " << n << (n == 6 ? "+" : " ") << "  " << std::setw(10) << r.linesPerPlacement[n] << "  "
            << std::setw(5) << share << " %\n";
    }
    long long draws = 0;
    for (long long d : r.drawsByBlockId)
        draws += d;
    out << "blocks drawn (id: count, share)\n";
    for (std::size_t id = 1; id < r.drawsByBlockId.size(); ++id) {
        if (r.drawsByBlockId[id] == 0)
            continue;
        const double share = draws ? 100.0 * static_cast<double>(r.drawsByBlockId[id]) / static_cast<double>(draws) : 0.0;
        out << "  " << std::setw(3) << id << ": " << std::setw(10) << r.drawsByBlockId[id] << "  " << std::setw(5)
            << share << " %\n";
    }
    out << std::setprecision(0);
    out << "placements per second " << (r.seconds > 0 ? static_cast<double>(total) / r.seconds : 0.0) << "\n";
    out << std::setprecision(2) << "time                  " << r.seconds << " s\n";
}
