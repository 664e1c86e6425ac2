/*
 * Builds the mission panel and the container its reward tokens fly in. BuildMissionTokens runs
 * first, under the board frame, and its manager is then passed to BuildMissionPanel, which links
 * it to the MissionManager. Both take their places from FeedbackLayout, so a token starts at the
 * panel's reward socket and ends at a top bar counter.
 */
#include "layouts/MissionPanel.h"

#include "layouts/FeedbackLayout.h"
#include "missions/BezierManager.h"
#include "missions/GameMissionTileManager.h"
#include "missions/MissionManager.h"
#include "platform/base/Resources.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScreenAnchor.h"
#include "platform/engine/Text.h"
#include "tables/TextKeys.h"
#include "ui/PinBesideText.h"
#include "ui/UiKit.h"

using namespace UiKit;

// Points on the design canvas in the order start, gold, score. The start is the panel's centre
// plus the socket offset: (0 + 178, 435 + 0) = (178, 435).
MissionTokenPlaces MissionTokenPlaces::Default()
{
    return { FeedbackLayout::kMissionReward, FeedbackLayout::kGoldCounter, FeedbackLayout::kScoreCounter };
}

// The board frame must already be in place, because the points are converted into its space once,
// during this call.
GameMissionTileManager* BuildMissionTokens(Node* boardFrame, const MissionTokenPlaces& places)
{
    Node* node = AddNode(boardFrame, "MissionTiles");
    GameMissionTileManager* tokens = node->AddComponent<GameMissionTileManager>();
    tokens->bezierManager = node->AddComponent<BezierManager>();
    Node* tiles = AddNode(node, "Tiles");
    tokens->m_trans_tiles = tiles;
    tokens->m_trans_hide = AddNode(node, "Pool");
    // The pool node is inactive, so whatever is parked under it stays hidden.
    tokens->m_trans_hide->SetActive(false);
    // The start and the targets are read as positions in the tokens'
    // container, so they live in it.
    auto place = [&](const char* name, Vector2 world) {
        Node* point = AddNode(tiles, name);
        // With the board frame at (-273, -233), the start (178, 435) becomes (451, 668) here.
        point->localPosition = tiles->WorldToLocal(world);
        return point;
    };
    tokens->m_trans_start_effect = place("Start", places.start);
    tokens->m_trans_gold = place("GoldTarget", places.gold);
    tokens->m_trans_score = place("ScoreTarget", places.score);
    // The panel and the counters move with the screen's top edge; so do
    // the points the tokens start from and fly to.
    ScreenAnchor::PinTop(tokens->m_trans_start_effect, FeedbackLayout::kMissionFollowTop);
    // The main scene pins the top bar with the same default, so both targets keep pace with their
    // counters, while the start moves by the panel's half share.
    ScreenAnchor::PinTop(tokens->m_trans_gold);
    ScreenAnchor::PinTop(tokens->m_trans_score);
    return tokens;
}

// The position is relative to the parent. The main scene passes zero because its parent node
// already stands at kMissionPanel; giving the place twice would shift the panel twice.
MissionManager* BuildMissionPanel(Node* parent, GameMissionTileManager* tokens, Vector2 position)
{
    Image* panel = AddImage(parent, "MissionPanel", "Sprites/Missions/panel", position, { 480.0f, 116.0f });
    Node* node = panel->GetNode();
    MissionManager* mission = node->AddComponent<MissionManager>();
    mission->missionTileManager = tokens;

    TextStyle label;
    label.fontSize = 24.0f;
    label.color = Color::Hex(0x9fb4ff);
    label.bold = true;
    label.align = Text::Align::Left;
    // Title and condition share a centre of -90 and a width of 260, so both left-aligned texts
    // begin at x = -220, 20 units inside the panel's edge.
    AddLabel(node, "Title", TextKeys::MISSION_TITLE, { -90.0f, 26.0f }, { 260.0f, 32.0f }, label);

    TextStyle progress;
    progress.fontSize = 40.0f;
    progress.bold = true;
    progress.outline = 3.0f;
    progress.outlineColor = Color::Hex(0x0b1240);
    progress.align = Text::Align::Left;
    // Empty until the mission is known, so no "0 / 0" shows meanwhile.
    Text* condition = AddText(node, "Condition", "", { -90.0f, -14.0f }, { 260.0f, 48.0f }, progress);
    mission->m_text_mission_condition = condition;
    // What the numbers count, just after them.
    TextStyle unit = label;
    unit.fontSize = 22.0f;
    // The x of 0 is only a starting value, since PinBesideText places this label to the right of
    // the condition text.
    Text* lines = AddLabel(node, "Lines", TextKeys::MISSION_LINES, { 0.0f, -18.0f }, { 110.0f, 30.0f }, unit);
    PinBesideText* pin = node->AddComponent<PinBesideText>();
    pin->text = condition;
    pin->pinned = lines->GetNode();
    pin->side = PinBesideText::Side::Right;

    // The reward socket on the right shows the running mission's reward.
    const Vector2 socket = FeedbackLayout::kMissionRewardOffset;
    TextStyle amount;
    amount.fontSize = 20.0f;
    amount.bold = true;
    amount.outline = 2.0f;
    amount.outlineColor = Color::Hex(0x0b1240);
    Node* score = AddNode(node, "RewardScore", socket, { 72.0f, 72.0f });
    AddImage(score, "Icon", "Sprites/Missions/icon_score", { 0.0f, 6.0f }, { 64.0f, 64.0f });
    // At 110 wide around x = 178 the amount spans 123 to 233, which stays inside the panel's right
    // edge at 240.
    mission->m_text_mission_score = AddText(score, "Value", "", { 0.0f, -30.0f }, { 110.0f, 26.0f }, amount);
    mission->obj_score = score;
    Node* gold = AddNode(node, "RewardGold", socket, { 72.0f, 72.0f });
    AddImage(gold, "Icon", "Sprites/Missions/icon_gold", { 0.0f, 6.0f }, { 64.0f, 64.0f });
    mission->m_text_mission_gold = AddText(gold, "Value", "", { 0.0f, -30.0f }, { 110.0f, 26.0f }, amount);
    mission->obj_gold = gold;
    Node* multiple = AddNode(node, "RewardMultiple", socket, { 72.0f, 72.0f });
    mission->m_img_mutiple = AddImage(multiple, "Picture", "", {}, { 72.0f, 72.0f });
    mission->obj_mutiple = multiple;
    // The rewards wait hidden until the mission says which one it pays.
    for (Node* reward : { score, gold, multiple })
        reward->SetActive(false);
    // The sprites are stored in order from x2 to x5, so the picture for a multiplier is at index
    // value - 2: x2 at 0, x5 at 3. The token template fills its own list in the same order.
    for (int value = 2; value <= 5; ++value)
        mission->m_sprite_mutiples.push_back(Resources::GetSprite("Sprites/Missions/multiple_x" + std::to_string(value)));
    return mission;
}
