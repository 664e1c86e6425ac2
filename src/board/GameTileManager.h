#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"

#include <vector>

class GameTile;
class Node;

// The one pool of tile views. It makes them when the game scene starts and
// lends them to the board, the waiting blocks and their shadows; a borrower
// re-parents and sets the tile and hands it back with GameTile::RemoveTile.
class GameTileManager : public Component {
public:
    static constexpr int kInitialTiles = 150;
    static constexpr int kGrowTiles = 20;

    // The scene's pool, or a new object "GameTileManager" carrying one.
    static GameTileManager* Instance();

    // Set in the scene: parent of every tile while it is not lent out. A
    // pool without one parks its tiles under a hidden child of its own.
    Node* trans_hide = nullptr;
    std::vector<GameTile*> m_stack_tiles;

    // Makes the first tiles and follows the player's tile set: every tile,
    // lent or not, redraws in the chosen set at once.
    void Init();
    void Create();
    // Redraws every tile the pool has made from the chosen tile set.
    void RedrawTiles();
    void Push(GameTile* tile);
    // Grows the pool by 20 when it is empty. The tile keeps the parent,
    // position, sprite and colour it had in the pool.
    GameTile* Pop();

    // Every tile the pool has made, lent or not.
    int CreatedCount() const { return m_created; }

private:
    Node* Hide();

    int m_created = 0;
    std::vector<GameTile*> m_all_tiles;
    Subscription m_tile_set;
};
