/*
 * Plays music and sounds through audio sources set in the scene, checking the player's switches in
 * the record. Music is muted rather than stopped, so tracks can change while it is off, whereas
 * effect and button sounds are simply not started. Init ties the music mute to the switch, and
 * PlayEffectSound leaves the choice of source to EffectSource.
 */
#include "feedback/SoundManager.h"

#include "platform/base/Random.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "record/DataManager.h"

// A service created here has no sources or clips set, so the play methods find null and do
// nothing.
SoundManager* SoundManager::Instance()
{
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    if (SoundManager* found = engine->FindObjectOfType<SoundManager>())
        return found;
    Node* node = Node::Create("SoundManager");
    return node ? node->AddComponent<SoundManager>() : nullptr;
}

void SoundManager::Init()
{
    m_sound_onoff = DataManager::Instance().event_change_sound_onoff.Subscribe([this] { BGMOnOff(); });
    // The event reports later changes only; this applies the current setting.
    BGMOnOff();
}

void SoundManager::BGMOnOff()
{
    if (source_bgm)
        source_bgm->SetMute(!DataManager::Instance().isBGMOn);
}

void SoundManager::SetForceMute(bool isMute)
{
    // The switch is read again at every call, so closing an advertisement
    // while the music is switched off keeps it silent.
    if (source_bgm)
        source_bgm->SetMute(isMute || !DataManager::Instance().isBGMOn);
}

// Plays even while muted, so turning the music on later reveals the current track. An unknown type
// leaves the running track alone.
void SoundManager::ChangeBGM(SOUND_BGM_TYPE type)
{
    if (!source_bgm)
        return;
    switch (type) {
    case SOUND_BGM_TYPE::BGM:
        source_bgm->clip = clip_bgm;
        source_bgm->loop = true;
        break;
    case SOUND_BGM_TYPE::RESULT:
        source_bgm->clip = clip_result;
        // The result track plays once, while the game track repeats.
        source_bgm->loop = false;
        break;
    default:
        return;
    }
    source_bgm->Play();
}

// Both button sounds share one source, so a new one replaces the clip of the last.
void SoundManager::PlayUISound(SOUND_UI_TYPE type)
{
    if (!DataManager::Instance().isEFMOn || !source_ui)
        return;
    switch (type) {
    case SOUND_UI_TYPE::OK:
        source_ui->clip = clip_ok;
        break;
    case SOUND_UI_TYPE::CANCEL:
        source_ui->clip = clip_cancel;
        break;
    default:
        return;
    }
    source_ui->Play();
}

void SoundManager::PlayEffectSound(SOUND_EFFECT_TYPE type)
{
    // Requests made while effects are off are dropped, not queued.
    if (!DataManager::Instance().isEFMOn)
        return;
    // Effects with their own source can overlap; null means the effect has no sound and is
    // skipped.
    if (AudioSource* source = EffectSource(type))
        source->Play();
}

AudioSource* SoundManager::EffectSource(SOUND_EFFECT_TYPE type)
{
    switch (type) {
    case SOUND_EFFECT_TYPE::BLOCK_PUT:
        return source_block_put;
    case SOUND_EFFECT_TYPE::BLOCK_PICK:
        return source_block_pick;
    case SOUND_EFFECT_TYPE::LINE_REMOVE: {
        // A fresh source at random each time, so removals in quick
        // succession usually ring on different sources.
        if (array_source_line_remove.empty())
            return nullptr;
        const int count = static_cast<int>(array_source_line_remove.size());
        // Relies on Range leaving out its upper bound: three sources give the indices 0 to 2.
        return array_source_line_remove[static_cast<std::size_t>(Random::Range(0, count))];
    }
    case SOUND_EFFECT_TYPE::COMBO_FIRST:
        return source_combo_first;
    case SOUND_EFFECT_TYPE::COMBO_MANY:
        return source_combo_many;
    case SOUND_EFFECT_TYPE::SPECIAL_SCORE:
        return source_special_score;
    case SOUND_EFFECT_TYPE::GET_GOLD:
        return source_gold_get;
    case SOUND_EFFECT_TYPE::MISSION_COMPLETE:
        return source_mission_complete;
    case SOUND_EFFECT_TYPE::BEST:
        return source_score_update;
    case SOUND_EFFECT_TYPE::DAILY:
        return source_dailypopup;
    case SOUND_EFFECT_TYPE::SCORE_UP:
        return source_score_up;
    case SOUND_EFFECT_TYPE::GAME_OVER:
        return source_game_over;
    case SOUND_EFFECT_TYPE::HAMMER:
        return source_hammer;
    // Has no source, so a request for it is silent.
    case SOUND_EFFECT_TYPE::RELAY:
    default:
        return nullptr;
    }
}
