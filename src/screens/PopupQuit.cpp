#include "screens/PopupQuit.h"

#include "platform/base/Device.h"
#include "platform/engine/Text.h"
#include "screens/GameLinks.h"
#include "screens/PopupSound.h"
#include "screens/PopupText.h"
#include "tables/TextKeys.h"

PopupQuit::PopupQuit()
{
    m_follows_language = true;
    m_root_rest_scale = kGrowingRootScale;
}

void PopupQuit::OnShow()
{
    Bind(btn_quit, [this] { OnClickQuit(); });
    Bind(btn_cancel, [this] { OnClickCancel(); });
    Bind(btn_moregame, [this] { OnClickMoreGame(); });
}

void PopupQuit::SetLanguage()
{
    if (text_quitGame)
        text_quitGame->SetText(PopupText::Get(TextKeys::QUIT_EXPLAIN));
}

void PopupQuit::OnClickQuit()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    Close();
    // The engine runs every component's quit hook on its way out, so the
    // game in progress is saved as on any other quit.
    Device::Current().Quit();
}

void PopupQuit::OnClickCancel()
{
    PopupSound::Button(SOUND_UI_TYPE::CANCEL);
    Close();
}

void PopupQuit::OnClickMoreGame()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    GameLinks::Open(GameLinks::Instance().moreGamesPage, "more games");
}
