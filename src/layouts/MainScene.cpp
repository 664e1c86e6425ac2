#include "layouts/MainScene.h"

#include "board/GameBlockManager.h"
#include "board/GameMapManager.h"
#include "game/GameManager.h"
#include "layouts/EffectLayer.h"
#include "layouts/FeedbackLayout.h"
#include "layouts/FeedbackTemplates.h"
#include "layouts/GameBlockTemplate.h"
#include "layouts/MainTopBar.h"
#include "layouts/MissionPanel.h"
#include "layouts/PopupEndGameTemplate.h"
#include "layouts/SoundSetup.h"
#include "layouts/TilePool.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScreenAnchor.h"
#include "screens/FadeInOut.h"
#include "screens/Main.h"
#include "screens/PopupBase.h"
#include "screens/StorageNotice.h"
#include "screens/TopPanel.h"
#include "screens/UIManager.h"
#include "ui/UiKit.h"

#include <string>
#include <vector>

using namespace UiKit;

namespace {

constexpr Vector2 kCanvasSize { 720.0f, 1280.0f };
// Waiting blocks are shown at this share of their board size.
constexpr float kSlotBlockScale = 0.45f;
constexpr float kSlotBackingScale = 0.85f;

// A slot pops in when it is shown: at the start of play one after the
// other, and again whenever a new block arrives in it.
const AnimationClip& SlotAppearClip()
{
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "SlotAppear";
        c.duration = 0.28f;
        auto& scale = c.AddTrack("", AnimationClip::Property::Scale, AnimationClip::Curve::EaseOut);
        scale.keys = { { 0.0f, 0.55f }, { 0.18f, 1.06f }, { 0.28f, 1.0f } };
        return c;
    }();
    return clip;
}

// The glow a slot plays when a new block arrives.
const AnimationClip& SlotLightClip()
{
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "SlotLight";
        c.duration = 0.6f;
        auto& alpha = c.AddTrack("", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseInOut);
        alpha.keys = { { 0.0f, 0.0f }, { 0.15f, 0.75f }, { 0.6f, 0.0f } };
        auto& scale = c.AddTrack("", AnimationClip::Property::Scale, AnimationClip::Curve::EaseOut);
        scale.keys = { { 0.0f, 0.8f }, { 0.6f, 1.05f } };
        return c;
    }();
    return clip;
}

// The board: its frame, the board's tiles, the tiles floating away, the
// mission tokens and the effects, all in the board frame (cell (x, y) at
// (78x, 78y) from the node's origin).
struct Board {
    Node* frame = nullptr;
    GameMapManager* map = nullptr;
    GameMissionTileManager* tokens = nullptr;
    EffectManager* effects = nullptr;
};

Board BuildBoard(Node* canvas)
{
    Board board;
    board.frame = AddNode(canvas, "Board", FeedbackLayout::kBoardOrigin);
    AddImage(board.frame, "Frame", "Sprites/Board/board_frame", FeedbackLayout::kBoardFrameCentre, { 656.0f, 656.0f });
    board.map = board.frame->AddComponent<GameMapManager>();
    board.map->m_trans_map = AddNode(board.frame, "Map");
    board.map->m_trans_removes = AddNode(board.frame, "Removes");
    board.tokens = BuildMissionTokens(board.frame);
    board.effects = BuildEffectLayer(board.frame);
    board.map->missionTilemanager = board.tokens;
    board.map->effectManager = board.effects;
    return board;
}

GameBlockManager* BuildSlots(Node* canvas)
{
    Node* slots = AddNode(canvas, "Slots");
    // On a taller screen the waiting blocks come down a little towards the
    // thumb, keeping most of the new room between them and the banner.
    ScreenAnchor::PinBottom(slots, FeedbackLayout::kSlotsFollowBottom);
    GameBlockManager* blocks = slots->AddComponent<GameBlockManager>();
    for (std::size_t i = 0; i < SLOT_COUNT; ++i) {
        const std::string index = std::to_string(i);
        Node* slot = AddNode(slots, "Slot" + index, { FeedbackLayout::kSlotX[i], FeedbackLayout::kSlotY });
        slot->AddComponent<Animator>()->clip = &SlotAppearClip();
        Image* backing = AddImage(slot, "Backing", "Sprites/Board/slot", {}, { 220.0f, 220.0f });
        backing->GetNode()->localScale = { kSlotBackingScale, kSlotBackingScale, 1.0f };
        Image* light = AddImage(slot, "Light", "Sprites/Board/slot_light", {}, { 260.0f, 260.0f });
        light->color = Color::White().WithAlpha(0.0f);
        light->GetNode()->AddComponent<Animator>()->clip = &SlotLightClip();
        // The block's parent keeps scale 1 (the idle pulse scales it from
        // 1 to 1.2 and back); the size of waiting blocks lives one above.
        Node* shrink = AddNode(slot, "Shrink");
        shrink->localScale = { kSlotBlockScale, kSlotBlockScale, 1.0f };
        Node* anchor = AddNode(shrink, "Block");
        blocks->m_obj_slots[i] = slot;
        blocks->obj_light[i] = light->GetNode();
        blocks->m_trans_slots[i] = anchor;
    }
    blocks->m_trans_hide = AddNode(slots, "Pool");
    blocks->m_trans_hide->SetActive(false);
    return blocks;
}

void BuildPopupLayer(Node* canvas, UIManager* ui)
{
    Node* layer = ui->GetNode();
    // Every popup whose builder is registered, in the order of the types.
    for (int t = 1; t < POPUP_TYPE_COUNT; ++t) {
        const POPUP_TYPE type = static_cast<POPUP_TYPE>(t);
        const std::string name(PopupTemplateName(type));
        if (!Resources::HasTemplate(name))
            continue;
        Node* node = Resources::Instantiate(name, layer);
        PopupBase* popup = node ? node->GetComponent<PopupBase>() : nullptr;
        if (!popup) {
            Log::Error("Main scene: the template " + name + " has no popup");
            continue;
        }
        node->SetActive(false);
        ui->SetPopup(type, popup);
    }

    // The back panel dims everything under the top popup and takes the
    // touches that miss it.
    Image* back = AddImage(layer, "BackPanel", "Sprites/UI/white", {}, kCanvasSize, Color::Black().WithAlpha(0.62f));
    ScreenAnchor::Fill(back->GetNode());
    back->raycastTarget = true;
    back->GetNode()->SetActive(false);
    ui->m_trans_back = back->GetNode();

    Image* fade = AddImage(layer, "Fade", "Sprites/UI/white", {}, kCanvasSize, Color::Clear());
    ScreenAnchor::Fill(fade->GetNode());
    fade->raycastTarget = true;
    FadeInOut* fadeInOut = fade->GetNode()->AddComponent<FadeInOut>();
    fadeInOut->img_fade = fade;
    fade->GetNode()->SetActive(false);
    ui->fadeInOut = fadeInOut;
    (void)canvas;
}

} // namespace

void RegisterMainTemplates()
{
    if (!Resources::HasTemplate("InGame/GameTile") || !Resources::HasTemplate("InGame/GameMissionTile")
        || !Resources::HasTemplate("EffectLineScore"))
        RegisterFeedbackTemplates();
    if (!Resources::HasTemplate("InGame/GameBlock"))
        RegisterGameBlockTemplate();
    if (!Resources::HasTemplate(std::string(PopupTemplateName(POPUP_TYPE::POPUP_ENDGAME))))
        RegisterPopupEndGameTemplate();
}

void BuildMainScene(Node* root)
{
    RegisterMainTemplates();

    Node* canvas = AddNode(root, "Canvas", {}, kCanvasSize);
    ScreenAnchor::Fill(AddImage(canvas, "Background", "Sprites/UI/background", {}, kCanvasSize)->GetNode());
    // The top bar keeps to the top edge; the board stays in the middle and
    // the mission panel takes the middle of the room between them.
    ScreenAnchor::PinTop(BuildTopBar(canvas)->GetNode());
    // The panel comes before the board so that its reward tokens, which
    // live in the board frame, fly over it.
    Node* missionArea = AddNode(canvas, "Mission", FeedbackLayout::kMissionPanel);
    ScreenAnchor::PinTop(missionArea, FeedbackLayout::kMissionFollowTop);
    const Board board = BuildBoard(canvas);
    MissionManager* mission = BuildMissionPanel(missionArea, board.tokens, {});
    GameBlockManager* blocks = BuildSlots(canvas);
    // The dragged block and its ghost are drawn over the slots and the
    // board; the layer's frame is the board frame.
    blocks->trans_blocks = AddNode(canvas, "Dragging", FeedbackLayout::kBoardOrigin);

    Node* popups = AddNode(canvas, "Popups", {}, kCanvasSize);
    UIManager* ui = popups->AddComponent<UIManager>();
    BuildPopupLayer(canvas, ui);

    BuildTilePool(root);
    BuildSoundManager(root);

    GameManager* game = Node::Create("GameManager", root)->AddComponent<GameManager>();
    game->blockManager = blocks;
    game->mapManager = board.map;
    game->effectManager = board.effects;
    game->missionManager = mission;
    game->onGameEnded = [] {
        if (UIManager* manager = UIManager::Instance())
            manager->OpenPopup(POPUP_TYPE::POPUP_ENDGAME);
    };

    Node::Create("Main", root)->AddComponent<Main>();
    Node::Create("StorageNotice", root)->AddComponent<StorageNotice>();
}

const std::vector<std::string>& TitlePictures()
{
    // In drawing order. The numbers' digits and the promoted game's
    // picture follow the record, so they are not known ahead.
    static const std::vector<std::string> pictures { "Sprites/UI/background", "Sprites/UI/top_bar",
        "Sprites/UI/pill_small", "Sprites/UI/coin", "Sprites/UI/crown", "Sprites/UI/Buttons/shop",
        "Sprites/UI/Buttons/options", "Sprites/Missions/panel", "Sprites/Missions/icon_score",
        "Sprites/Board/board_frame", "Sprites/Board/slot", "Sprites/UI/white", "Sprites/Title/logo_glow",
        "Sprites/Title/logo", "Sprites/UI/Buttons/play", "Sprites/UI/Buttons/rank", "Sprites/UI/Buttons/rate",
        "Sprites/UI/Buttons/more_games" };
    return pictures;
}

void RegisterMainScene(Engine& engine)
{
    RegisterMainTemplates();
    engine.RegisterScene("Main", BuildMainScene);
    engine.SetScenePictures("Main", TitlePictures());
}
