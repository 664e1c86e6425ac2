#pragma once

#include "screens/PopupBase.h"

#include <array>

class Animator;
class Button;
class Node;
class Text;

// The end of a game: the result tune, the score counted up over one second,
// a celebration 1.5 seconds later when the game set a new best score, and
// the reports to the leaderboard and the eight achievements. From here the
// player plays again (behind a fade) or goes back to the title.
class PopupResult : public PopupBase {
public:
    // Score thresholds of achievements 4 to 8 (achievements 1 to 3 advance
    // by one step on every result).
    static constexpr std::array<long long, 5> UNLOCK_SCORES { 50'000, 300'000, 1'000'000, 5'000'000, 10'000'000 };
    static constexpr int STEP_ACHIEVEMENTS = 3;
    static constexpr float COUNT_UP_SECONDS = 1.0f;
    static constexpr float CELEBRATION_DELAY = 1.5f;
    // The game's name as a shared picture shows it.
    static constexpr const char* GAME_NAME = "Block Puzzle";
    static constexpr const char* SHARE_LOGO = "Sprites/Title/logo";

    PopupResult();

    // Set in the scene.
    Button* btn_play = nullptr;
    Button* btn_achievement = nullptr;
    Button* btn_rank = nullptr;
    Button* btn_rating = nullptr;
    Button* btn_title = nullptr;
    Text* text_gameover = nullptr;
    Text* text_score_best = nullptr;
    Text* text_score_current = nullptr;
    Text* text_score_current_value = nullptr;
    // The new-best celebration; its clip shows what it needs and makes the
    // best-score text blink.
    Animator* anim_bestscore = nullptr;
    // Share (optional): shown on a result that set a new best; the note
    // takes its place to say where the picture and the text went.
    Button* btn_share = nullptr;
    Text* text_share_note = nullptr;
    bool m_can_share = false;
    // What the celebration shows (optional): hidden again whenever the
    // result is shown, as a stopped clip leaves its last frame standing.
    Node* obj_bestscore_effect = nullptr;
    // The panel and its ribbon (optional). A new best is celebrated in a
    // band of this height above the score; a result without one closes the
    // band up, so no empty space stands above the score.
    Node* obj_panel = nullptr;
    Node* obj_ribbon = nullptr;
    float m_band_height = 0.0f;

    RoutineHandle m_routine_up_number;
    RoutineHandle m_routine_best_score;
    // The panel's designed height and the designed heights of what moves,
    // read once.
    bool m_band_known = false;
    float m_panel_height = 0.0f;
    float m_panel_y = 0.0f;
    float m_ribbon_y = 0.0f;
    float m_root_y = 0.0f;

    void OnClickPlay();
    void OnClickTitle();
    void OnClickAchievement();
    void OnClickRank();
    void OnClickRating();
    // Offers a picture of the final board with the score and the game's
    // name, and a line of text, through the device.
    void OnClickShare();
    void SetData();
    // Opens the celebration band or closes it up, keeping the popup centred.
    void FitBand(bool celebrating);
    void SendRankAndAchievement();
    void SetLanguage() override;

    Routine UpNumberEffect();
    Routine PlayUpdateBestScore();

    // The count-up's value at t: the single-precision interpolation from 0
    // to the target, rounded to the nearest whole number (halves to even);
    // the exact target from t = 1 on.
    static long long CountUpValue(long long target, float t);

    void AndroidBackKey() override { OpenQuitPopup(); }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void StopCelebration();
};
