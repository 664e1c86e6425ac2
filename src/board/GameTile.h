#pragma once

#include "board/TileSetKind.h"
#include "platform/base/Math.h"
#include "platform/engine/Component.h"
#include "tables/TableRecords.h"

class Image;

// One coloured square on the board, in a waiting block or in a block's
// shadow. Tiles are lent out by GameTileManager and come back through
// RemoveTile; they are never destroyed during play.
class GameTile : public Component {
public:
    // The float of a removed line: a jump and a rise of this many units each,
    // over 0.5 seconds, fading during the second half.
    static constexpr float kRemoveRise = 32.0f;
    static constexpr float kRemoveRate = 2.0f;
    // The bounce: up to 1.5 times and back, 0.1 seconds each way.
    static constexpr float kBounceScale = 0.5f;
    static constexpr float kBounceRate = 10.0f;

    // Set in the template.
    Image* img_tile = nullptr;

    TILE_TYPE m_tile_type = TILE_TYPE::ONE;
    RoutineHandle m_routine_scale;
    // Kept by the pool so that a tile handed back twice is not lent twice.
    bool m_in_pool = false;

    TILE_TYPE GetTileType() const { return m_tile_type; }
    // Sets the tile's own kind and shows its sprite.
    void SetTileSprite(TILE_TYPE type);
    // Shows the tile's own sprite again, from the set the table store draws
    // from (the player's choice, made through the record); the argument
    // names that set.
    void ChangeTile(TILE_SET tileSet);
    // isRemoveAble: shows the sprite of `type` while the tile keeps its own
    // kind (the line preview); otherwise shows its own sprite.
    void ChangeTile(bool isRemoveAble, TILE_TYPE type);
    void SetTileColor(Color color);
    // White with the given alpha: a grey tint is lost.
    void SetTileAlpha(float alpha);
    // Back to the pool at scale 1 and opaque white.
    void RemoveTile();
    void RemoveTileByLineClear();
    void SetScaleUpDown();

private:
    Routine ShowEffectRemoveLine();
    Routine ActionScaleUpDown();
};
