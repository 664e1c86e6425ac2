/*
 * Builds a block out of pooled tiles, with a shadow tile for each cell, and moves it while it is
 * dragged or sent home. Init reads the tile size and sprite count that SetBlockData then builds
 * with, so it comes first. Pointer events are passed on with the slot index to the actions given
 * to SetActions, which decide what a drag means. The shadow node can be moved under another parent
 * during a drag, and ResetShadowPosition brings it back. The way home is a routine that runs over
 * several frames and that a new press cuts short.
 */
#include "board/GameBlock.h"

#include "board/GameTile.h"
#include "board/GameTileManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "tables/TableManager.h"

#include <algorithm>

void GameBlock::Init()
{
    const TableManager& tables = TableManager::Instance();
    tileSize = tables.tile_size;
    // With no tile set the count is 0, which GetBlockTileType checks before dividing by it.
    block_sprite_count = tables.tileSet.tileSets.empty()
        ? 0
        : static_cast<int>(tables.tileSet.tileSets.front().array_tileSet.size());
    // The largest catalogue shape has nine cells; room for it up front keeps
    // later blocks from growing the lists.
    m_list_tiles.reserve(9);
    m_list_shadow.reserve(9);
}

TILE_TYPE GameBlock::GetBlockTileType() const
{
    if (!m_blockData || block_sprite_count <= 0)
        return TILE_TYPE::ONE;
    // The index wraps round the sprites: with 8 of them, index 10 gives 2. The remainder keeps the
    // sign of the index, so -3 stays -3 and adding 8 makes it 5.
    const int kind = m_blockData->index % block_sprite_count;
    return static_cast<TILE_TYPE>(kind < 0 ? kind + block_sprite_count : kind);
}

// SetTiles adds to the lists without emptying them, so a block that already holds tiles needs
// RemoveBlock before this call.
void GameBlock::SetBlockData(const TableBlock* block, int slotIndex)
{
    m_blockData = block;
    m_slotIndex = slotIndex;
    ResetShadowPosition();
    SetTiles();
}

void GameBlock::SetActions(PointerAction action_select, PointerAction action_dragPosition, PointerAction action_endPosition)
{
    m_action_select = std::move(action_select);
    m_action_dragPosition = std::move(action_dragPosition);
    m_action_endPosition = std::move(action_endPosition);
}

void GameBlock::SetTiles()
{
    if (!m_blockData)
        return;
    GameTileManager* pool = GameTileManager::Instance();
    if (!pool)
        return;
    const TILE_TYPE kind = GetBlockTileType();
    for (const TableTile& cell : m_blockData->tile) {
        const Vector3 position { static_cast<float>(cell.x * tileSize), static_cast<float>(cell.y * tileSize), 0.0f };
        if (GameTile* tile = pool->Pop()) {
            // Scale, position, sprite and alpha are set afresh because a pooled tile may still
            // carry those of an earlier use.
            Node* node = tile->GetNode();
            node->SetParent(m_trans_tiles, Node::KeepWorld::No);
            node->localScale = Vector3::One();
            node->localPosition = position;
            tile->SetTileSprite(kind);
            tile->SetTileAlpha(1.0f);
            m_list_tiles.push_back(tile);
        }
        if (GameTile* shadow = pool->Pop()) {
            Node* node = shadow->GetNode();
            node->SetParent(m_trans_shadow, Node::KeepWorld::No);
            node->localScale = Vector3::One();
            node->localPosition = position;
            shadow->SetTileSprite(TILE_TYPE::SHADOW);
            shadow->SetTileAlpha(kShadowAlpha);
            m_list_shadow.push_back(shadow);
        }
    }
}

void GameBlock::SetEnablePutBlock(bool isEnable)
{
    for (GameTile* tile : m_list_tiles)
        tile->SetTileColor(isEnable ? Color::White() : kDisabledColor);
    m_isEnablePut = isEnable;
}

void GameBlock::RemoveBlock()
{
    for (auto it = m_list_tiles.rbegin(); it != m_list_tiles.rend(); ++it)
        (*it)->RemoveTile();
    for (auto it = m_list_shadow.rbegin(); it != m_list_shadow.rend(); ++it)
        (*it)->RemoveTile();
    // Clearing drops the pointers but keeps the capacity that Init reserved.
    m_list_tiles.clear();
    m_list_shadow.clear();
}

void GameBlock::SelectBlock(Node* parent)
{
    // Keeping the world position stops the block from jumping as its parent changes; the drag
    // scale is then set outright, whatever scale the change left.
    GetNode()->SetParent(parent, Node::KeepWorld::Yes);
    GetNode()->localScale = { kDragScale, kDragScale, 1.0f };
}

void GameBlock::ChangeShadowParent(Node* parent)
{
    m_trans_shadow->SetParent(parent, Node::KeepWorld::Yes);
    m_trans_shadow->localScale = Vector3::One();
    m_trans_shadow->SetAsFirstSibling();
}

void GameBlock::ChangeShadowBlock(bool isShadow)
{
    const TILE_TYPE kind = isShadow ? TILE_TYPE::SHADOW : GetBlockTileType();
    for (GameTile* shadow : m_list_shadow)
        shadow->SetTileSprite(kind);
}

void GameBlock::SetActiveShadow(bool isShow, float posiX, float posiY)
{
    m_trans_shadow->SetActive(isShow);
    // The offsets count tiles, not units: 1.5 with a tile size of 50 gives 75. Hiding the shadow
    // leaves its position as it was.
    if (isShow)
        m_trans_shadow->localPosition = { static_cast<float>(tileSize) * posiX, static_cast<float>(tileSize) * posiY, 0.0f };
}

void GameBlock::ResetShadowPosition()
{
    // The parent comes first, because the rest position set next is local and must be measured
    // from the block.
    ChangeShadowParent(GetNode());
    SetActiveShadow(true, kShadowRestX, kShadowRestY);
    ChangeShadowBlock(true);
}

// Moves the block as well as returning its position. Setting the world position first lets the
// node work out the local one under its present parent; the lift is then added in that parent's
// units.
Vector3 GameBlock::ChangeWorldToLocalPositionUpPosiY(Vector3 worldPosition)
{
    Node* node = GetNode();
    node->SetWorldPosition(worldPosition);
    const Vector3 lifted { node->localPosition.x, node->localPosition.y + kLiftAboveFinger, 0.0f };
    node->localPosition = lifted;
    return lifted;
}

// Moves the block's own tiles and leaves the shadow alone. A spacing of 1 gives the positions
// SetTiles chose; a larger one pulls the cells apart from the block's origin.
void GameBlock::PlaceTiles(float spacing)
{
    if (!m_blockData)
        return;
    const std::size_t count = std::min(m_list_tiles.size(), m_blockData->tile.size());
    for (std::size_t i = 0; i < count; ++i) {
        const TableTile& cell = m_blockData->tile[i];
        m_list_tiles[i]->GetNode()->localPosition = { static_cast<float>(cell.x) * spacing * static_cast<float>(tileSize),
            static_cast<float>(cell.y) * spacing * static_cast<float>(tileSize), 0.0f };
    }
}

void GameBlock::SpreadTiles(bool spread) { PlaceTiles(spread ? kSpread : 1.0f); }

void GameBlock::BackToSlotPosition(Node* parent)
{
    // Both parent changes keep world positions, so the glide starts where the block was let go. An
    // earlier routine is stopped first, or two would move the same node.
    m_trans_shadow->SetParent(GetNode(), Node::KeepWorld::Yes);
    GetNode()->SetParent(parent, Node::KeepWorld::Yes);
    StopRoutine(m_routine_back_position);
    m_routine_back_position = StartRoutine(BackPosition());
}

void GameBlock::ResetPosition()
{
    GetNode()->localPosition = {};
    GetNode()->localScale = Vector3::One();
}

// Glides to the parent's origin at full scale in about 1 / kHomingRate seconds, then shakes up and
// down, switching sides each frame, for about 1 / kWobbleRate seconds.
Routine GameBlock::BackPosition()
{
    ResetShadowPosition();
    Node* node = GetNode();
    const Vector3 from = node->localPosition;
    const Vector3 fromScale = node->localScale;
    float t = 0.0f;
    while (t < 1.0f) {
        t += kHomingRate * Time::DeltaTime();
        // The last step usually overshoots, say from 0.95 to 1.05; clamping makes it land exactly
        // on the origin and on scale one.
        const float u = Mathf::Clamp01(t);
        node->localPosition = from * (1.0f - u);
        node->localScale = fromScale + (Vector3::One() - fromScale) * u;
        co_await NextFrame {};
    }
    t = 0.0f;
    bool up = true;
    while (t < 1.0f) {
        t += kWobbleRate * Time::DeltaTime();
        node->localPosition = { 0.0f, up ? kWobble : -kWobble, 0.0f };
        up = !up;
        co_await NextFrame {};
    }
    // The wobble stops off centre, so the block is put exactly at rest.
    ResetPosition();
    m_routine_back_position = {};
}

void GameBlock::OnPointerDown(const PointerEvent& event)
{
    // The routine has to stop before the drag begins, or it would go on writing the block's
    // position every frame.
    if (IsReturning()) {
        StopRoutine(m_routine_back_position);
        m_routine_back_position = {};
        // A block caught on its way home sits at rest at once.
        ResetPosition();
    }
    if (m_action_select)
        m_action_select(m_slotIndex, Vector3 { event.position });
}

void GameBlock::OnDrag(const PointerEvent& event)
{
    if (m_action_dragPosition)
        m_action_dragPosition(m_slotIndex, Vector3 { event.position });
}

void GameBlock::OnPointerUp(const PointerEvent& /*event*/)
{
    // Unlike the other two actions, this one gets the block's own local position rather than the
    // pointer's, so it includes any lift above the finger.
    if (m_action_endPosition)
        m_action_endPosition(m_slotIndex, GetNode()->localPosition);
}
