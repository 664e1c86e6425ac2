#pragma once

#include "platform/engine/Component.h"
#include "rules/ScoreEffectType.h"

#include <functional>
#include <vector>

class EffectCombo;
class EffectHammer;
class EffectLineScore;
class EffectMapClear;
class Node;

// The board's feedback: the floating score of every placement (pooled
// copies of the template "EffectLineScore"), the combo counter, the score of
// an emptied board and the hammer of a continued game. Positions are in the
// board frame: cell (x, y) at (x * tile_size, y * tile_size) in m_trans_root.
class EffectManager : public Component {
public:
    // Line scores stay over columns 2 ... 5 so they never leave the screen.
    static constexpr int kMinScoreColumn = 2;
    static constexpr int kMaxScoreColumn = 5;

    // Set in the scene.
    Node* m_trans_root = nullptr;
    Node* m_trans_hide = nullptr;
    EffectMapClear* effectclear = nullptr;
    EffectCombo* effectCombo = nullptr;
    EffectHammer* effectHammer = nullptr;

    std::vector<EffectLineScore*> m_stack_line_score;
    int tile_size = 78;

    void Init();
    void ShowLineScore(SCORE_EFFECT_TYPE type, int score, int posiX, int posiY);
    void ShowMapClear(int score);
    void ShowCombo(int posiX, int posiY);
    void ShowHammer(std::function<void()> onResetBlock);
    // Told of every removed tile; no effect shows for it.
    void ShowRemoveTile(int x, int y);

    void CreateLineScore();
    void PushLineScore(EffectLineScore* line_score);
    EffectLineScore* PopLineScore();
};
