#pragma once

#include "rules/BlockManager.h"
#include "rules/MapManager.h"
#include "rules/RemoveLineData.h"

#include <functional>
#include <vector>

class DataManager;
class RandomStream;
class TableManager;

// The puzzle engine: places the block of a waiting slot, finds and removes
// the full lines a placement completes, refills empty slots and rebuilds
// itself from the saved game. It reports its changes through three
// callbacks, each called after its own state has changed and skipped when
// unset.
class VexoManager {
public:
    BlockManager blockManager;
    MapManager mapManager;

    std::function<void(int slotIndex, const TableBlock* block)> action_create_blocks;
    std::function<void(int slotIndex, const std::vector<TableTile>& tiles, int x, int y)> action_tile_add_map;
    std::function<void(int slotIndex)> action_remove_block;

    // The engine's one line list: both line searches fill and return it, so
    // a caller that keeps a result across frames copies it.
    RemoveLineList m_array_removeLine {};

    // Fresh slots and grid (BlockManager first, then MapManager) on these
    // tables, this record and this generator: the game's, or a simulated
    // game's own. They must outlive the engine.
    void Init(const TableManager& tables, DataManager& record, RandomStream& random);
    void ResetMap();
    void ResetBlock();
    void SetTutorial();
    // Rebuilds the grid and the slots from DataManager's saved game; no
    // callback is called.
    void LoadSavedGame();
    // Draws for every empty slot, 0 to 2.
    void CheckEndCreateBlock();
    // Draws only when the slot is empty, but tells action_create_blocks in
    // either case.
    void CreateNewBlock(int slotIndex);
    // Whether the slot holds a block that fits somewhere.
    bool IsEnablePutBlock(int slotIndex) const;
    // Whether the slot's block fits at anchor (x, y); false for an empty slot.
    bool IsEnablePutBlock(int blockIndex, int x, int y) const;
    // Marks the slot's block at (x, y); the slot keeps its block.
    void PutBlock(int blockIndex, int x, int y);
    void RemoveBlock(int blockIndex);
    bool IsClear() const;
    // The lines that placing the slot's block at (x, y) would complete. The
    // grid is left as it was; a block that does not fit there (or an empty
    // slot) completes nothing.
    const RemoveLineList& GetEnableRemoveLine(int blockIndex, int posiX, int posiY);
    // After the block's cells were added: finds the lines they complete and
    // removes them from the grid.
    const RemoveLineList& GetRemoveLine(const std::vector<TableTile>& tiles, int posiX, int posiY);
    // The board cells the shape spans at (posiX, posiY). An empty shape
    // gives an empty box (min above max).
    static void GetBlocksMinAndMax(const std::vector<TableTile>& tiles, int posiX, int posiY, int& minX,
        int& maxX, int& minY, int& maxY);
    const std::vector<TableTile>& GetLocatedTiles();

private:
    DataManager* m_record = nullptr; // the saved game LoadSavedGame reads

    // Fills m_array_removeLine with the full lines of `bits` that cross the
    // box, columns first, each in ascending order.
    void FindLines(std::uint64_t bits, int minX, int maxX, int minY, int maxY);
};
