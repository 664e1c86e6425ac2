/*
 * Runs the screen at the end of a game. Showing it clears what an earlier celebration left behind,
 * then starts the score count-up and, for a new best, the delayed celebration, and reports the
 * score to the game services. The best-score flag in the player's record is consumed on the way,
 * so the layout and the share button are settled before it is cleared. Hiding the popup stops both
 * routines and brings the game music back. Playing again and returning to the title both request
 * an interstitial and clear the finished game, the first through a fade and the second at once.
 */
#include "screens/PopupResult.h"

#include "ads/AdManager.h"
#include "board/GameMapManager.h"
#include "board/GameTile.h"
#include "game/GameManager.h"
#include "platform/base/Device.h"
#include "platform/base/Resources.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Button.h"
#include "record/DataManager.h"
#include "screens/GameLinks.h"
#include "screens/PopupSound.h"
#include "screens/PopupText.h"
#include "screens/UIManager.h"
#include "services/GameServiceManager.h"
#include "tables/TextKeys.h"
#include "ui/NumberFormat.h"
#include "ui/TextPattern.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>

namespace {

void ResetRecordAndBoard()
{
    DataManager::Instance().ResetData();
    if (GameManager* game = GameManager::Instance())
        game->ResetGameData();
}

// Passes no callbacks, so neither caller learns whether an ad appeared; leaving the result does
// not depend on it.
void RequestInterstitial()
{
    if (AdManager* ads = AdManager::Instance())
        ads->ShowInterstitial(AdManager::INTERSTITIAL_TYPE::NORMAL, nullptr, nullptr);
}

} // namespace

PopupResult::PopupResult()
{
    m_follows_language = true;
    m_root_rest_scale = kGrowingRootScale;
}

void PopupResult::OnShow()
{
    PopupSound::Music(SOUND_BGM_TYPE::RESULT);
    // Has to come before SetData, which may start a new celebration that this would otherwise
    // undo.
    StopCelebration();
    Bind(btn_play, [this] { OnClickPlay(); });
    Bind(btn_achievement, [this] { OnClickAchievement(); });
    Bind(btn_rank, [this] { OnClickRank(); });
    Bind(btn_rating, [this] { OnClickRating(); });
    Bind(btn_title, [this] { OnClickTitle(); });
    Bind(btn_share, [this] { OnClickShare(); });
    SetData();
    SendRankAndAchievement();
}

void PopupResult::OnHide()
{
    PopupSound::Music(SOUND_BGM_TYPE::BGM);
    // Stopping the routines here keeps a celebration still in its 1.5 second delay from sounding
    // after the popup has closed.
    StopRoutine(m_routine_up_number);
    StopRoutine(m_routine_best_score);
    if (anim_bestscore)
        anim_bestscore->SetEnabled(false);
}

void PopupResult::StopCelebration()
{
    // The animator is switched off before the alpha is restored, so the clip cannot write a blink
    // value over it again.
    if (anim_bestscore)
        anim_bestscore->SetEnabled(false);
    if (obj_bestscore_effect)
        obj_bestscore_effect->SetActive(false);
    // The clip may have stopped halfway through a blink.
    if (text_score_best)
        text_score_best->color.a = 1.0f;
}

void PopupResult::SetLanguage()
{
    const DataManager& record = DataManager::Instance();
    if (text_gameover)
        text_gameover->SetText(PopupText::Get(TextKeys::RESULT_GAMEOVER));
    if (text_score_best)
        text_score_best->SetText(TextPattern::Fill("{0}  {1}",
            { PopupText::Get(TextKeys::RESULT_BESTSCORE), NumberFormat::Grouped(record.m_score_best) }));
    if (text_score_current)
        text_score_current->SetText(PopupText::Get(TextKeys::RESULT_SCORE));
}

void PopupResult::SetData()
{
    // An earlier count is stopped first, or two routines would write different numbers into the
    // same text.
    StopRoutine(m_routine_up_number);
    m_routine_up_number = StartRoutine(UpNumberEffect());
    DataManager& record = DataManager::Instance();
    FitBand(record.isUpdateBestScore);
    // Keeps the answer for OnClickShare, because the record's flag is cleared a few lines below.
    m_can_share = record.isUpdateBestScore;
    if (btn_share)
        btn_share->GetNode()->SetActive(m_can_share);
    if (text_share_note) {
        text_share_note->SetText("");
        text_share_note->GetNode()->SetActive(false);
    }
    if (record.isUpdateBestScore) {
        // Cleared once used, so showing the same result again does not celebrate a second time.
        record.isUpdateBestScore = false;
        StopRoutine(m_routine_best_score);
        m_routine_best_score = StartRoutine(PlayUpdateBestScore());
    }
}

void PopupResult::OnClickShare()
{
    if (!m_can_share)
        return;
    PopupSound::Button(SOUND_UI_TYPE::OK);
    const long long score = DataManager::Instance().m_ui_score;
    const std::string grouped = NumberFormat::Grouped(score);
    SharePicture picture;
    if (const Sprite* logo = Resources::GetSprite(SHARE_LOGO))
        picture.logoFile = logo->file;
    picture.title = GAME_NAME;
    picture.caption = TextPattern::Fill(PopupText::Get(TextKeys::SHARE_CAPTION), { grouped });
    picture.name = "best-" + std::to_string(score);
    // The board as it stood when the game ended, top row first.
    if (GameManager* game = GameManager::Instance(); game && game->mapManager) {
        const GameMapManager& map = *game->mapManager;
        picture.columns = map.m_maxX;
        picture.rows = map.m_maxY;
        // Rows are counted upward from the bottom, so the loop runs from the highest y down. On an
        // 8 by 8 board, cell (2, 7) lands at index 2 and cell (0, 0) at index 56.
        for (int y = map.m_maxY - 1; y >= 0; --y)
            for (int x = 0; x < map.m_maxX; ++x) {
                const GameTile* tile = map.GetTile(x, y);
                const Image* image = tile ? tile->img_tile : nullptr;
                // A cell without a tile or sprite still adds an empty name; skipping it would
                // shift the cells after it out of place.
                picture.cells.push_back(image && image->sprite ? image->sprite->file : std::string());
            }
    }
    const std::string text = TextPattern::Fill(PopupText::Get(TextKeys::SHARE_MESSAGE), { grouped });
    const ShareOutcome outcome = Device::Current().Share(picture, text);

    std::string note;
    switch (outcome.kind) {
    case ShareOutcome::Kind::Saved: note = TextPattern::Fill(PopupText::Get(TextKeys::SHARE_SAVED), { outcome.detail }); break;
    case ShareOutcome::Kind::TextOnly: note = PopupText::Get(TextKeys::SHARE_TEXT_ONLY); break;
    case ShareOutcome::Kind::Copied: note = PopupText::Get(TextKeys::SHARE_COPIED); break;
    case ShareOutcome::Kind::Failed: note = PopupText::Get(TextKeys::SHARE_FAILED); break;
    case ShareOutcome::Kind::Sheet: break; // the share sheet is the answer
    }
    // With the share sheet the note stays empty, and the button remains for another press. The
    // other outcomes, failure included, put the note in the button's place.
    if (!text_share_note || note.empty())
        return;
    text_share_note->SetText(note);
    text_share_note->GetNode()->SetActive(true);
    if (btn_share)
        btn_share->GetNode()->SetActive(false);
}

// Closes or opens the band by moving the panel's top edge while its bottom edge stays put, taking
// positions as centres with y upward. With a height of 800 and a cut of 100, the panel becomes 700
// high and its centre drops 50; the ribbon follows the top edge down by 100, and the parent rises
// 50 to centre the whole again.
void PopupResult::FitBand(bool celebrating)
{
    if (!obj_panel || !obj_ribbon || !obj_panel->Parent())
        return;
    Node* body = obj_panel->Parent();
    // The designed values are read before the first change and reused from then on. Working from
    // the current values would shrink the panel further with each result that has no new best.
    if (!m_band_known) {
        m_band_known = true;
        m_panel_height = obj_panel->size.y;
        m_panel_y = obj_panel->localPosition.y;
        m_ribbon_y = obj_ribbon->localPosition.y;
        m_root_y = body->localPosition.y;
    }
    const float cut = celebrating ? 0.0f : m_band_height;
    obj_panel->size.y = m_panel_height - cut;
    obj_panel->localPosition.y = m_panel_y - cut * 0.5f;
    obj_ribbon->localPosition.y = m_ribbon_y - cut;
    body->localPosition.y = m_root_y + cut * 0.5f;
}

// A target of 5 at t = 0.5 gives 2.5, which is shown as 2; at t = 0.9 it gives 4.5, shown as 4.
long long PopupResult::CountUpValue(long long target, float t)
{
    // Single precision cannot hold every digit of a large score; the end of
    // the count shows the score exactly.
    if (t >= 1.0f)
        return target;
    const float share = std::max(t, 0.0f);
    // The range test below is written as a negation so that a NaN, which fails the comparison,
    // also ends on the target instead of reaching the integer conversion.
    const float value = static_cast<float>(target) * share;
    // A float near the 64-bit limits has no exact whole counterpart and
    // converting it would overflow; the count ends on the exact target.
    if (!(std::fabs(value) < 9.2e18f))
        return target;
    // nearbyint rounds in the current mode, which is to nearest, halves
    // to even. The float of a large target may lie above it; the count never
    // shows more than the score.
    return std::min(static_cast<long long>(std::nearbyint(value)), target);
}

Routine PopupResult::UpNumberEffect()
{
    PopupSound::Effect(SOUND_EFFECT_TYPE::SCORE_UP);
    // The target is read once, so a later change to the record does not bend a running count.
    const long long target = DataManager::Instance().m_ui_score;
    float t = 0.0f;
    while (t < 1.0f) {
        // Time is added before the first value is written, so the count opens one frame in rather
        // than at 0. At 0.25 seconds a frame it shows a quarter, a half, three quarters and then
        // the full score.
        t += Time::DeltaTime() / COUNT_UP_SECONDS;
        if (text_score_current_value)
            text_score_current_value->SetText(NumberFormat::Grouped(CountUpValue(target, t)));
        co_await NextFrame {};
    }
    if (text_score_current_value)
        text_score_current_value->SetText(NumberFormat::Grouped(target));
}

Routine PopupResult::PlayUpdateBestScore()
{
    co_await Seconds { CELEBRATION_DELAY };
    PopupSound::Effect(SOUND_EFFECT_TYPE::BEST);
    if (obj_bestscore_effect)
        obj_bestscore_effect->SetActive(true);
    if (anim_bestscore) {
        anim_bestscore->SetEnabled(true);
        anim_bestscore->Play();
    }
}

// Runs each time the result is shown. The id list holds the three step achievements first and the
// score achievements after them, so it needs at least eight entries, in the order of
// UNLOCK_SCORES.
void PopupResult::SendRankAndAchievement()
{
    GameServiceManager& services = GameServiceManager::Instance();
    const GameLinks& links = GameLinks::Instance();
    const long long score = DataManager::Instance().m_ui_score;
    services.AddLeaderboardPoint(links.leaderboardId, score);
    for (int i = 0; i < STEP_ACHIEVEMENTS; ++i)
        services.AddAchievement(links.achievementIds[static_cast<std::size_t>(i)], 1);
    for (std::size_t i = 0; i < UNLOCK_SCORES.size(); ++i) {
        // Reaching a threshold exactly counts, and lower ones are sent again too: a score of
        // 300,000 unlocks the ids at indexes 3 and 4.
        if (score >= UNLOCK_SCORES[i])
            services.UnLockAchievement(links.achievementIds[STEP_ACHIEVEMENTS + i]);
    }
}

void PopupResult::OnClickPlay()
{
    RequestInterstitial();
    // The callbacks capture nothing from the popup, which closes right below while the fade may
    // still be running. The record and board are cleared in the first one, and the new game is
    // announced in the second.
    if (UIManager* manager = UIManager::Instance())
        manager->ShowFadeInOut(1.0f, [] { ResetRecordAndBoard(); },
            [] { DataManager::Instance().SetGameState(GAME_STATE::NEW_GAME); });
    PopupSound::Button(SOUND_UI_TYPE::OK);
    Close();
}

void PopupResult::OnClickTitle()
{
    RequestInterstitial();
    // The game state is not set here; the title picks the next one after its play button is
    // pressed.
    ResetRecordAndBoard();
    PopupSound::Button(SOUND_UI_TYPE::OK);
    if (UIManager* manager = UIManager::Instance())
        manager->OpenPopup(POPUP_TYPE::POPUP_TITLE);
    Close();
}

void PopupResult::OnClickAchievement()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    GameServiceManager::Instance().ShowAchievement();
}

void PopupResult::OnClickRank()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    GameServiceManager::Instance().ShowLeaderBoard();
}

void PopupResult::OnClickRating()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    GameLinks::Open(GameLinks::Instance().storePage, "rating");
}
