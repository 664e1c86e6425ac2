#include "layouts/EffectLayer.h"

#include "feedback/EffectClips.h"
#include "feedback/EffectCombo.h"
#include "feedback/EffectHammer.h"
#include "feedback/EffectManager.h"
#include "feedback/EffectMapClear.h"
#include "layouts/FeedbackLayout.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "ui/DigitStyles.h"
#include "ui/ImageNumber.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

// An effect root with its fade group and animator. The animator comes
// first so the effect finds it when it is first shown; it gets its clip in
// Finish, once the children the clip moves exist.
Node* EffectRoot(Node* parent, const char* name, Vector2 position)
{
    Node* node = AddNode(parent, name, position);
    node->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    node->AddComponent<Animator>();
    return node;
}

// Effects wait inactive until they are shown.
void Finish(Node* node, const AnimationClip& clip)
{
    node->GetComponent<Animator>()->clip = &clip;
    node->SetActive(false);
}

EffectCombo* BuildCombo(Node* parent)
{
    Node* node = EffectRoot(parent, "EffectCombo", {});
    EffectCombo* combo = node->AddComponent<EffectCombo>();
    Node* body = AddNode(node, EffectClips::kBody);
    // "COMBO" on the left, the count on the right of the anchor.
    Image* caption = AddImage(body, "Caption", "Sprites/Captions/combo", { -56.0f, 0.0f });
    caption->GetNode()->localScale = Vector3 { 0.6f, 0.6f, 1.0f };
    combo->m_img_combo = caption;
    combo->m_img_number
        = DigitStyles::AddImageNumber(body, "Number", DigitStyle::Effect, NUMBER_ALIGNMENT::LEFT, { 96.0f, 0.0f }, 0.9f);
    Finish(node, EffectClips::Combo());
    return combo;
}

EffectMapClear* BuildMapClear(Node* parent)
{
    Node* node = EffectRoot(parent, "EffectMapClear", FeedbackLayout::kBoardFrameCentre);
    EffectMapClear* clear = node->AddComponent<EffectMapClear>();
    Node* body = AddNode(node, EffectClips::kBody);
    AddImage(body, "Burst", "Sprites/Effects/burst", { 0.0f, 20.0f }, { 420.0f, 420.0f }, Color::White().WithAlpha(0.8f));
    AddImage(body, "Caption", "Sprites/Captions/clear", { 0.0f, 70.0f });
    Node* score = AddNode(body, "Score", { 0.0f, -50.0f });
    clear->m_img_num_score = DigitStyles::AddImageNumber(score, "Number", DigitStyle::Effect, NUMBER_ALIGNMENT::CENTER);
    Node* plus = AddNode(score, "Plus");
    clear->m_trans_plus = plus;
    DigitStyles::AddSign(plus, "Image", DigitStyle::Effect, "plus", { -12.0f, 0.0f });
    Finish(node, EffectClips::MapClear());
    return clear;
}

EffectHammer* BuildHammer(Node* parent)
{
    Node* node = EffectRoot(parent, "EffectHammer", FeedbackLayout::kBoardFrameCentre);
    EffectHammer* hammer = node->AddComponent<EffectHammer>();
    // The flash covers the board; the ring and the burst spread from the
    // point of the blow; the hammer comes down on top of them.
    AddImage(node, "Flash", "Sprites/UI/white", {}, { 640.0f, 640.0f }, Color::White().WithAlpha(0.0f));
    Node* wave = AddImage(node, "Wave", "Sprites/Effects/ring", {}, { 256.0f, 256.0f })->GetNode();
    AddImage(wave, "Burst", "Sprites/Effects/burst", {}, { 200.0f, 200.0f });
    Node* swing = AddNode(node, EffectClips::kHammer);
    AddImage(swing, "Image", "Sprites/Effects/hammer", {}, { 240.0f, 240.0f });
    Finish(node, EffectClips::Hammer());
    return hammer;
}

} // namespace

EffectManager* BuildEffectLayer(Node* boardFrame)
{
    Node* layer = AddNode(boardFrame, "Effects");
    EffectManager* effects = layer->AddComponent<EffectManager>();
    effects->m_trans_root = AddNode(layer, "LineScores");
    effects->m_trans_hide = AddNode(layer, "Pool");
    effects->m_trans_hide->SetActive(false);
    effects->effectCombo = BuildCombo(layer);
    effects->effectclear = BuildMapClear(layer);
    effects->effectHammer = BuildHammer(layer);
    return effects;
}
