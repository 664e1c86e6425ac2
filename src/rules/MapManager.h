#pragma once

#include "rules/LineDirection.h"
#include "tables/TableRecords.h"

#include <array>
#include <cstdint>
#include <vector>

// The rules' picture of the board: one flag per cell, set when the cell holds
// a tile. Cell (x, y) is column x, row y.
//
// NOTE: the flags live in one 64-bit word, column x in bits 8x ... 8x + 7
// (row y is bit 8x + y), so a fit test is a few masks and the search for any
// fit tests all 64 anchors at once, a few instructions per cell of the shape. The results, the search order where it is
// observable and the log messages are those of a plain grid of flags.
class MapManager {
public:
    static constexpr int MAX_SIDE = 8; // the word holds at most 8 x 8 cells

    MapManager();

    int maxX = 0; // columns, from TableManager::map_max_X
    int maxY = 0; // rows, from TableManager::map_max_Y
    // GetLocatedTiles' result, created once and reused.
    std::vector<TableTile> list_located_tiles;

    // Takes the board size (the tables' map_max_X and map_max_Y) and empties
    // every cell.
    void Init(int columns, int rows);
    void ReSetMap();

    bool IsCheckOutOfMap(const std::vector<TableTile>& shape, int x, int y) const;
    bool IsEnableBlock(const std::vector<TableTile>& shape, int x, int y) const;
    bool IsSetAnyBlock(const std::vector<TableTile>& shape) const;

    void TileAddMap(const std::vector<TableTile>& shape, int x, int y);
    // Logs "Already Added" when the cell is marked already.
    void TileAddMap(int x, int y);

    bool IsClear() const;
    bool IsLineFull(LINE_DIRECTION direction, int posi) const;
    void RemoveLine(LINE_DIRECTION direction, int posi);
    void RemoveTile(int x, int y);
    void RemoveTile(const std::vector<TableTile>& shape, int x, int y);

    // Every marked cell, x ascending, then y ascending; the same list object
    // every time, refilled by each call.
    const std::vector<TableTile>& GetLocatedTiles();

    // Read access for views, tests and benchmarks.
    bool IsTile(int x, int y) const;
    std::uint64_t Occupancy() const { return m_bits; }
    // The occupancy with the shape's cells at (x, y) added; the shape must
    // fit there.
    std::uint64_t WithShape(const std::vector<TableTile>& shape, int x, int y) const;
    // Whether the line is full in the given occupancy word.
    bool IsLineFullIn(std::uint64_t bits, LINE_DIRECTION direction, int posi) const;
    // Bit x (bit y) set for every full column (row) of the occupancy word.
    std::uint8_t FullColumnsIn(std::uint64_t bits) const;
    std::uint8_t FullRowsIn(std::uint64_t bits) const;
    // The shape's cells at (x, y) as occupancy bits; false (and no mask)
    // when a cell lies off the board.
    bool ShapeMask(const std::vector<TableTile>& shape, int x, int y, std::uint64_t& mask) const;

private:
    bool IsCell(long long x, long long y) const { return x >= 0 && x < maxX && y >= 0 && y < maxY; }
    static std::uint64_t Bit(int x, int y) { return std::uint64_t { 1 } << (x * MAX_SIDE + y); }
    std::uint64_t ColumnMask(int x) const;
    std::uint64_t RowMask(int y) const;

    static constexpr int MAX_OFFSET = MAX_SIDE - 1;

    std::uint64_t m_bits = 0;
    std::uint64_t m_boardMask = 0; // every cell of the board
    // Index d + MAX_OFFSET: the anchors from which an offset d in x (in y)
    // stays on the board.
    std::array<std::uint64_t, 2 * MAX_OFFSET + 1> m_anchorsByColumnOffset {};
    std::array<std::uint64_t, 2 * MAX_OFFSET + 1> m_anchorsByRowOffset {};
};
