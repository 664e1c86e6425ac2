/*
 * Creates a node carrying the tile manager and gives it a deactivated child node, Hide, through
 * trans_hide.
 */
#include "layouts/TilePool.h"

#include "board/GameTileManager.h"
#include "platform/engine/Node.h"

GameTileManager* BuildTilePool(Node* parent)
{
    Node* node = Node::Create("GameTileManager", parent);
    GameTileManager* pool = node->AddComponent<GameTileManager>();
    pool->trans_hide = Node::Create("Hide", node);
    pool->trans_hide->SetActive(false);
    return pool;
}
