#pragma once

#include "record/SlotCount.h"
#include "tables/TableRecords.h"

#include <array>
#include <memory>
#include <vector>

struct Block;
class DataManager;
class RandomStream;

// The three waiting slots and the weighted draw that refills them.
//
// Slots refer to the catalogue's own blocks (TableManager.block.blocks) with
// plain pointers; the store lives for the whole process, so they stay valid.
class BlockManager {
public:

    using Catalogue = std::vector<std::shared_ptr<TableBlock>>;

    // The catalogue of the bound table, not a copy (null before Init).
    const Catalogue* array_blocks = nullptr;
    // The waiting slots 0, 1, 2; nullptr for an empty slot.
    std::array<const TableBlock*, SLOT_COUNT> array_createBlocks {};

    // Draws from this catalogue, by the score of this record, with this
    // generator (the game's, or a simulated game's own); all three must
    // outlive the manager. Before it, nothing is drawn.
    void Init(const Block& table, const DataManager& record, RandomStream& random);
    void ResetBlock();
    // The guided first game's blocks: ids 3, 17 and 2 in slots 0, 1 and 2.
    void SetTutorial();
    // Draws a block for an empty slot; answers the slot's block either way
    // (nullptr for a slot number outside 0 ... 2 or an empty catalogue).
    const TableBlock* CreateNewBlock(int slotIndex);
    // The weighted draw among the spawn entries the current score has
    // reached; 0 when nothing can be drawn.
    int GetCreateBlockIndex() const;
    // The first catalogue entry with that id, else the first entry (nullptr
    // only for an empty catalogue).
    const TableBlock* GetBlockDataByIndex(int blockIndex) const;
    // The catalogue position of the first entry with that id, else 0.
    int GetBlockIndexDataByIndex(int blockIndex) const;
    const TableBlock* GetBlockByNumber(int slotIndex) const;
    void LoadSavedBlock(int slotindex, int blockindex);
    void RemoveBlock(int number);
    bool IsEnableBlockByIndex(int slotIndex) const;

private:
    const Block* m_table = nullptr;
    const DataManager* m_record = nullptr;  // whose score picks the entries
    RandomStream* m_random = nullptr;
    static bool IsSlot(int slotIndex) { return slotIndex >= 0 && slotIndex < SLOT_COUNT; }
};
