/*
 * Lends pooled block views to the waiting slots and turns their touches into slot and cell numbers
 * for the owner. Pop supplies a view, ShowBlock fills it and records it in m_array_blocks, and
 * RemoveBlock strips it and pushes it back. A drag runs through the select, drag and end
 * callbacks, tied together by m_dragged_slot. Init has to run first, and SetActions before touches
 * can reach the owner. To land a block, the tiles from GetBlockTiles are handed to the board
 * before PutBlockToMap drops the view.
 */
#include "board/GameBlockManager.h"

#include "board/GameBlock.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "record/DataManager.h"
#include "tables/TableManager.h"

#include <cmath>
#include <string>

void GameBlockManager::Init()
{
    tileSize = TableManager::Instance().tile_size;
    m_array_blocks.fill(nullptr);
    m_stack_blocks.reserve(kInitialViews + kGrowViews);
    for (int i = 0; i < kInitialViews; ++i)
        Create();
}

// Adds one view to the pool. A failed instantiation is only logged, so the pool may hold fewer
// views than were asked for.
void GameBlockManager::Create()
{
    Node* node = Resources::Instantiate("InGame/GameBlock", m_trans_hide ? m_trans_hide : GetNode());
    GameBlock* block = node ? node->GetComponent<GameBlock>() : nullptr;
    if (!block) {
        Log::Error("GameBlockManager: the template InGame/GameBlock has no GameBlock");
        return;
    }
    block->Init();
    Push(block);
}

// The caller must already have taken the view out of its slot's use. Nothing here checks for
// duplicates, and a view pushed twice would later be lent to two slots.
void GameBlockManager::Push(GameBlock* block)
{
    if (!block)
        return;
    if (m_trans_hide)
        block->GetNode()->SetParent(m_trans_hide, Node::KeepWorld::Yes);
    m_stack_blocks.push_back(block);
}

// Takes the view returned last. An empty pool grows by kGrowViews at once; null comes back only if
// none of those could be created, so callers have to test for it.
GameBlock* GameBlockManager::Pop()
{
    if (m_stack_blocks.empty())
        for (int i = 0; i < kGrowViews; ++i)
            Create();
    if (m_stack_blocks.empty())
        return nullptr;
    GameBlock* block = m_stack_blocks.back();
    m_stack_blocks.pop_back();
    return block;
}

void GameBlockManager::SetActions(std::function<void(int)> action_selectedBlockIndex,
    std::function<void(int, int)> action_dragBlockPosi, std::function<void(int, int)> action_putBlockPosi)
{
    m_action_selectedBlockIndex = std::move(action_selectedBlockIndex);
    m_action_dragBlockPosi = std::move(action_dragBlockPosi);
    m_action_putBlockPosi = std::move(action_putBlockPosi);
}

GameBlock* GameBlockManager::GetBlock(int slotIndex) const
{
    return IsSlot(slotIndex) ? m_array_blocks[static_cast<std::size_t>(slotIndex)] : nullptr;
}

// Expects a valid slotIndex and a non-null block; CreateNewBlock and LoadSavedBlock check both
// beforehand.
void GameBlockManager::ShowBlock(int slotIndex, const TableBlock* block)
{
    // A slot never holds two views: one still there is recycled first.
    if (GetBlock(slotIndex))
        RemoveBlock(slotIndex);
    GameBlock* view = Pop();
    if (!view)
        return;
    view->m_blockData = block;
    view->m_slotIndex = slotIndex;
    // Parented first, so the tiles it takes from the pool are enabled in
    // their new place.
    Node* node = view->GetNode();
    node->SetParent(m_trans_slots[static_cast<std::size_t>(slotIndex)], Node::KeepWorld::No);
    node->localPosition = {};
    node->localScale = Vector3::One();
    view->ResetShadowPosition();
    view->SetTiles();
    // Set again at each showing. The lambdas capture this, so the manager has to outlive any view
    // that can still send touches.
    view->SetActions([this](int slot, Vector3 world) { CallBackSelectBlock(slot, world); },
        [this](int slot, Vector3 world) { CallBackDragBlock(slot, world); },
        [this](int slot, Vector3 local) { CallBackEndDragBlock(slot, local); });
    m_array_blocks[static_cast<std::size_t>(slotIndex)] = view;
}

void GameBlockManager::CreateNewBlock(int slotIndex, const TableBlock* new_block)
{
    if (!IsSlot(slotIndex) || !new_block) {
        Log::Error("GameBlockManager: no block to show in slot " + std::to_string(slotIndex));
        return;
    }
    ShowBlock(slotIndex, new_block);
    // Hidden and shown again, so the slot and its highlight replay what they
    // play on being shown.
    for (Node* node : { m_obj_slots[static_cast<std::size_t>(slotIndex)], obj_light[static_cast<std::size_t>(slotIndex)] }) {
        if (node) {
            node->SetActive(false);
            node->SetActive(true);
        }
    }
}

// Saved indices count from 1: index 1 is catalogue entry 0, while index 0 gives -1 and is logged
// and skipped. One bad slot does not stop the others from loading. Unlike CreateNewBlock, this
// does not switch the slots off and on.
void GameBlockManager::LoadSavedBlock()
{
    const DataManager& data = DataManager::Instance();
    const auto& catalogue = TableManager::Instance().block.blocks;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const GameBlockData& saved = data.m_array_wait_block_data[static_cast<std::size_t>(slot)];
        if (!saved.isEnable)
            continue;
        // Widened before subtracting, so the comparison with the catalogue size is signed and a
        // very low index cannot wrap round.
        const long long position = static_cast<long long>(saved.index) - 1;
        if (position < 0 || position >= static_cast<long long>(catalogue.size())) {
            Log::Error("GameBlockManager: saved slot " + std::to_string(slot) + " names no catalogue block ("
                + std::to_string(saved.index) + ")");
            continue;
        }
        ShowBlock(slot, catalogue[static_cast<std::size_t>(position)].get());
    }
}

void GameBlockManager::ResetBlock()
{
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        if (GetBlock(slot))
            RemoveBlock(slot);
    m_dragged_slot = -1;
}

// Returns the view's own list, not a copy, so changes made by the caller reach the view. For an
// empty slot it is the shared m_no_tiles, cleared at each such call so that nothing a caller added
// lingers.
std::vector<GameTile*>& GameBlockManager::GetBlockTiles(int blockIndex)
{
    GameBlock* view = GetBlock(blockIndex);
    if (!view) {
        m_no_tiles.clear();
        return m_no_tiles;
    }
    return view->m_list_tiles;
}

void GameBlockManager::PutBlockToMap(int blockIndex)
{
    // The tiles now belong to the board. Clearing the list first keeps RemoveBlock from sending
    // them to the pool while they are on show; the shadow tiles still go back.
    if (GameBlock* view = GetBlock(blockIndex))
        view->m_list_tiles.clear();
    RemoveBlock(blockIndex);
}

// An empty or invalid slot is ignored, so a second call does nothing. The saved waiting blocks are
// not touched here.
void GameBlockManager::RemoveBlock(int blockIndex)
{
    GameBlock* view = GetBlock(blockIndex);
    if (!view)
        return;
    view->RemoveBlock();
    // A view recycled mid-return must not finish its homing in the pool.
    view->StopRoutine(view->m_routine_back_position);
    view->m_routine_back_position = {};
    view->ResetShadowPosition();
    view->ResetPosition();
    Push(view);
    m_array_blocks[static_cast<std::size_t>(blockIndex)] = nullptr;
    if (m_dragged_slot == blockIndex)
        m_dragged_slot = -1;
}

void GameBlockManager::SetEnablePutMap(int slotIndex, bool isEnable)
{
    if (GameBlock* view = GetBlock(slotIndex))
        view->SetEnablePutBlock(isEnable);
}

void GameBlockManager::ResetBlockPosition(int blockIndex)
{
    GameBlock* view = GetBlock(blockIndex);
    if (!view)
        return;
    // A block sent home without a release (the application was paused mid
    // drag) still has its tiles spread.
    view->SpreadTiles(false);
    view->BackToSlotPosition(m_trans_slots[static_cast<std::size_t>(blockIndex)]);
    if (m_dragged_slot == blockIndex)
        m_dragged_slot = -1;
}

void GameBlockManager::SetShadowBlock(int slotIndex, bool isShow, int posiX, int posiY)
{
    if (GameBlock* view = GetBlock(slotIndex))
        view->SetActiveShadow(isShow, static_cast<float>(posiX), static_cast<float>(posiY));
}

TILE_TYPE GameBlockManager::GetBlockTileType(int slotIndex) const
{
    const GameBlock* view = GetBlock(slotIndex);
    return view ? view->GetBlockTileType() : TILE_TYPE::GRAY;
}

// With three slots they appear at 0, 0.3 and 0.6 seconds. A null slot still uses up its delay,
// which keeps the rhythm of the others.
Routine GameBlockManager::ShowStartBlocks()
{
    // Hiding a slot stops a return under way; the block is put at rest
    // first so it does not reappear half way home.
    for (GameBlock* view : m_array_blocks) {
        if (view && view->IsReturning()) {
            view->StopRoutine(view->m_routine_back_position);
            view->m_routine_back_position = {};
            view->ResetShadowPosition();
            view->ResetPosition();
        }
    }
    for (Node* slot : m_obj_slots)
        if (slot)
            slot->SetActive(false);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (i > 0)
            co_await Seconds { kSlotAppearDelay };
        if (Node* slot = m_obj_slots[static_cast<std::size_t>(i)])
            slot->SetActive(true);
    }
}

// Searches from a random slot and wraps round, so a start at 2 tries 2, 0, 1. The first block that
// can be put is pulsed, and if there is none nothing starts. The flag is raised before the routine
// starts, which keeps a second pulse from running beside it.
void GameBlockManager::SizeUpdownAnyBlock()
{
    if (m_isblockSizeUpDown)
        return;
    const int first = Random::Range(0, SLOT_COUNT);
    for (int step = 0; step < SLOT_COUNT; ++step) {
        const int slot = (first + step) % SLOT_COUNT;
        const GameBlock* view = GetBlock(slot);
        if (view && view->m_isEnablePut) {
            m_isblockSizeUpDown = true;
            StartRoutine(SizeUpDown(m_trans_slots[static_cast<std::size_t>(slot)]));
            return;
        }
    }
}

Routine GameBlockManager::SizeUpDown(Node* slot)
{
    float v = 1.0f;
    bool up = true;
    while (m_isblockSizeUpDown) {
        co_await NextFrame {};
        if (up) {
            v += Time::DeltaTime() * kPulseRate;
            up = !(v > kPulseMax);
        } else {
            v -= Time::DeltaTime() * kPulseRate;
            up = v < 1.0f;
        }
        slot->localScale = { v, v, 1.0f };
    }
    slot->localScale = Vector3::One();
}

bool GameBlockManager::IsPlayState()
{
    const GAME_STATE state = DataManager::Instance().m_game_state;
    return state == GAME_STATE::PLAY_GAME_FIRST || state == GAME_STATE::PLAY_GAME_SECOND;
}

// With tiles of 78 units, 100 / 78 is about 1.28 and gives cell 1, 117 / 78 = 1.5 gives 2, and 195
// / 78 = 2.5 also gives 2. Positions left of or below the board give negative cells, and nothing
// is clamped here.
int GameBlockManager::ToCell(float position) const
{
    return static_cast<int>(std::nearbyint(position / static_cast<float>(tileSize)));
}

void GameBlockManager::CallBackSelectBlock(int slot, Vector3 world)
{
    GameBlock* view = GetBlock(slot);
    if (!IsPlayState() || !view || !view->m_isEnablePut)
        return;
    // Moved under trans_blocks before it is positioned, because the local position must be
    // measured in the board's frame for ToCell to name a board cell.
    view->SelectBlock(trans_blocks);
    view->ChangeShadowParent(trans_blocks);
    view->ChangeWorldToLocalPositionUpPosiY(world);
    view->SetActiveShadow(false);
    view->ChangeShadowBlock(false);
    view->SpreadTiles(true);
    // Set before the owner is told, so DraggedSlot() already answers this slot inside the action.
    m_dragged_slot = slot;
    if (m_action_selectedBlockIndex)
        m_action_selectedBlockIndex(slot);
}

void GameBlockManager::CallBackDragBlock(int slot, Vector3 world)
{
    GameBlock* view = GetBlock(slot);
    // Only the block that was picked up follows the finger: one sent home
    // while the finger stayed down (the application was paused) stays home.
    if (!IsPlayState() || !view || !view->m_isEnablePut || slot != m_dragged_slot)
        return;
    const Vector3 local = view->ChangeWorldToLocalPositionUpPosiY(world);
    if (m_action_dragBlockPosi)
        m_action_dragBlockPosi(ToCell(local.x), ToCell(local.y));
}

void GameBlockManager::CallBackEndDragBlock(int slot, Vector3 local)
{
    if (!IsPlayState())
        return;
    if (GameBlock* view = GetBlock(slot))
        view->SpreadTiles(false);
    // Cleared before the put action, so inside it DraggedSlot() no longer names this slot. The
    // action receives only the cell, and its receiver must remember the slot from the select call.
    if (m_dragged_slot == slot)
        m_dragged_slot = -1;
    if (m_action_putBlockPosi)
        m_action_putBlockPosi(ToCell(local.x), ToCell(local.y));
}
