#include "rules/MapManager.h"

#include "platform/Log.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <string>

MapManager::MapManager() { list_located_tiles.reserve(MAX_SIDE * MAX_SIDE); }

void MapManager::Init()
{
    const TableManager& tables = TableManager::Instance();
    maxX = std::clamp(tables.map_max_X, 1, MAX_SIDE);
    maxY = std::clamp(tables.map_max_Y, 1, MAX_SIDE);
    if (maxX != tables.map_max_X || maxY != tables.map_max_Y)
        Log::Error("MapManager: a board of " + std::to_string(tables.map_max_X) + " x "
            + std::to_string(tables.map_max_Y) + " cells does not fit, using " + std::to_string(maxX) + " x "
            + std::to_string(maxY));
    m_boardMask = 0;
    for (int x = 0; x < maxX; ++x)
        m_boardMask |= ColumnMask(x);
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
    std::uint64_t row = 0;
    for (int x = 0; x < maxX; ++x)
        row |= Bit(x, y);
    return row;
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
    if (IsCheckOutOfMap(shape, x, y))
        return false;
    for (const TableTile& t : shape)
        if (m_bits & Bit(x + t.x, y + t.y))
            return false;
    return true;
}

bool MapManager::IsSetAnyBlock(const std::vector<TableTile>& shape) const
{
    if (shape.empty())
        return true;
    long long minDx = shape.front().x, maxDx = minDx;
    long long minDy = shape.front().y, maxDy = minDy;
    for (const TableTile& t : shape) {
        minDx = std::min<long long>(minDx, t.x);
        maxDx = std::max<long long>(maxDx, t.x);
        minDy = std::min<long long>(minDy, t.y);
        maxDy = std::max<long long>(maxDy, t.y);
    }
    const long long width = maxDx - minDx + 1;
    const long long height = maxDy - minDy + 1;
    if (width > maxX || height > maxY)
        return false;

    // Work with the shape's bounding box corner p = anchor + (minDx, minDy).
    // p must keep the box on the board, and the anchor itself must be a
    // board cell (anchors off the board are never tried).
    const long long pxLow = std::max<long long>(0, minDx);
    const long long pxHigh = std::min<long long>(maxX - width, maxX - 1 + minDx);
    const long long pyLow = std::max<long long>(0, minDy);
    const long long pyHigh = std::min<long long>(maxY - height, maxY - 1 + minDy);
    if (pxLow > pxHigh || pyLow > pyHigh)
        return false;

    std::uint64_t corners = 0;
    const std::uint64_t column = ((std::uint64_t { 1 } << (pyHigh - pyLow + 1)) - 1) << pyLow;
    for (long long px = pxLow; px <= pxHigh; ++px)
        corners |= column << (px * MAX_SIDE);

    // A corner works when every cell of the shape is free: shifting the free
    // cells back by each cell's offset inside the box and intersecting tests
    // every corner in parallel. The corner mask keeps shifted-in bits of a
    // neighbouring column out.
    const std::uint64_t free = ~m_bits & m_boardMask;
    for (const TableTile& t : shape) {
        const long long shift = (t.x - minDx) * MAX_SIDE + (t.y - minDy);
        corners &= free >> shift;
        if (!corners)
            return false;
    }
    return corners != 0;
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
