#pragma once

#include "feedback/SoundManager.h"

// The popups' requests to the sound service, which is found (or created) in
// the scene at every call, so a popup never holds a stale service.
namespace PopupSound {

inline void Button(SOUND_UI_TYPE type)
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayUISound(type);
}

inline void Effect(SOUND_EFFECT_TYPE type)
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffectSound(type);
}

inline void Music(SOUND_BGM_TYPE type)
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->ChangeBGM(type);
}

} // namespace PopupSound
