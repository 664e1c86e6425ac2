#pragma once

#include "record/SlotCount.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

// Plays whole games with the game's own turn (rules, scoring, missions; no
// scene, no window) so a designer can change a spawn or mission table and
// see the effect on scores in seconds. The bot chooses every placement. Each
// game draws from a generator of its own, seeded from the seed and the
// game's number, so the same seed plays the same games on any number of
// threads.
class TableManager;

class Simulator {
public:
    // Placements counted by the lines they removed at once: 0 to 5, and the
    // last bucket six or more.
    static constexpr int LINE_BUCKETS = 7;
    using LineCounts = std::array<long long, LINE_BUCKETS>;
    static constexpr int LineBucket(int lines) { return lines < LINE_BUCKETS - 1 ? lines : LINE_BUCKETS - 1; }

    struct Options {
        int games = 100;
        std::uint64_t seed = 1;
        // A safety net against a table that never ends a game.
        int maxPlacementsPerGame = 20000;
        // 0: one per core.
        int threads = 0;
    };

    struct Report {
        int games = 0;
        std::vector<long long> scores; // one per game, in play order
        std::vector<int> placements;   // one per game
        LineCounts linesPerPlacement {};               // index: LineBucket(lines removed)
        std::vector<long long> drawsByBlockId;         // index = block id (0 unused)
        int cappedGames = 0;
        int threads = 1;
        double seconds = 0.0;

        double MeanScore() const;
        long long Percentile(double p) const; // nearest rank, p in [0, 1]
        long long BestScore() const;
        double MeanPlacements() const;
        long long TotalPlacements() const;
    };

    // The tables must be loaded; they are only read. Every game has its own
    // record, engine and generator, so games run side by side.
    static Report Run(const TableManager& tables, const Options& options);
    static void Print(const Report& report, std::ostream& out);
    // The seed of game n (0-based) of a run.
    static std::uint64_t GameSeed(std::uint64_t seed, int game);
};

class DataManager;
class VexoManager;

// One simulated game, turn by turn, for the simulator and for tests that
// hold it against the game in the scene.
class SimulatedGame {
public:
    explicit SimulatedGame(const TableManager& tables);
    ~SimulatedGame();
    SimulatedGame(const SimulatedGame&) = delete;
    SimulatedGame& operator=(const SimulatedGame&) = delete;

    // A new game: fresh record, empty board, three blocks drawn.
    void Start(std::uint64_t seed);
    // The bot's move and one whole turn; false (and nothing played) when no
    // waiting block fits.
    bool PlayTurn();

    const DataManager& Record() const;
    const VexoManager& Engine() const;
    int Placements() const { return m_placements; }
    // Lines removed per placement (by Simulator::LineBucket) and blocks drawn by id.
    const Simulator::LineCounts& LinesPerPlacement() const { return m_lines; }
    const std::vector<long long>& DrawsByBlockId() const { return m_draws; }

private:
    struct State;
    void CountDraws(const std::array<bool, SLOT_COUNT>& wasEmpty);

    const TableManager& m_tables;
    std::unique_ptr<State> m_state;
    int m_placements = 0;
    Simulator::LineCounts m_lines {};
    std::vector<long long> m_draws;
};
