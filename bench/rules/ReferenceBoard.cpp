/*
 * Keeps a grid of filled cells, indexed as column then row, and answers where shapes fit and which
 * lines they complete. A shape is a list of offsets added to an origin. Placing and removing do no
 * bounds checks, so a placement should first pass IsEnableBlock, then go through TileAddMap and
 * GetRemoveLine. GetEnableRemoveLine previews the same result without a lasting change. Both line
 * queries return the same member list, which the next query overwrites.
 */
#include "ReferenceBoard.h"

#include "platform/base/Log.h"

#include <algorithm>

ReferenceBoard::ReferenceBoard(int maxX, int maxY)
    : maxX(maxX)
    , maxY(maxY)
{
    // make_unique value-initialises each column, so a new board starts empty.
    for (int x = 0; x < maxX; ++x)
        array_maps.push_back(std::make_unique<bool[]>(static_cast<std::size_t>(maxY)));
}

void ReferenceBoard::ReSetMap()
{
    for (int x = 0; x < maxX; ++x)
        for (int y = 0; y < maxY; ++y)
            array_maps[x][y] = false;
}

bool ReferenceBoard::IsCheckOutOfMap(const std::vector<TableTile>& shape, int x, int y) const
{
    for (const TableTile& t : shape)
        if (y + t.y < 0 || x + t.x < 0 || y + t.y >= maxY || x + t.x >= maxX)
            return true;
    return false;
}

// The bounds check must come first, because the loop below indexes the grid directly.
bool ReferenceBoard::IsEnableBlock(const std::vector<TableTile>& shape, int x, int y) const
{
    if (IsCheckOutOfMap(shape, x, y))
        return false;
    for (const TableTile& t : shape)
        if (array_maps[x + t.x][y + t.y])
            return false;
    return true;
}

// Tries every cell of the board as the origin and stops at the first fit.
bool ReferenceBoard::IsSetAnyBlock(const std::vector<TableTile>& shape) const
{
    for (int x = 0; x < maxX; ++x)
        for (int y = 0; y < maxY; ++y)
            if (IsEnableBlock(shape, x, y))
                return true;
    return false;
}

void ReferenceBoard::TileAddMap(const std::vector<TableTile>& shape, int x, int y)
{
    for (const TableTile& t : shape)
        TileAddMap(x + t.x, y + t.y);
}

// A cell that is already filled is logged and stays filled.
void ReferenceBoard::TileAddMap(int x, int y)
{
    if (array_maps[x][y]) {
        Log::Error("Already Added");
        return;
    }
    array_maps[x][y] = true;
}

// For VERTICAL, posi is a column (x); otherwise it is a row (y).
bool ReferenceBoard::IsLineFull(LINE_DIRECTION direction, int posi) const
{
    if (direction == LINE_DIRECTION::VERTICAL) {
        for (int y = 0; y < maxY; ++y)
            if (!array_maps[posi][y])
                return false;
        return true;
    }
    for (int x = 0; x < maxX; ++x)
        if (!array_maps[x][posi])
            return false;
    return true;
}

void ReferenceBoard::RemoveLine(LINE_DIRECTION direction, int posi)
{
    if (direction == LINE_DIRECTION::VERTICAL) {
        for (int y = 0; y < maxY; ++y)
            array_maps[posi][y] = false;
    } else {
        for (int x = 0; x < maxX; ++x)
            array_maps[x][posi] = false;
    }
}

// Clears the cells whatever filled them, so it undoes a placement only if those cells were free
// before it.
void ReferenceBoard::RemoveTile(const std::vector<TableTile>& shape, int x, int y)
{
    for (const TableTile& t : shape)
        array_maps[x + t.x][y + t.y] = false;
}

// Checks only the columns and rows spanned by the shape, which must not be empty. Offsets (0,0)
// and (1,0) at origin (3,5) test columns 3 and 4 and row 5.
void ReferenceBoard::FindLines(const std::vector<TableTile>& shape, int x, int y)
{
    int minX = x + shape.front().x, maxXs = minX, minY = y + shape.front().y, maxYs = minY;
    for (const TableTile& t : shape) {
        minX = std::min(minX, x + t.x);
        maxXs = std::max(maxXs, x + t.x);
        minY = std::min(minY, y + t.y);
        maxYs = std::max(maxYs, y + t.y);
    }
    // Resetting all entries lets the first disabled one mark the end of the list; columns are
    // packed first, then rows.
    m_array_removeLine.fill(RemoveLineData(false));
    std::size_t k = 0;
    for (int cx = minX; cx <= maxXs; ++cx)
        if (IsLineFull(LINE_DIRECTION::VERTICAL, cx))
            m_array_removeLine[k++] = RemoveLineData(LINE_DIRECTION::VERTICAL, cx, true);
    for (int cy = minY; cy <= maxYs; ++cy)
        if (IsLineFull(LINE_DIRECTION::HORIZONTAL, cy))
            m_array_removeLine[k++] = RemoveLineData(LINE_DIRECTION::HORIZONTAL, cy, true);
}

// Places the shape, looks for lines and takes it off again. The shape must fit on free cells, or
// the board is not restored.
const RemoveLineList& ReferenceBoard::GetEnableRemoveLine(const std::vector<TableTile>& shape, int x, int y)
{
    TileAddMap(shape, x, y);
    FindLines(shape, x, y);
    RemoveTile(shape, x, y);
    return m_array_removeLine;
}

// Expects the shape to be on the board already. All lines are found before any is cleared, so a
// full row crossing a full column still counts.
const RemoveLineList& ReferenceBoard::GetRemoveLine(const std::vector<TableTile>& shape, int x, int y)
{
    FindLines(shape, x, y);
    for (const RemoveLineData& line : m_array_removeLine) {
        if (!line.isEnable)
            break;
        RemoveLine(line.direction, line.posi);
    }
    return m_array_removeLine;
}
