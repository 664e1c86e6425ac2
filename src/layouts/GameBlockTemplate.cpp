#include "layouts/GameBlockTemplate.h"

#include "board/GameBlock.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Resources.h"

namespace {

// The touch area in the block's own units. Blocks wait at 0.45 of their
// size, so this covers about 170 units around the block's origin: the
// whole slot, whatever the shape, is one comfortable target for a finger.
constexpr Vector2 kTouchArea { 380.0f, 380.0f };

} // namespace

Node* BuildGameBlock(Node* parent)
{
    Node* node = Node::Create("GameBlock", parent);
    GameBlock* block = node->AddComponent<GameBlock>();
    block->m_trans_shadow = Node::Create("Shadow", node);
    Node* touch = Node::Create("Touch", node);
    touch->size = kTouchArea;
    Image* area = touch->AddComponent<Image>();
    area->color = Color::Clear();
    area->raycastTarget = true;
    block->m_trans_tiles = Node::Create("Tiles", node);
    return node;
}

void RegisterGameBlockTemplate() { Resources::RegisterTemplate("InGame/GameBlock", BuildGameBlock); }
