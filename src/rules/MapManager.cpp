#include "rules/MapManager.h"

#include "rules/BitBoard.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <bit>
#include <string>

MapManager::MapManager() { list_located_tiles.reserve(MAX_SIDE * MAX_SIDE); }

void MapManager::Init(int columns, int rows)
{
    maxX = std::clamp(columns, 1, MAX_SIDE);
    maxY = std::clamp(rows, 1, MAX_SIDE);
    if (maxX != columns || maxY != rows)
        Log::Error("MapManager: a board of " + std::to_string(columns) + " x " + std::to_string(rows)
            + " cells does not fit, using " + std::to_string(maxX) + " x " + std::to_string(maxY));
    m_boardMask = 0;
    for (int x = 0; x < maxX; ++x)
        m_boardMask |= ColumnMask(x);
    // For each offset, the anchors whose target column (row) is on the board.
    for (int d = -MAX_OFFSET; d <= MAX_OFFSET; ++d) {
        std::uint64_t anchorsByColumn = 0;
        std::uint64_t anchorsByRow = 0;
        for (int x = 0; x < maxX; ++x)
            for (int y = 0; y < maxY; ++y) {
                if (x + d >= 0 && x + d < maxX)
                    anchorsByColumn |= Bit(x, y);
                if (y + d >= 0 && y + d < maxY)
                    anchorsByRow |= Bit(x, y);
            }
        m_anchorsByColumnOffset[d + MAX_OFFSET] = anchorsByColumn;
        m_anchorsByRowOffset[d + MAX_OFFSET] = anchorsByRow;
    }
    m_bits = 0;
}

void MapManager::ReSetMap() { m_bits = 0; }

std::uint64_t MapManager::ColumnMask(int x) const
{
    const std::uint64_t column = (std::uint64_t { 1 } << maxY) - 1;
    return column << (x * MAX_SIDE);
}

std::uint64_t MapManager::RowMask(int y) const
{
    // Bit y of every column of the board.
    return (m_boardMask / 0xFF & 0x0101010101010101ull) << y & m_boardMask;
}

bool MapManager::IsCheckOutOfMap(const std::vector<TableTile>& shape, int x, int y) const
{
    for (const TableTile& t : shape)
        if (!IsCell(static_cast<long long>(x) + t.x, static_cast<long long>(y) + t.y))
            return true;
    return false;
}

bool MapManager::IsEnableBlock(const std::vector<TableTile>& shape, int x, int y) const
{
    // The whole shape must be on the board before any cell is read.
    std::uint64_t mask = 0;
    return ShapeMask(shape, x, y, mask) && (mask & m_bits) == 0;
}

bool MapManager::ShapeMask(const std::vector<TableTile>& shape, int x, int y, std::uint64_t& mask) const
{
    mask = 0;
    for (const TableTile& t : shape) {
        const long long cx = static_cast<long long>(x) + t.x;
        const long long cy = static_cast<long long>(y) + t.y;
        if (!IsCell(cx, cy))
            return false;
        mask |= Bit(static_cast<int>(cx), static_cast<int>(cy));
    }
    return true;
}

bool MapManager::IsSetAnyBlock(const std::vector<TableTile>& shape) const
{
    // Every anchor of the board at once: bit 8x + y of `anchors` stays set
    // while anchor (x, y) still works. For each cell offset d, the anchors
    // whose target cell is on the board come from two small tables, and the
    // anchors whose target cell is free come from the free cells rotated back
    // by d. A rotated-in bit always belongs to a target off the board, which
    // the tables have already excluded.
    std::uint64_t anchors = m_boardMask;
    const std::uint64_t free = ~m_bits & m_boardMask;
    for (const TableTile& t : shape) {
        if (t.x < -MAX_OFFSET || t.x > MAX_OFFSET || t.y < -MAX_OFFSET || t.y > MAX_OFFSET)
            return false; // no anchor of the board reaches that far
        const int shift = t.x * MAX_SIDE + t.y;
        anchors &= m_anchorsByColumnOffset[t.x + MAX_OFFSET] & m_anchorsByRowOffset[t.y + MAX_OFFSET]
            & std::rotr(free, shift);
        if (!anchors)
            return false;
    }
    return true; // an empty shape fits at every anchor
}

void MapManager::TileAddMap(const std::vector<TableTile>& shape, int x, int y)
{
    for (const TableTile& t : shape)
        TileAddMap(x + t.x, y + t.y);
}

void MapManager::TileAddMap(int x, int y)
{
    if (!IsCell(x, y)) {
        Log::Error("MapManager: cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the board");
        return;
    }
    if (m_bits & Bit(x, y)) {
        Log::Error("Already Added");
        return;
    }
    m_bits |= Bit(x, y);
}

bool MapManager::IsClear() const { return m_bits == 0; }

bool MapManager::IsLineFull(LINE_DIRECTION direction, int posi) const { return IsLineFullIn(m_bits, direction, posi); }

bool MapManager::IsLineFullIn(std::uint64_t bits, LINE_DIRECTION direction, int posi) const
{
    if (direction == LINE_DIRECTION::VERTICAL) {
        if (posi < 0 || posi >= maxX)
            return false;
        const std::uint64_t mask = ColumnMask(posi);
        return (bits & mask) == mask;
    }
    if (posi < 0 || posi >= maxY)
        return false;
    const std::uint64_t mask = RowMask(posi);
    return (bits & mask) == mask;
}

void MapManager::RemoveLine(LINE_DIRECTION direction, int posi)
{
    if (direction == LINE_DIRECTION::VERTICAL) {
        if (posi >= 0 && posi < maxX)
            m_bits &= ~ColumnMask(posi);
    } else if (posi >= 0 && posi < maxY) {
        m_bits &= ~RowMask(posi);
    }
}

void MapManager::RemoveTile(int x, int y)
{
    if (IsCell(x, y))
        m_bits &= ~Bit(x, y);
}

void MapManager::RemoveTile(const std::vector<TableTile>& shape, int x, int y)
{
    for (const TableTile& t : shape)
        RemoveTile(x + t.x, y + t.y);
}

const std::vector<TableTile>& MapManager::GetLocatedTiles()
{
    list_located_tiles.clear();
    for (int x = 0; x < maxX; ++x)
        for (int y = 0; y < maxY; ++y)
            if (m_bits & Bit(x, y))
                list_located_tiles.emplace_back(x, y);
    return list_located_tiles;
}

bool MapManager::IsTile(int x, int y) const { return IsCell(x, y) && (m_bits & Bit(x, y)); }

std::uint64_t MapManager::WithShape(const std::vector<TableTile>& shape, int x, int y) const
{
    std::uint64_t bits = m_bits;
    for (const TableTile& t : shape)
        if (IsCell(static_cast<long long>(x) + t.x, static_cast<long long>(y) + t.y))
            bits |= Bit(x + t.x, y + t.y);
    return bits;
}

std::uint8_t MapManager::FullColumnsIn(std::uint64_t bits) const
{
    // Cells off a smaller board count as filled, columns off it are dropped.
    return BitBoard::FullColumns(bits | ~m_boardMask) & static_cast<std::uint8_t>((1u << maxX) - 1);
}

std::uint8_t MapManager::FullRowsIn(std::uint64_t bits) const
{
    return BitBoard::FullRows(bits | ~m_boardMask) & static_cast<std::uint8_t>((1u << maxY) - 1);
}
