#pragma once

#include <cstdint>
#include <optional>

class VexoManager;

// A player for the simulator, the autoplay mode and the soak trials. It
// tries every waiting slot at every anchor and scores each placement by the
// lines it removes, the points it earns and the shape of the board it leaves
// (holes, isolated cells, ragged edges, whether the other waiting blocks and
// the large shapes still fit). Ties go to the first placement in the order
// slot 0 ... 2, x ascending, y ascending, so the same game state always gives
// the same move.
class Bot {
public:
    struct Move {
        int slot = -1;
        int x = 0;
        int y = 0;
        int lines = 0;      // lines this placement removes
        double value = 0.0; // the bot's rating, higher is better
    };

    // The best placement for the engine's current board and slots, or
    // nothing when no waiting block fits anywhere.
    std::optional<Move> ChooseMove(const VexoManager& vexo) const;

    // The rating of a board word left after a placement (without the
    // points); public for tests.
    static double RateBoard(std::uint64_t bits, int columns, int rows);
};
