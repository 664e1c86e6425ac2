/*
 * Plays its sound and binds the confirm button on each showing, while the base class decides when
 * the texts are set and when the binding ends.
 */
#include "screens/PopupDaily.h"

#include "platform/engine/Text.h"
#include "screens/PopupSound.h"
#include "screens/PopupText.h"
#include "tables/TextKeys.h"

PopupDaily::PopupDaily()
{
    m_follows_language = true;
    m_root_rest_scale = kGrowingRootScale;
}

void PopupDaily::OnShow()
{
    PopupSound::Effect(SOUND_EFFECT_TYPE::DAILY);
    // Bound anew on every showing, because hiding drops the binding.
    Bind(btn_confirm, [this] { OnClickConfirm(); });
}

void PopupDaily::SetLanguage()
{
    if (text_dailybonus)
        text_dailybonus->SetText(PopupText::Get(TextKeys::DAILY_DAILYBONUS));
    if (text_confirm)
        text_confirm->SetText(PopupText::Get(TextKeys::DAILY_CONFIRM));
}

void PopupDaily::OnClickConfirm()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    Close();
}
