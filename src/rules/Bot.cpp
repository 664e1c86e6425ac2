#include "rules/Bot.h"

#include "rules/BitBoard.h"
#include "rules/VexoManager.h"

#include <algorithm>
#include <array>
#include <bit>

// The bot rates every placement it could make, so this file is the
// simulator's hot path. Everything works on whole occupancy words (column x in
// byte x, row y in bit y): a neighbour is a shift by 8 (columns) or 1 (rows),
// a count is a popcount, and "fits somewhere" tests all 64 anchors at once.

namespace {

constexpr int kSide = MapManager::MAX_SIDE;
constexpr int kMaxOffset = kSide - 1;
constexpr std::uint64_t kColumn0 = 0xFFull;
constexpr std::uint64_t kColumn7 = kColumn0 << (7 * kSide);
constexpr std::uint64_t kRow0 = 0x0101010101010101ull;
constexpr std::uint64_t kRow7 = kRow0 << 7;

// Every cell of a board of that many columns and rows.
std::uint64_t BoardMask(int columns, int rows)
{
    const std::uint64_t column = (std::uint64_t { 1 } << rows) - 1;
    std::uint64_t mask = 0;
    for (int x = 0; x < columns; ++x)
        mask |= column << (x * kSide);
    return mask;
}

// The cells of the columns set in `columns`, one byte each.
constexpr std::array<std::uint64_t, 256> kColumnsToCells = [] {
    std::array<std::uint64_t, 256> table {};
    for (unsigned c = 0; c < 256; ++c)
        for (int x = 0; x < kSide; ++x)
            if (c >> x & 1u)
                table[c] |= kColumn0 << (x * kSide);
    return table;
}();

// The free cells from which a solid w x h rectangle, growing right and up,
// stays free (start cells whose rectangle crosses a column's top are gone).
template <int W, int H>
bool RectangleFits(std::uint64_t free)
{
    constexpr std::uint64_t starts = [] {
        std::uint64_t rows = 0;
        for (int y = 0; y + H <= kSide; ++y)
            rows |= kRow0 << y;
        return rows;
    }();
    std::uint64_t up = free & starts;
    for (int k = 1; k < H; ++k)
        up &= free >> k;
    std::uint64_t fits = up;
    for (int k = 1; k < W; ++k)
        fits &= up >> (k * kSide);
    return fits != 0;
}

// One waiting block as the search needs it: the shifts that bring each cell's
// target onto its anchor, and the anchors from which every cell stays on the
// board.
struct ShapeSearch {
    std::array<int, kSide * kSide> shifts {};
    int count = 0;
    std::uint64_t onBoard = 0;
    std::uint64_t cells = 0; // the cells at anchor 0, rotated round the word

    ShapeSearch(const std::vector<TableTile>& tile, int columns, int rows)
    {
        onBoard = BoardMask(columns, rows);
        for (const TableTile& t : tile) {
            if (t.x < -kMaxOffset || t.x > kMaxOffset || t.y < -kMaxOffset || t.y > kMaxOffset) {
                onBoard = 0; // no anchor reaches that far
                return;
            }
            // The anchor columns x with x + t.x on the board, and the rows.
            onBoard &= Columns(std::max(0, -t.x), std::min(columns, columns - t.x))
                & kRow0 * Rows(std::max(0, -t.y), std::min(rows, rows - t.y));
            const int shift = t.x * kSide + t.y;
            if (std::find(shifts.begin(), shifts.begin() + count, shift) != shifts.begin() + count)
                continue; // the same cell twice
            // Distinct cells on the board from one anchor are at most 64;
            // a longer list can fit nowhere.
            if (count == static_cast<int>(shifts.size())) {
                onBoard = 0;
                return;
            }
            shifts[static_cast<std::size_t>(count++)] = shift;
            cells |= std::rotl(std::uint64_t { 1 }, shift);
        }
    }

    // Bytes x0 ... x1 - 1 of the word.
    static std::uint64_t Columns(int x0, int x1)
    {
        if (x1 <= x0)
            return 0;
        const int width = x1 - x0;
        const std::uint64_t bytes = width >= kSide ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << (width * kSide)) - 1;
        return bytes << (x0 * kSide);
    }

    // Bits y0 ... y1 - 1 of a byte.
    static std::uint64_t Rows(int y0, int y1) { return y1 <= y0 ? 0 : (std::uint64_t { 1 } << y1) - (std::uint64_t { 1 } << y0); }

    // Bit 8x + y set for every anchor (x, y) where the shape fits among the
    // free cells. A cell rotated in from the other end of the word belongs to
    // a target off the board, which onBoard has already excluded.
    std::uint64_t Anchors(std::uint64_t free) const
    {
        std::uint64_t anchors = onBoard;
        for (int i = 0; i < count && anchors; ++i)
            anchors &= std::rotr(free, shifts[static_cast<std::size_t>(i)]);
        return anchors;
    }

    // The shape's cells at an anchor where it fits.
    std::uint64_t At(int anchor) const { return std::rotl(cells, anchor); }
};

} // namespace

double Bot::RateBoard(std::uint64_t bits, int columns, int rows)
{
    const std::uint64_t board = BoardMask(columns, rows);
    const std::uint64_t filled = bits & board;
    const std::uint64_t empty = ~bits & board;
    // Off the board counts as filled for the sides of an empty cell.
    const std::uint64_t blocked = filled | ~board;
    const std::uint64_t left = blocked << kSide | kColumn0;
    const std::uint64_t right = blocked >> kSide | kColumn7;
    const std::uint64_t below = blocked << 1 | kRow0;
    const std::uint64_t above = blocked >> 1 | kRow7;
    // A single empty cell only a monomino can fill.
    const int holes = std::popcount(empty & left & right & below & above);
    // Each filled/empty border once: towards the right and upwards, both
    // cells on the board.
    const int edges = std::popcount((filled ^ filled >> kSide) & board & board >> kSide)
        + std::popcount((filled ^ filled >> 1) & board & board >> 1 & ~kRow7);

    double rating = 0.0;
    rating -= 9.0 * holes;
    rating -= 1.0 * edges;
    rating -= 0.5 * std::popcount(bits);
    // Room for the big shapes keeps the game going.
    if (!RectangleFits<3, 3>(empty))
        rating -= 25.0;
    if (!RectangleFits<5, 1>(empty))
        rating -= 10.0;
    if (!RectangleFits<1, 5>(empty))
        rating -= 10.0;
    return rating;
}

std::optional<Bot::Move> Bot::ChooseMove(const VexoManager& vexo) const
{
    const MapManager& map = vexo.mapManager;
    const BlockManager& blocks = vexo.blockManager;
    const std::uint64_t board = BoardMask(map.maxX, map.maxY);
    const std::uint64_t bits = map.Occupancy();
    const std::uint8_t allColumns = static_cast<std::uint8_t>((1u << map.maxX) - 1);
    const std::uint8_t allRows = static_cast<std::uint8_t>((1u << map.maxY) - 1);

    std::array<std::optional<ShapeSearch>, SLOT_COUNT> shapes;
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        if (const TableBlock* block = blocks.array_createBlocks[static_cast<std::size_t>(slot)])
            shapes[static_cast<std::size_t>(slot)].emplace(block->tile, map.maxX, map.maxY);

    std::optional<Move> best;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const TableBlock* block = blocks.array_createBlocks[static_cast<std::size_t>(slot)];
        if (!block)
            continue;
        const ShapeSearch& shape = *shapes[static_cast<std::size_t>(slot)];
        // Bit order is x ascending, then y ascending: the order ties go by.
        for (std::uint64_t anchors = shape.Anchors(~bits & board); anchors; anchors &= anchors - 1) {
            const int anchor = std::countr_zero(anchors);
            const std::uint64_t placed = bits | shape.At(anchor);
            // Cells off a smaller board count as filled for the line test.
            const std::uint8_t fullColumns = BitBoard::FullColumns(placed | ~board) & allColumns;
            const std::uint8_t fullRows = BitBoard::FullRows(placed | ~board) & allRows;
            const int lines = std::popcount(fullColumns) + std::popcount(fullRows);
            const std::uint64_t after
                = placed & ~(kColumnsToCells[fullColumns] | (kRow0 * fullRows & board));
            double value = static_cast<double>(block->tile.size()) + 40.0 * lines + 15.0 * lines * lines;
            if (after == 0)
                value += 200.0; // an emptied board pays a bonus
            value += RateBoard(after, map.maxX, map.maxY);
            // The other waiting blocks must still have somewhere to go.
            const std::uint64_t free = ~after & board;
            for (int other = 0; other < SLOT_COUNT; ++other) {
                const auto& next = shapes[static_cast<std::size_t>(other)];
                if (other != slot && next && next->Anchors(free) == 0)
                    value -= 150.0;
            }
            if (!best || value > best->value)
                best = Move { slot, anchor / kSide, anchor % kSide, lines, value };
        }
    }
    return best;
}
