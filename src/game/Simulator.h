#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <vector>

// Plays whole games with the rules, the scoring and the missions only (no
// scene, no window) so a designer can change a spawn or mission table and
// see the effect on scores in seconds. The bot chooses every placement; the
// same seed plays the same games.
class Simulator {
public:
    struct Options {
        int games = 100;
        std::uint64_t seed = 1;
        // A safety net against a table that never ends a game.
        int maxPlacementsPerGame = 20000;
    };

    struct Report {
        int games = 0;
        std::vector<long long> scores; // one per game, in play order
        std::vector<int> placements;   // one per game
        std::array<long long, 7> linesPerPlacement {}; // index = lines removed (6 = six or more)
        std::vector<long long> drawsByBlockId;         // index = block id (0 unused)
        int cappedGames = 0;
        double seconds = 0.0;

        double MeanScore() const;
        long long Percentile(double p) const; // nearest rank, p in [0, 1]
        long long BestScore() const;
        double MeanPlacements() const;
        long long TotalPlacements() const;
    };

    // The tables must be loaded. Uses the process's DataManager as the
    // record of each game (preferences in memory are best).
    static Report Run(const Options& options);
    static void Print(const Report& report, std::ostream& out);
};
