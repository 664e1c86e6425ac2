/*
 * Keeps idle tiles on a stack under an inactive node and also remembers each tile it made, so a
 * change of tile set reaches lent tiles too. Init fills the stack and subscribes to the change;
 * Pop takes from the stack, growing it when empty, and Push parks a tile again. The m_in_pool flag
 * on the tile tells the two states apart.
 */
#include "board/GameTileManager.h"

#include "board/GameTile.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "record/DataManager.h"

// A pool made here has not run Init, so it starts empty and fills on the first Pop.
GameTileManager* GameTileManager::Instance()
{
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    if (GameTileManager* found = engine->FindObjectOfType<GameTileManager>())
        return found;
    Node* node = Node::Create("GameTileManager");
    return node ? node->AddComponent<GameTileManager>() : nullptr;
}

Node* GameTileManager::Hide()
{
    if (!trans_hide) {
        trans_hide = Node::Create("Hide", GetNode());
        // Inactive, so whatever is parked beneath it is not shown.
        trans_hide->SetActive(false);
    }
    return trans_hide;
}

void GameTileManager::Init()
{
    Hide();
    m_stack_tiles.reserve(kInitialTiles + kGrowTiles);
    m_all_tiles.reserve(kInitialTiles + kGrowTiles);
    m_tile_set = DataManager::Instance().m_event_change_tile_set.Subscribe([this](int) { RedrawTiles(); });
    for (int i = 0; i < kInitialTiles; ++i)
        Create();
}

void GameTileManager::Create()
{
    Node* node = Resources::Instantiate("InGame/GameTile", Hide());
    GameTile* tile = node ? node->GetComponent<GameTile>() : nullptr;
    if (!tile) {
        Log::Error("GameTileManager: the template InGame/GameTile has no GameTile");
        return;
    }
    ++m_created;
    m_all_tiles.push_back(tile);
    // Goes through Push so that a new tile gets the same flag and parent as a returned one.
    Push(tile);
}

void GameTileManager::RedrawTiles()
{
    const auto chosen = static_cast<TILE_SET>(DataManager::Instance().m_tile_set);
    for (GameTile* tile : m_all_tiles)
        tile->ChangeTile(chosen);
}

void GameTileManager::Push(GameTile* tile)
{
    if (!tile)
        return;
    // Without this check one tile could sit on the stack twice and be lent to two borrowers.
    if (tile->m_in_pool) {
        Log::Error("GameTileManager: tile returned twice");
        return;
    }
    tile->m_in_pool = true;
    tile->GetNode()->SetParent(Hide(), Node::KeepWorld::Yes);
    m_stack_tiles.push_back(tile);
}

GameTile* GameTileManager::Pop()
{
    if (m_stack_tiles.empty())
        for (int i = 0; i < kGrowTiles; ++i)
            Create();
    // Still empty when no tile could be instantiated; callers must handle null.
    if (m_stack_tiles.empty())
        return nullptr;
    GameTile* tile = m_stack_tiles.back();
    m_stack_tiles.pop_back();
    tile->m_in_pool = false;
    return tile;
}
