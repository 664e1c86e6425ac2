#include "layouts/GameBlockTemplate.h"

#include "board/GameBlock.h"
#include "platform/base/Resources.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "ui/UiKit.h"

namespace {

// The touch area in the block's own units. Blocks wait at 0.45 of their
// size, so this covers about 170 units around the block's origin: the
// whole slot, whatever the shape, is one comfortable target for a finger.
constexpr Vector2 kTouchArea { 380.0f, 380.0f };

} // namespace

Node* BuildGameBlock(Node* parent)
{
    Node* node = UiKit::AddNode(parent, "GameBlock");
    GameBlock* block = node->AddComponent<GameBlock>();
    block->m_trans_shadow = UiKit::AddNode(node, "Shadow");
    // Presses on it go up to the block's own pointer handler.
    UiKit::AddCover(node, "Touch", {}, kTouchArea);
    block->m_trans_tiles = UiKit::AddNode(node, "Tiles");
    return node;
}

void RegisterGameBlockTemplate() { Resources::RegisterTemplate("InGame/GameBlock", BuildGameBlock); }
