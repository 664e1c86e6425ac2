#include "rules/Bot.h"

#include "rules/VexoManager.h"

#include <bit>

namespace {

constexpr int kSide = MapManager::MAX_SIDE;

std::uint64_t Cell(int x, int y) { return std::uint64_t { 1 } << (x * kSide + y); }

std::uint64_t ColumnMask(int x, int rows) { return ((std::uint64_t { 1 } << rows) - 1) << (x * kSide); }

std::uint64_t RowMask(int y, int columns)
{
    std::uint64_t row = 0;
    for (int x = 0; x < columns; ++x)
        row |= Cell(x, y);
    return row;
}

// The board with every full row and column cleared, and how many went.
std::uint64_t ClearFullLines(std::uint64_t bits, int columns, int rows, int& lines)
{
    std::uint64_t cleared = bits;
    lines = 0;
    for (int x = 0; x < columns; ++x) {
        const std::uint64_t mask = ColumnMask(x, rows);
        if ((bits & mask) == mask) {
            cleared &= ~mask;
            ++lines;
        }
    }
    for (int y = 0; y < rows; ++y) {
        const std::uint64_t mask = RowMask(y, columns);
        if ((bits & mask) == mask) {
            cleared &= ~mask;
            ++lines;
        }
    }
    return cleared;
}

// Whether a solid w x h rectangle fits anywhere on the board word.
bool RectangleFits(std::uint64_t bits, int columns, int rows, int w, int h)
{
    for (int x = 0; x + w <= columns; ++x)
        for (int y = 0; y + h <= rows; ++y) {
            std::uint64_t mask = 0;
            for (int dx = 0; dx < w; ++dx)
                mask |= (((std::uint64_t { 1 } << h) - 1) << y) << ((x + dx) * kSide);
            if ((bits & mask) == 0)
                return true;
        }
    return false;
}

bool ShapeFitsSomewhere(std::uint64_t bits, const MapManager& map, const std::vector<TableTile>& shape)
{
    for (int x = 0; x < map.maxX; ++x)
        for (int y = 0; y < map.maxY; ++y) {
            bool fits = true;
            for (const TableTile& t : shape) {
                const int cx = x + t.x;
                const int cy = y + t.y;
                if (cx < 0 || cy < 0 || cx >= map.maxX || cy >= map.maxY || (bits & Cell(cx, cy))) {
                    fits = false;
                    break;
                }
            }
            if (fits)
                return true;
        }
    return false;
}

} // namespace

double Bot::RateBoard(std::uint64_t bits, int columns, int rows)
{
    double rating = 0.0;
    int holes = 0;
    int edges = 0;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const bool filled = bits & Cell(x, y);
            int blockedSides = 0;
            const int nx[4] = { x - 1, x + 1, x, x };
            const int ny[4] = { y, y, y - 1, y + 1 };
            for (int i = 0; i < 4; ++i) {
                const bool outside = nx[i] < 0 || ny[i] < 0 || nx[i] >= columns || ny[i] >= rows;
                const bool neighbourFilled = outside || (bits & Cell(nx[i], ny[i]));
                if (!filled && neighbourFilled)
                    ++blockedSides;
                // Count each filled/empty border once (right and up only).
                if (i % 2 == 1 && !outside && filled != static_cast<bool>(bits & Cell(nx[i], ny[i])))
                    ++edges;
            }
            if (!filled && blockedSides == 4)
                ++holes; // a single empty cell only a monomino can fill
        }
    }
    rating -= 9.0 * holes;
    rating -= 1.0 * edges;
    rating -= 0.5 * std::popcount(bits);
    // Room for the big shapes keeps the game going.
    if (!RectangleFits(bits, columns, rows, 3, 3))
        rating -= 25.0;
    if (!RectangleFits(bits, columns, rows, 5, 1))
        rating -= 10.0;
    if (!RectangleFits(bits, columns, rows, 1, 5))
        rating -= 10.0;
    return rating;
}

std::optional<Bot::Move> Bot::ChooseMove(const VexoManager& vexo) const
{
    const MapManager& map = vexo.mapManager;
    const BlockManager& blocks = vexo.blockManager;
    std::optional<Move> best;

    for (int slot = 0; slot < BlockManager::SLOT_COUNT; ++slot) {
        const TableBlock* block = blocks.array_createBlocks[slot];
        if (!block)
            continue;
        for (int x = 0; x < map.maxX; ++x) {
            for (int y = 0; y < map.maxY; ++y) {
                if (!map.IsEnableBlock(block->tile, x, y))
                    continue;
                int lines = 0;
                const std::uint64_t after = ClearFullLines(map.WithShape(block->tile, x, y), map.maxX, map.maxY, lines);
                double value = static_cast<double>(block->tile.size()) + 40.0 * lines + 15.0 * lines * lines;
                if (after == 0)
                    value += 200.0; // an emptied board pays a bonus
                value += RateBoard(after, map.maxX, map.maxY);
                // The other waiting blocks must still have somewhere to go.
                for (int other = 0; other < BlockManager::SLOT_COUNT; ++other) {
                    const TableBlock* next = blocks.array_createBlocks[other];
                    if (other != slot && next && !ShapeFitsSomewhere(after, map, next->tile))
                        value -= 150.0;
                }
                if (!best || value > best->value)
                    best = Move { slot, x, y, lines, value };
            }
        }
    }
    return best;
}
