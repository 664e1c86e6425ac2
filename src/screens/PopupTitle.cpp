#include "screens/PopupTitle.h"

#include "ads/AdManager.h"
#include "game/GameManager.h"
#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Button.h"
#include "record/DataManager.h"
#include "record/StoredInt.h"
#include "screens/DailyBonusDay.h"
#include "screens/GameLinks.h"
#include "screens/PopupSound.h"
#include "screens/UIManager.h"
#include "services/GameServiceManager.h"
#include "tutorial/Tutorial.h"

namespace {

// The ad facade has no adapters before start-up has run its Init; a title
// shown without them (a test scene) simply has no banner to move.
AdManager* Ads()
{
    AdManager* ads = AdManager::Instance();
    // Null stands for both a missing and an uninitialised manager, so callers need a single check.
    return ads && ads->IsInitialized() ? ads : nullptr;
}

} // namespace

void PopupTitle::OnShow()
{
    StartRoutine(ReportShown());
    if (AdManager* ads = Ads())
        ads->HideBanner(AdManager::BANNER_TYPE::NORMAL);
    SetInHouseAD();
    m_buttons_bound = false;
    StartRoutine(CheckGetDailyBonus());
}

void PopupTitle::OnHide()
{
    // The base undoes the button bindings.
    m_buttons_bound = false;
    if (AdManager* ads = Ads())
        ads->ShowBanner(AdManager::BANNER_TYPE::NORMAL);
}

// While another popup (the options, the shop, the daily bonus) lies over
// the title, its logo and glow swell behind the dimmed veil in five poses a
// second instead of ten: each pose redraws the popup over them too.
void PopupTitle::Update()
{
    constexpr float kCoveredStep = 1.0f / 5.0f;
    Animator* idle = GetNode()->GetComponent<Animator>();
    if (!idle)
        return;
    const UIManager* ui = UIManager::Instance();
    const bool covered = ui && ui->TopPopup() && ui->TopPopup() != this;
    idle->sampleStep = covered ? kCoveredStep : 0.0f;
}

void PopupTitle::SetInHouseAD()
{
    DataManager& record = DataManager::Instance();
    record.SetInHouseAD();
    // Read after the record's own call, so the picture chosen here and the page OnClickInHouse
    // opens follow the same m_inhouse_type. A negative type would become a huge index in the cast
    // and fail the size check below, leaving the picture as it was.
    const auto index = static_cast<std::size_t>(record.m_inhouse_type);
    if (m_img_inhouse && index < m_array_sprite_inhouse.size())
        m_img_inhouse->SetSprite(m_array_sprite_inhouse[index]);
}

// The start-up figure (scripts/measure and the page's test read it): when
// the title's first picture reached the screen, which on the page may be
// a few frames after it opened while its pictures and texts were readied.
Routine PopupTitle::ReportShown()
{
    const double openedAt = Time::SecondsSinceLaunch();
    const Engine* engine = Engine::Current();
    do
        co_await NextFrame {};
    while (engine && engine->LastDrawnAt() < openedAt);
    const double shownAt = engine ? engine->LastDrawnAt() : Time::SecondsSinceLaunch();
    Log::Info("Startup: title shown at " + std::to_string(shownAt) + " s");
}

// Pays when the stored day number is below today's. With 41 stored and today 42 the bonus is due;
// shown again with 42 stored, the routine skips straight to BindButtons.
Routine PopupTitle::CheckGetDailyBonus()
{
    const int today = DailyBonusDay::Today();
    Prefs& prefs = Prefs::Store();
    // A clock set back finds a stored day beyond today and grants nothing
    // until the calendar catches up.
    if (StoredInt::Read(DataManager::KEY_GET_DAILY_TIME, 0, 0) < today) {
        co_await Seconds { DAILY_BONUS_DELAY };
        // Stored only after the wait, so a routine stopped during the delay leaves the bonus due.
        // Stored before the gold is added, so a later showing on the same day does not pay again.
        prefs.SetInt(DataManager::KEY_GET_DAILY_TIME, today);
        if (UIManager* ui = UIManager::Instance())
            ui->OpenPopup(POPUP_TYPE::POPUP_DAILYBONUS);
        DataManager& record = DataManager::Instance();
        record.UIAddGold(DAILY_BONUS_GOLD);
        record.AddGold(DAILY_BONUS_GOLD);
    }
    // Reached with or without a bonus; when one is due, the buttons stay unbound through the
    // delay.
    BindButtons();
}

void PopupTitle::BindButtons()
{
    Bind(btn_play, [this] { OnClickPlay(); });
    Bind(btn_option, [this] { OnClickOption(); });
    Bind(btn_rank, [this] { OnClickRank(); });
    Bind(btn_rating, [this] { OnClickRating(); });
    Bind(btn_more_game, [this] { OnClickMoreGame(); });
    Bind(m_btn_in_hounse, [this] { OnClickInHouse(); });
    m_buttons_bound = true;
}

void PopupTitle::OnClickPlay()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    // Both callbacks hold this, and OnFadeOut still needs the object after OnFadeIn has closed the
    // popup, so closing must not destroy it.
    if (UIManager* ui = UIManager::Instance())
        ui->ShowFadeInOut(PLAY_FADE_TIME, [this] { OnFadeIn(); }, [this] { OnFadeOut(); });
}

void PopupTitle::OnClickOption()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    if (UIManager* ui = UIManager::Instance())
        ui->OpenPopup(POPUP_TYPE::POPUP_OPTION);
}

void PopupTitle::OnClickRank()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    GameServiceManager::Instance().ShowLeaderBoard();
}

void PopupTitle::OnClickRating()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    GameLinks::Open(GameLinks::Instance().storePage, "this game's store page");
}

void PopupTitle::OnClickMoreGame()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    GameLinks::Open(GameLinks::Instance().moreGamesPage, "more games");
}

void PopupTitle::OnClickInHouse()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    const GameLinks& links = GameLinks::Instance();
    GameLinks::Open(links.InHousePage(DataManager::Instance().m_inhouse_type), "the promoted game");
}

void PopupTitle::OnFadeIn() { Close(); }

void PopupTitle::OnFadeOut()
{
    DataManager& record = DataManager::Instance();
    const GAME_STATE current = record.m_game_state;
    const GAME_STATE next = NextGameState(current);
    if (next == GAME_STATE::TUTORIAL) {
        if (Tutorial* tutorial = Tutorial::Create())
            tutorial->onGuideStart = [] {
                if (UIManager* ui = UIManager::Instance())
                    ui->ClosePopup(POPUP_TYPE::POPUP_QUIT);
            };
    } else if (next == current) {
        // A set-up state is only ever stored when the process ended inside
        // the controller's chain. Setting it again would announce nothing
        // and leave the player on an empty board, so the controller is asked
        // to carry it out directly.
        if (GameManager* game = GameManager::Instance())
            game->CallBackChangeGameState(next);
        return;
    }
    record.SetGameState(next);
}

// A saved PLAY_GAME_SECOND gives LOAD_GAME_SECOND, while RESULT falls through to NEW_GAME.
// OnFadeOut relies on the load states coming back unchanged to recognise an interrupted set-up.
GAME_STATE PopupTitle::NextGameState(GAME_STATE current)
{
    switch (current) {
    case GAME_STATE::TUTORIAL:
    case GAME_STATE::LOAD_GAME_FIRST:
    case GAME_STATE::LOAD_GAME_SECOND:
        return current;
    case GAME_STATE::PLAY_GAME_FIRST:
        return GAME_STATE::LOAD_GAME_FIRST;
    case GAME_STATE::PLAY_GAME_SECOND:
        return GAME_STATE::LOAD_GAME_SECOND;
    case GAME_STATE::NONE:
    case GAME_STATE::NEW_GAME:
    case GAME_STATE::RELAY_GAME:
    case GAME_STATE::END_GAME_FIRST:
    case GAME_STATE::END_GAME_SECOND:
    case GAME_STATE::CHECK_RELAY:
    case GAME_STATE::RESULT:
        break;
    }
    return GAME_STATE::NEW_GAME;
}
