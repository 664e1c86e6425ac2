/*
 * Plays games without a scene and gathers their figures into a printable report. SimulatedGame
 * holds one game's generator, record, engine, turn and bot; Start builds them anew, and PlayTurn
 * advances by one placement until the bot finds no move. Run shares the game numbers out among
 * threads, each reusing one SimulatedGame, and merges the results after the threads have joined.
 * Start must come before PlayTurn, Record or Engine, because the state does not exist until then.
 */
#include "rules/Simulator.h"

#include "platform/base/Random.h"
#include "record/DataManager.h"
#include "rules/Bot.h"
#include "rules/GameTurn.h"
#include "rules/VexoManager.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <numeric>
#include <ostream>
#include <thread>

struct SimulatedGame::State {
    // Members are built in this order and destroyed in reverse: the record needs the generator,
    // and the engine keeps the record's address. That address is also why a State stays in one
    // place on the heap.
    RandomStream random;
    DataManager record;
    VexoManager vexo;
    GameTurn turn;
    Bot bot;

    State(const TableManager& tables, std::uint64_t seed)
        : random(seed)
        , record(tables, random)
    {
        vexo.Init(tables, record, random);
        turn.Bind(vexo, record, tables, random);
    }
};

SimulatedGame::SimulatedGame(const TableManager& tables)
    : m_tables(tables)
{
    // Block ids index the counters, so the largest id sets their size, not the number of blocks.
    int maxId = 0;
    for (const auto& block : tables.block.blocks)
        maxId = std::max(maxId, block->index);
    m_draws.reserve(static_cast<std::size_t>(maxId) + 1);
}

// Defined here because the unique_ptr can only delete State where its type is complete.
SimulatedGame::~SimulatedGame() = default;

const DataManager& SimulatedGame::Record() const { return m_state->record; }

const VexoManager& SimulatedGame::Engine() const { return m_state->vexo; }

void SimulatedGame::Start(std::uint64_t seed)
{
    m_state = std::make_unique<State>(m_tables, seed);
    m_placements = 0;
    m_lines.fill(0);
    // The reserved capacity serves as the size, so restarting clears the counters without a new
    // allocation.
    m_draws.assign(m_draws.capacity(), 0);
    // As a new game in the scene: the record first (it draws the first
    // mission), then the slots.
    m_state->record.ResetData();
    std::array<bool, SLOT_COUNT> fits {};
    bool anyFits = false;
    m_state->turn.RefillAndTest(fits, anyFits);
    std::array<bool, SLOT_COUNT> allNew {};
    allNew.fill(true);
    CountDraws(allNew);
}

bool SimulatedGame::PlayTurn()
{
    State& s = *m_state;
    // Without a move nothing has been changed yet, so the finished game can still be read.
    const auto move = s.bot.ChooseMove(s.vexo);
    if (!move)
        return false;
    s.vexo.PutBlock(move->slot, move->x, move->y);
    const GameTurn::Placement placed = s.turn.Place(move->slot, move->x, move->y);
    ++m_lines[static_cast<std::size_t>(Simulator::LineBucket(placed.lineCount))];
    // The empty slots must be noted before Finish; afterwards a newly drawn block looks the same
    // as one that was already waiting.
    std::array<bool, SLOT_COUNT> wasEmpty {};
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        wasEmpty[static_cast<std::size_t>(slot)] = !s.vexo.blockManager.IsEnableBlockByIndex(slot);
    s.turn.Finish(placed);
    CountDraws(wasEmpty);
    ++m_placements;
    return true;
}

void SimulatedGame::CountDraws(const std::array<bool, SLOT_COUNT>& wasEmpty)
{
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const TableBlock* block = m_state->vexo.blockManager.GetBlockByNumber(slot);
        // A block that was already waiting was counted when it was drawn, and a slot may still be
        // empty.
        if (!wasEmpty[static_cast<std::size_t>(slot)] || !block)
            continue;
        if (static_cast<std::size_t>(block->index) >= m_draws.size())
            m_draws.resize(static_cast<std::size_t>(block->index) + 1, 0);
        ++m_draws[static_cast<std::size_t>(block->index)];
    }
}

namespace {

// What the report keeps of one game.
struct GameResult {
    long long score = 0;
    int placements = 0;
    bool capped = false;
    Simulator::LineCounts lines {};
    std::vector<long long> draws;
};

} // namespace

std::uint64_t Simulator::GameSeed(std::uint64_t seed, int game)
{
    // Depends on these two numbers alone, so any game of a run can be replayed by itself through
    // SimulatedGame::Start.
    return RandomStream::Derive(seed, static_cast<std::uint64_t>(game));
}

Simulator::Report Simulator::Run(const TableManager& tables, const Options& options)
{
    Report report;
    report.games = std::max(options.games, 0);
    // hardware_concurrency may return 0 when the core count is unknown.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // With 16 cores and 3 games this gives 3 threads; with no games, one thread that finds nothing
    // to do.
    report.threads = std::clamp(options.threads > 0 ? options.threads : cores, 1, std::max(report.games, 1));
    // Sized before the threads start and not resized while they run, so each writes its own
    // elements without a lock.
    std::vector<GameResult> results(static_cast<std::size_t>(report.games));
    std::atomic<int> next { 0 };

    // Each thread takes the next game number until none is left; a game's
    // result goes to its own place, so the order of finishing never shows.
    auto work = [&] {
        SimulatedGame game(tables);
        for (int g = next++; g < report.games; g = next++) {
            game.Start(GameSeed(options.seed, g));
            int placements = 0;
            // The cap is tested first, so PlayTurn is not called beyond it. A game that reaches
            // the cap counts as capped even if no move was left.
            while (placements < options.maxPlacementsPerGame && game.PlayTurn())
                ++placements;
            GameResult& r = results[static_cast<std::size_t>(g)];
            r.score = game.Record().m_score;
            r.placements = game.Placements();
            r.capped = placements >= options.maxPlacementsPerGame;
            r.lines = game.LinesPerPlacement();
            r.draws = game.DrawsByBlockId();
        }
    };
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(report.threads - 1));
    // The calling thread does a share of the work too, so one thread fewer is started.
    for (int t = 1; t < report.threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    // Measured after the joins, so it covers all play but not the merging below.
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    report.scores.reserve(results.size());
    report.placements.reserve(results.size());
    for (const GameResult& r : results) {
        report.scores.push_back(r.score);
        report.placements.push_back(r.placements);
        report.cappedGames += r.capped ? 1 : 0;
        for (std::size_t n = 0; n < r.lines.size(); ++n)
            report.linesPerPlacement[n] += r.lines[n];
        // Games may return counters of different lengths; the total grows to the longest.
        if (r.draws.size() > report.drawsByBlockId.size())
            report.drawsByBlockId.resize(r.draws.size(), 0);
        for (std::size_t id = 0; id < r.draws.size(); ++id)
            report.drawsByBlockId[id] += r.draws[id];
    }
    return report;
}

double Simulator::Report::MeanScore() const
{
    if (scores.empty())
        return 0.0;
    // Starting from 0.0 makes the sum a double, so large scores cannot overflow an integer.
    return std::accumulate(scores.begin(), scores.end(), 0.0) / static_cast<double>(scores.size());
}

long long Simulator::Report::Percentile(double p) const
{
    if (scores.empty())
        return 0;
    // Sorts a copy, because scores keeps the play order.
    std::vector<long long> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    // Five scores at p = 0.5 give 2.5, rounded up to rank 3, the middle one at index 2. For p = 0
    // the rank is raised to 1, the smallest score.
    const auto rank = static_cast<std::size_t>(std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

long long Simulator::Report::BestScore() const
{
    return scores.empty() ? 0 : *std::max_element(scores.begin(), scores.end());
}

long long Simulator::Report::TotalPlacements() const
{
    return std::accumulate(placements.begin(), placements.end(), 0LL);
}

double Simulator::Report::MeanPlacements() const
{
    return placements.empty() ? 0.0 : static_cast<double>(TotalPlacements()) / static_cast<double>(placements.size());
}

void Simulator::Print(const Report& r, std::ostream& out)
{
    const long long total = r.TotalPlacements();
    // The number format set here and below stays on the caller's stream after the return.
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
        // Each placement falls into one bucket, so the total is the right divisor; with no
        // placements the share is 0 instead of a division by zero.
        const double share = total ? 100.0 * static_cast<double>(r.linesPerPlacement[n]) / static_cast<double>(total) : 0.0;
        const bool last = n + 1 == r.linesPerPlacement.size();
        out << "  " << n << (last ? "+" : " ") << "  " << std::setw(10) << r.linesPerPlacement[n] << "  "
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
    // Total placements over wall time, so the rate covers all threads together; the line below
    // divides it by their number.
    const double perSecond = r.seconds > 0 ? static_cast<double>(total) / r.seconds : 0.0;
    out << "placements per second " << perSecond << " on " << r.threads << (r.threads == 1 ? " thread" : " threads")
        << ", " << perSecond / r.threads << " per thread\n";
    out << std::setprecision(2) << "time                  " << r.seconds << " s\n";
}
