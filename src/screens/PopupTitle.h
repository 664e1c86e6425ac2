#pragma once

#include "record/GameState.h"
#include "record/InHouseAdType.h"
#include "screens/PopupBase.h"

#include <array>

class Button;
class Image;
struct Sprite;

// The first screen of the main scene: play, options, ranking, rating, more
// games and a button promoting one of the studio's other games. Each time
// it is shown it grants the daily gold bonus when a new day has begun since
// the last one. Play fades the screen to black, closes the title and then
// starts, resumes or teaches a game according to the saved game state.
class PopupTitle : public PopupBase {
public:
    static constexpr int DAILY_BONUS_GOLD = 600;
    static constexpr float DAILY_BONUS_DELAY = 1.0f;
    static constexpr float PLAY_FADE_TIME = 1.0f;

    // Set in the scene.
    Button* btn_play = nullptr;
    Button* btn_option = nullptr;
    Button* btn_rank = nullptr;
    Button* btn_rating = nullptr;
    Button* btn_more_game = nullptr;
    Button* m_btn_in_hounse = nullptr;
    Image* m_img_inhouse = nullptr;
    std::array<const Sprite*, static_cast<std::size_t>(IN_HOUSE_AD_TYPE::MAX)> m_array_sprite_inhouse {};

    void OnClickPlay();
    void OnClickOption();
    void OnClickRank();
    void OnClickRating();
    void OnClickMoreGame();
    void OnClickInHouse();
    void SetInHouseAD();
    void OnFadeIn();
    void OnFadeOut();

    void AndroidBackKey() override { OpenQuitPopup(); }

    // The state that leaving the title sets for the current one: a game in
    // play is resumed, the guided first game stays as it is (and is
    // started), anything else begins a new game.
    static GAME_STATE NextGameState(GAME_STATE current);

    // True once the buttons answer (after the daily check).
    bool AreButtonsBound() const { return m_buttons_bound; }

protected:
    void OnShow() override;
    void OnHide() override;
    void Update() override;

private:
    Routine CheckGetDailyBonus();
    Routine ReportShown();
    void BindButtons();

    bool m_buttons_bound = false;
};
