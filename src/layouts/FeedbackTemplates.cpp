#include "layouts/FeedbackTemplates.h"

#include "board/GameTile.h"
#include "feedback/EffectClips.h"
#include "feedback/EffectLineScore.h"
#include "missions/GameMissionTile.h"
#include "platform/base/Resources.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "ui/DigitStyles.h"
#include "ui/ImageNumber.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

// Tiles are two units smaller than their cell, so neighbours show a seam.
constexpr Vector2 kTileSize { 76.0f, 76.0f };
constexpr Vector2 kTokenSize { 72.0f, 72.0f };
// The plus sign's glyph is narrower than its cell; this shift puts the
// glyph, not the cell, just left of the number.
constexpr float kPlusShift = -12.0f;

Node* BuildGameTile(Node* parent)
{
    // The tile is the press target of the waiting block it belongs to: the
    // press goes up from the tile to the block's pointer handler.
    Image* image = AddCover(parent, "GameTile", {}, kTileSize, Color::White());
    Node* node = image->GetNode();
    GameTile* tile = node->AddComponent<GameTile>();
    tile->img_tile = image;
    return node;
}

Text* TokenValue(Node* face)
{
    TextStyle style;
    style.fontSize = 20.0f;
    style.bold = true;
    style.outline = 2.0f;
    style.outlineColor = Color::Hex(0x1b1446);
    return AddText(face, "Value", "", { 0.0f, -30.0f }, { 96.0f, 26.0f }, style);
}

Node* BuildGameMissionTile(Node* parent)
{
    Node* node = AddNode(parent, "GameMissionTile", {}, kTokenSize);
    GameMissionTile* token = node->AddComponent<GameMissionTile>();
    AddImage(node, "Glow", "Sprites/Missions/token_glow", {}, { 110.0f, 110.0f });

    Node* score = AddNode(node, "Score", {}, kTokenSize);
    AddImage(score, "Icon", "Sprites/Missions/icon_score", {}, kTokenSize);
    token->obj_score = score;
    token->m_text_mission_score = TokenValue(score);

    Node* gold = AddNode(node, "Gold", {}, kTokenSize);
    AddImage(gold, "Icon", "Sprites/Missions/icon_gold", {}, kTokenSize);
    token->obj_gold = gold;
    token->m_text_mission_gold = TokenValue(gold);

    Node* multiple = AddNode(node, "Multiple", {}, kTokenSize);
    token->obj_mutiple = multiple;
    token->m_img_mutiple = AddImage(multiple, "Picture", "", {}, kTokenSize);
    for (int value = 2; value <= 5; ++value)
        token->m_array_mission.push_back(Resources::GetSprite("Sprites/Missions/multiple_x" + std::to_string(value)));
    return node;
}

// A plus sign in the effect digits under a node the code places.
Image* PlusSign(Node* holder, float scale)
{
    return DigitStyles::AddSign(holder, "Image", DigitStyle::Effect, "plus", { kPlusShift * scale, 0.0f }, scale);
}

Node* BuildEffectLineScore(Node* parent)
{
    Node* node = AddNode(parent, "EffectLineScore");
    Animator* animator = node->AddComponent<Animator>();
    EffectLineScore* effect = node->AddComponent<EffectLineScore>();
    Node* body = AddNode(node, EffectClips::kBody);

    // The caption keeps its art's size even before a sprite is set, so the
    // score above it sits at the same height in every build.
    Image* caption = AddImage(body, "Caption", "", {}, { 480.0f, 112.0f });
    effect->m_img_text = caption;
    const char* captions[EffectLineScore::kCaptionCount] = { "line_2", "line_3", "line_4", "line_5", "line_6",
        "gap_shot", "edge", "perfect" };
    for (int i = 0; i < EffectLineScore::kCaptionCount; ++i)
        effect->m_sprite_text[static_cast<std::size_t>(i)]
            = Resources::GetSprite(std::string("Sprites/Captions/") + captions[i]);

    Node* score = AddNode(body, "Score");
    effect->m_trans_score = score;
    effect->m_img_num_score = DigitStyles::AddImageNumber(score, "Number", DigitStyle::Effect, NUMBER_ALIGNMENT::CENTER);
    Node* plus = AddNode(score, "Plus");
    effect->m_trans_plus = plus;
    effect->m_img_plus = PlusSign(plus, 1.0f);

    // One line gets a smaller, plainer score of its own.
    Node* oneLine = AddNode(body, "OneLine");
    oneLine->localScale = Vector3 { 0.8f, 0.8f, 1.0f };
    effect->obj_score_one_line = oneLine;
    effect->m_img_num_one_line
        = DigitStyles::AddImageNumber(oneLine, "Number", DigitStyle::Effect, NUMBER_ALIGNMENT::CENTER);
    Node* plusOne = AddNode(oneLine, "Plus");
    effect->m_trans_plus_one_line = plusOne;
    effect->m_img_plus_one_line = PlusSign(plusOne, 1.0f);
    // The clip is set last, when the children it moves exist.
    animator->clip = &EffectClips::LineScore();
    return node;
}

} // namespace

void RegisterFeedbackTemplates()
{
    Resources::RegisterTemplate("InGame/GameTile", BuildGameTile);
    Resources::RegisterTemplate("InGame/GameMissionTile", BuildGameMissionTile);
    Resources::RegisterTemplate("EffectLineScore", BuildEffectLineScore);
}
