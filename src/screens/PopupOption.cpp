/*
 * Shows the player's settings and changes them on a click. Each handler plays its sound, writes
 * the new value to the record or calls the game service, and the display is then redrawn from that
 * stored state rather than from the click. Login and language differ: their handlers redraw
 * nothing, and the display follows through the subscriptions held while the popup is shown.
 */
#include "screens/PopupOption.h"

#include "feedback/Haptics.h"
#include "platform/base/Prefs.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "record/DataManager.h"
#include "screens/PopupSound.h"
#include "screens/PopupText.h"
#include "services/GameServiceManager.h"
#include "tables/TableManager.h"
#include "tables/TextKeys.h"

PopupOption::PopupOption()
{
    m_follows_language = true;
    m_root_rest_scale = kGrowingRootScale;
}

void PopupOption::OnShow()
{
    Bind(btn_efm, [this] { OnClickEFM(); });
    Bind(btn_bgm, [this] { OnClickBGM(); });
    Bind(btn_language, [this] { OnClickLanguage(); });
    Bind(btn_login, [this] { OnClickLogin(); });
    Bind(btn_tiles, [this] { OnClickTiles(); });
    Bind(btn_vibration, [this] { OnClickVibration(); });
    Bind(btn_back, [this] { OnClickBack(); });
    Keep(GameServiceManager::Instance().eventLogin.Subscribe([this](bool isLogin) { CallBackLogin(isLogin); }));
    SetData();
    // The subscription above only brings later results, so the present state is read once here.
    ChangeLogin(GameServiceManager::Instance().IsLogin());
}

void PopupOption::SetLanguage()
{
    if (text_efm)
        text_efm->SetText(PopupText::Get(TextKeys::OPTION_EFFECT));
    if (text_bgm)
        text_bgm->SetText(PopupText::Get(TextKeys::OPTION_BGM));
    // "option_korean" holds each language's own name.
    if (text_language)
        text_language->SetText(PopupText::Get(TextKeys::OPTION_KOREAN));
    // These three texts depend on a state as well as on the language, so they go through the same
    // helpers the click handlers use instead of being set here directly.
    ShowTileSet();
    ShowVibration();
    ChangeLogin(GameServiceManager::Instance().IsLogin());
}

void PopupOption::ShowVibration()
{
    if (text_vibration)
        text_vibration->SetText(PopupText::Get(
            DataManager::Instance().isVibrationOn ? TextKeys::OPTION_VIBRATION_ON : TextKeys::OPTION_VIBRATION_OFF));
}

void PopupOption::OnClickVibration()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    DataManager& record = DataManager::Instance();
    record.SetVibrationOnOff(!record.isVibrationOn);
    // Reads the flag after the switch, so turning vibration on gives a sample of it at once and
    // turning it off stays still.
    if (record.isVibrationOn)
        Haptics::Landed();
    ShowVibration();
}

void PopupOption::ShowTileSet()
{
    const bool contrast = DataManager::Instance().m_tile_set == DataManager::TILE_SET_HIGH_CONTRAST;
    if (text_tiles)
        text_tiles->SetText(PopupText::Get(contrast ? TextKeys::OPTION_TILES_CONTRAST : TextKeys::OPTION_TILES_CLASSIC));
    // A sky-blue tile, whose high-contrast form carries its mark.
    if (img_tiles)
        img_tiles->sprite = TableManager::Instance().tileSet.GetSprite(TILE_TYPE::SEVEN);
}

void PopupOption::OnClickTiles()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    DataManager& record = DataManager::Instance();
    // Any stored value other than high contrast counts as classic here and in ShowTileSet(), so
    // the first click on it selects high contrast.
    record.SetTileSet(record.m_tile_set == DataManager::TILE_SET_HIGH_CONTRAST ? DataManager::TILE_SET_CLASSIC
                                                                              : DataManager::TILE_SET_HIGH_CONTRAST);
    // Needed after the record changes: both the caption and the sample sprite are looked up afresh
    // for the new set.
    ShowTileSet();
}

// Brings the check marks, tile sample and vibration caption in line with the record. It is safe to
// repeat, as it only reads the record.
void PopupOption::SetData()
{
    const DataManager& record = DataManager::Instance();
    if (obj_check_efm)
        obj_check_efm->SetActive(record.isEFMOn);
    if (obj_check_bgm)
        obj_check_bgm->SetActive(record.isBGMOn);
    ShowTileSet();
    ShowVibration();
}

// The check mark shows the state while the caption names the action a click will take: signed in
// gives a visible mark and the logout text.
void PopupOption::ChangeLogin(bool isLogin)
{
    if (obj_check_login)
        obj_check_login->SetActive(isLogin);
    if (text_login)
        text_login->SetText(PopupText::Get(isLogin ? TextKeys::OPTION_LOGOUT : TextKeys::OPTION_LOGIN));
}

// Runs for login results that arrive while the popup is shown; hiding it drops the subscription. A
// false result updates the display but leaves the stored key alone, so a failed attempt does not
// cancel an earlier choice to sign in at start.
void PopupOption::CallBackLogin(bool isLogin)
{
    ChangeLogin(isLogin);
    // A player who signed in here expects to be signed in again at the next
    // start, which start-up does when this key holds 1.
    if (isLogin)
        Prefs::Store().SetInt(DataManager::KEY_GOOGLE_LOGIN_ENABLE, 1);
}

void PopupOption::OnClickEFM()
{
    // The sound is asked for before the switch turns, so switching effects
    // off is still heard and switching them on is not.
    PopupSound::Button(SOUND_UI_TYPE::OK);
    DataManager& record = DataManager::Instance();
    record.SetEFMOnOff(!record.isEFMOn);
    SetData();
}

void PopupOption::OnClickBGM()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    DataManager& record = DataManager::Instance();
    record.SetBGMOnOff(!record.isBGMOn);
    // Redraws from the record, so the check mark shows the value actually held there.
    SetData();
}

void PopupOption::OnClickLanguage()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    // No redraw is needed here: the popup follows the language, so the change event runs
    // SetLanguage().
    DataManager::Instance().ChangeLanguage();
}

void PopupOption::OnClickLogin()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    GameServiceManager& services = GameServiceManager::Instance();
    if (services.IsLogin()) {
        // Signing out on purpose also ends the automatic sign-in at start.
        Prefs::Store().SetInt(DataManager::KEY_GOOGLE_LOGIN_ENABLE, 0);
        services.Logout();
    } else {
        // The key is not written here, because the outcome is not known yet; CallBackLogin()
        // stores 1 once a sign-in has succeeded.
        services.Login();
    }
}

void PopupOption::OnClickGuide() { PopupSound::Button(SOUND_UI_TYPE::OK); }

void PopupOption::OnClickBack()
{
    PopupSound::Button(SOUND_UI_TYPE::CANCEL);
    Close();
}
