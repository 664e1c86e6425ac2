#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Component.h"
#include "tables/TableRecords.h"

#include <functional>
#include <vector>

class GameTile;
class Node;

// One waiting block: the block's cells drawn as tile views, plus a second
// set of tile views, its shadow, which lies behind the block while it waits
// and becomes the ghost on the board while the block is dragged. The view
// turns touches into three calls to its owner, GameBlockManager.
//
// The view's origin is the block's cell offset (0, 0): tile i sits at
// (tile[i].x * tileSize, tile[i].y * tileSize) in m_trans_tiles.
class GameBlock : public Component {
public:
    // While dragged the view is drawn at 90 % and its tiles stand 1.11 cells
    // apart, so they are 0.999 cells apart on screen, almost on the board's
    // spacing. It is held this many units above the finger.
    static constexpr float kDragScale = 0.9f;
    static constexpr float kSpread = 1.11f;
    static constexpr float kLiftAboveFinger = 150.0f;
    // The drop shadow at rest, in cells from the block's origin (y up): a
    // hair down and to the right, so only a thin dark edge shows beside the
    // tiles, as light from the upper left would cast it.
    static constexpr float kShadowRestX = 0.07f;
    static constexpr float kShadowRestY = -0.09f;
    static constexpr float kShadowAlpha = 0.3f;
    static constexpr Color kDisabledColor { 0.5f, 0.5f, 0.5f, 1.0f };
    // Homing takes 0.1 seconds, then the block wobbles 5 units up and down
    // for 0.2 seconds.
    static constexpr float kHomingRate = 10.0f;
    static constexpr float kWobbleRate = 5.0f;
    static constexpr float kWobble = 5.0f;

    using PointerAction = std::function<void(int slot, Vector3 position)>;

    // Set in the template.
    Node* m_trans_tiles = nullptr;
    Node* m_trans_shadow = nullptr;

    const TableBlock* m_blockData = nullptr;
    int m_slotIndex = 0;
    std::vector<GameTile*> m_list_shadow;
    std::vector<GameTile*> m_list_tiles;
    int tileSize = 78;
    int block_sprite_count = 0;
    PointerAction m_action_select;
    PointerAction m_action_dragPosition;
    PointerAction m_action_endPosition;
    bool m_isEnablePut = false;
    RoutineHandle m_routine_back_position;

    const TableBlock* GetTableBlockData() const { return m_blockData; }
    std::vector<GameTile*>& GetListTiles() { return m_list_tiles; }
    bool isEnablePut() const { return m_isEnablePut; }
    // The colour kind of every tile of this block.
    TILE_TYPE GetBlockTileType() const;

    void Init();
    void SetBlockData(const TableBlock* block, int slotIndex);
    void SetActions(PointerAction action_select, PointerAction action_dragPosition, PointerAction action_endPosition);
    void SetTiles();
    void SetEnablePutBlock(bool isEnable);
    // Returns the tiles and shadow tiles to the pool, each list last first.
    void RemoveBlock();
    void SelectBlock(Node* parent);
    void ChangeShadowParent(Node* parent);
    void ChangeShadowBlock(bool isShadow);
    void SetActiveShadow(bool isShow, float posiX = 0.0f, float posiY = 0.0f);
    void ResetShadowPosition();
    // Puts the origin on the world position, then lifts it above the finger;
    // answers the new local position.
    Vector3 ChangeWorldToLocalPositionUpPosiY(Vector3 worldPosition);
    void SpreadTiles(bool spread);
    void BackToSlotPosition(Node* parent);
    void ResetPosition();
    bool IsReturning() const { return m_routine_back_position.IsRunning(); }

    // Pointer handling.
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    Routine BackPosition();
    void PlaceTiles(float spacing);
};
