/*
 * Keeps the waiting slots as pointers into the catalogue and fills them by a weighted draw, from a
 * saved id or with the guided game's fixed blocks. Init must come first, since it binds the table,
 * the score record and the random source. Lookups by an unknown id fall back to the first
 * catalogue entry.
 */
#include "rules/BlockManager.h"

#include "platform/base/Random.h"
#include "record/DataManager.h"
#include "tables/TableManager.h"

#include <climits>

void BlockManager::Init(const Block& table, const DataManager& record, RandomStream& random)
{
    m_table = &table;
    m_record = &record;
    m_random = &random;
    array_blocks = &table.blocks;
    // Old pointers could refer to a previously bound table.
    array_createBlocks.fill(nullptr);
}

void BlockManager::ResetBlock() { array_createBlocks.fill(nullptr); }

void BlockManager::SetTutorial()
{
    array_createBlocks[0] = GetBlockDataByIndex(3);
    array_createBlocks[1] = GetBlockDataByIndex(17);
    array_createBlocks[2] = GetBlockDataByIndex(2);
}

const TableBlock* BlockManager::CreateNewBlock(int slotIndex)
{
    if (!IsSlot(slotIndex))
        return nullptr;
    const TableBlock*& slot = array_createBlocks[static_cast<std::size_t>(slotIndex)];
    // An occupied slot keeps its block and uses up no random number.
    if (!slot)
        slot = GetBlockDataByIndex(GetCreateBlockIndex());
    return slot;
}

int BlockManager::GetCreateBlockIndex() const
{
    if (!m_table || !m_record || !m_random)
        return 0;
    const long long score = m_record->m_score;
    const auto& spawns = m_table->spawnDatas;

    // Sums stay in 64 bits so no table can overflow them.
    long long total = 0;
    // With weights 5, 3 and 2 starting at scores 0, 0 and 100, a score of 50 leaves a total of 8.
    for (const TableSpawnBlock& entry : spawns)
        if (static_cast<long long>(entry.score) <= score)
            total += entry.probabillity;
    if (total <= 0)
        return 0;
    // NOTE: the random source takes an int range; the table checker rejects
    // weights that add up beyond it, this only keeps the call defined.
    const int drawTotal = total >= INT_MAX ? INT_MAX - 1 : static_cast<int>(total);
    const long long c = m_random->Range(1, drawTotal + 1);

    long long running = 0;
    // Must skip the same entries as the total did. In the example, a draw of 6 passes the first
    // entry at 5 and picks the second at 8.
    for (const TableSpawnBlock& entry : spawns) {
        if (static_cast<long long>(entry.score) > score)
            continue;
        running += entry.probabillity;
        if (running >= c)
            return entry.index;
    }
    return 0;
}

const TableBlock* BlockManager::GetBlockDataByIndex(int blockIndex) const
{
    if (!array_blocks || array_blocks->empty())
        return nullptr;
    for (const auto& block : *array_blocks)
        if (block->index == blockIndex)
            return block.get();
    return array_blocks->front().get();
}

int BlockManager::GetBlockIndexDataByIndex(int blockIndex) const
{
    if (!array_blocks)
        return 0;
    for (std::size_t i = 0; i < array_blocks->size(); ++i)
        if ((*array_blocks)[i]->index == blockIndex)
            return static_cast<int>(i);
    // Also a real position, so callers cannot tell an unknown id from the first entry.
    return 0;
}

const TableBlock* BlockManager::GetBlockByNumber(int slotIndex) const
{
    return IsSlot(slotIndex) ? array_createBlocks[static_cast<std::size_t>(slotIndex)] : nullptr;
}

void BlockManager::LoadSavedBlock(int slotindex, int blockindex)
{
    if (!IsSlot(slotindex) || !array_blocks || array_blocks->empty())
        return;
    // An unknown id therefore loads the first block instead of leaving the slot empty.
    const int position = GetBlockIndexDataByIndex(blockindex);
    array_createBlocks[static_cast<std::size_t>(slotindex)] = (*array_blocks)[static_cast<std::size_t>(position)].get();
}

void BlockManager::RemoveBlock(int number)
{
    if (IsSlot(number))
        array_createBlocks[static_cast<std::size_t>(number)] = nullptr;
}

bool BlockManager::IsEnableBlockByIndex(int slotIndex) const { return GetBlockByNumber(slotIndex) != nullptr; }
