#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Component.h"
#include "record/SlotCount.h"
#include "tables/TableRecords.h"

#include <array>
#include <functional>
#include <vector>

class GameBlock;
class GameTile;
class Node;

// The three waiting slots: a view for each block the puzzle engine draws,
// a pool of block views, and the turning of the player's touches into three
// calls to the game controller (a block was picked up, it is over board
// cell (x, y), it was let go over cell (x, y)). It also greys out blocks
// that fit nowhere, plays the slots' appearance when play starts and pulses
// a block when the player has been idle.
class GameBlockManager : public Component {
public:
    static constexpr int kInitialViews = 5;
    static constexpr int kGrowViews = 5;
    // The slots appear one after the other, this far apart.
    static constexpr float kSlotAppearDelay = 0.3f;
    // The idle pulse swings the slot between 1 and 1.2 at a third of a unit
    // per second.
    static constexpr float kPulseRate = 1.0f / 3.0f;
    static constexpr float kPulseMax = 1.2f;

    // Set in the scene. trans_blocks' local frame equals the board frame.
    Node* trans_blocks = nullptr;
    std::array<Node*, SLOT_COUNT> obj_light {};
    std::array<Node*, SLOT_COUNT> m_obj_slots {};
    std::array<Node*, SLOT_COUNT> m_trans_slots {};
    Node* m_trans_hide = nullptr;

    std::array<GameBlock*, SLOT_COUNT> m_array_blocks {};
    std::vector<GameBlock*> m_stack_blocks;
    int tileSize = 78;
    bool m_isblockSizeUpDown = false;
    std::function<void(int slot)> m_action_selectedBlockIndex;
    std::function<void(int x, int y)> m_action_dragBlockPosi;
    std::function<void(int x, int y)> m_action_putBlockPosi;

    void Init();
    void Create();
    void Push(GameBlock* block);
    GameBlock* Pop();
    void SetActions(std::function<void(int)> action_selectedBlockIndex, std::function<void(int, int)> action_dragBlockPosi,
        std::function<void(int, int)> action_putBlockPosi);

    void CreateNewBlock(int slotIndex, const TableBlock* new_block);
    void LoadSavedBlock();
    void ResetBlock();
    std::vector<GameTile*>& GetBlockTiles(int blockIndex);
    void PutBlockToMap(int blockIndex);
    void RemoveBlock(int blockIndex);
    void SetEnablePutMap(int slotIndex, bool isEnable);
    void ResetBlockPosition(int blockIndex);
    void SetShadowBlock(int slotIndex, bool isShow, int posiX, int posiY);
    TILE_TYPE GetBlockTileType(int slotIndex) const;
    Routine ShowStartBlocks();
    void SizeUpdownAnyBlock();

    void CallBackSelectBlock(int slot, Vector3 world);
    void CallBackDragBlock(int slot, Vector3 world);
    void CallBackEndDragBlock(int slot, Vector3 local);

    GameBlock* GetBlock(int slotIndex) const;
    // The slot whose block is being dragged, or -1.
    int DraggedSlot() const { return m_dragged_slot; }

    // The board cell a position of the board frame names: the nearest
    // cell, an exact half going to the even one.
    int ToCell(float position) const;

private:
    static bool IsSlot(int slotIndex) { return slotIndex >= 0 && slotIndex < SLOT_COUNT; }
    static bool IsPlayState();
    void ShowBlock(int slotIndex, const TableBlock* block);
    Routine SizeUpDown(Node* slot);

    std::vector<GameTile*> m_no_tiles;
    int m_dragged_slot = -1;
};
