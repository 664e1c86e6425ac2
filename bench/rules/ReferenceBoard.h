#pragma once

#include "rules/RemoveLineData.h"
#include "tables/TableRecords.h"

#include <memory>
#include <vector>

// The board rules written the plain way, as the yardstick for the bit
// board: a jagged array of flags, array_maps[x][y], and every search done
// cell by cell in the documented order. Benchmarks only.
class ReferenceBoard {
public:
    ReferenceBoard(int maxX, int maxY);

    int maxX;
    int maxY;
    std::vector<std::unique_ptr<bool[]>> array_maps;

    void ReSetMap();
    bool IsCheckOutOfMap(const std::vector<TableTile>& shape, int x, int y) const;
    bool IsEnableBlock(const std::vector<TableTile>& shape, int x, int y) const;
    bool IsSetAnyBlock(const std::vector<TableTile>& shape) const;
    void TileAddMap(const std::vector<TableTile>& shape, int x, int y);
    void TileAddMap(int x, int y);
    bool IsLineFull(LINE_DIRECTION direction, int posi) const;
    void RemoveLine(LINE_DIRECTION direction, int posi);
    void RemoveTile(const std::vector<TableTile>& shape, int x, int y);

    // The engine's two line searches over this board.
    const RemoveLineList& GetEnableRemoveLine(const std::vector<TableTile>& shape, int x, int y);
    const RemoveLineList& GetRemoveLine(const std::vector<TableTile>& shape, int x, int y);

    RemoveLineList m_array_removeLine {};

private:
    void FindLines(const std::vector<TableTile>& shape, int x, int y);
};
