/*
 * Places and starts the board's effects. Line scores come from a stack that grows by one when
 * empty: PopLineScore moves an effect under the visible root, ShowLineScore positions and starts
 * it, and its completion callback brings it back through PushLineScore. The combo, board clear and
 * hammer effects are single scene objects, and each is skipped when not set.
 */
#include "feedback/EffectManager.h"

#include "feedback/EffectCombo.h"
#include "feedback/EffectHammer.h"
#include "feedback/EffectLineScore.h"
#include "feedback/EffectMapClear.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/engine/Node.h"
#include "record/DataManager.h"
#include "tables/TableManager.h"

#include <algorithm>

void EffectManager::Init()
{
    // Read once here, so Init must run before positions are computed from the table's size.
    tile_size = TableManager::Instance().tile_size;
    if (effectclear)
        effectclear->Init();
    if (effectCombo)
        effectCombo->Init();
    // A few effects are on screen at once at most; the pool never shrinks.
    m_stack_line_score.reserve(8);
}

void EffectManager::ShowLineScore(SCORE_EFFECT_TYPE type, int score, int posiX, int posiY)
{
    EffectLineScore* effect = PopLineScore();
    if (!effect)
        return;
    // Only the column is limited: with 78-unit tiles, column 7 becomes 5 and lands at x = 390.
    const int column = std::clamp(posiX, kMinScoreColumn, kMaxScoreColumn);
    effect->GetNode()->localPosition = Vector3 { static_cast<float>(column * tile_size),
        static_cast<float>(posiY * tile_size), 0.0f };
    // Must come last: for a kind without a presentation the effect is already back in the pool
    // when this returns.
    effect->ShowEffect(type, score);
}

void EffectManager::ShowMapClear(int score)
{
    if (effectclear)
        effectclear->ShowMapClear(score);
}

void EffectManager::ShowCombo(int posiX, int posiY)
{
    if (!effectCombo)
        return;
    const int column = std::clamp(posiX, kMinScoreColumn, kMaxScoreColumn);
    // Above the placement: four rows up, three from row 6 on, so that the
    // counter stays on the screen.
    const int rows = posiY < 6 ? 4 : 3;
    // Rows 5 and 6 both put the counter at row 9, which is y = 702 with 78-unit tiles.
    effectCombo->GetNode()->localPosition = Vector3 { static_cast<float>(column * tile_size),
        static_cast<float>((posiY + rows) * tile_size), 0.0f };
    // The count comes from the record, so the caller must have updated m_combo first.
    effectCombo->ShowCombo(DataManager::Instance().m_combo);
}

void EffectManager::ShowHammer(std::function<void()> onResetBlock)
{
    if (effectHammer)
        effectHammer->ShowHammer(std::move(onResetBlock));
}

void EffectManager::ShowRemoveTile(int /*x*/, int /*y*/) {}

void EffectManager::CreateLineScore()
{
    Node* node = Resources::Instantiate("EffectLineScore", m_trans_hide);
    EffectLineScore* effect = node ? node->GetComponent<EffectLineScore>() : nullptr;
    if (!effect) {
        Log::Error("EffectManager: the template EffectLineScore has no EffectLineScore");
        return;
    }
    effect->Init();
    effect->SetOnComplete([this](EffectLineScore* done) { PushLineScore(done); });
    PushLineScore(effect);
}

// Does not look for duplicates; it relies on EffectLineScore completing once per show.
void EffectManager::PushLineScore(EffectLineScore* line_score)
{
    if (m_trans_hide)
        line_score->GetNode()->SetParent(m_trans_hide, Node::KeepWorld::No);
    m_stack_line_score.push_back(line_score);
}

EffectLineScore* EffectManager::PopLineScore()
{
    // CreateLineScore puts the new effect on the stack, so it is taken below like a reused one.
    // The stack stays empty if the template fails, and null is returned.
    if (m_stack_line_score.empty())
        CreateLineScore();
    if (m_stack_line_score.empty())
        return nullptr;
    EffectLineScore* effect = m_stack_line_score.back();
    m_stack_line_score.pop_back();
    Node* node = effect->GetNode();
    if (m_trans_root)
        node->SetParent(m_trans_root, Node::KeepWorld::No);
    node->localScale = Vector3::One();
    return effect;
}
