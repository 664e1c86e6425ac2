#pragma once

#include "feedback/SoundType.h"
#include "platform/base/Event.h"
#include "platform/engine/Component.h"

#include <vector>

class AudioSource;
struct AudioClip;

// The game's one sound service: a music channel with two tracks, one source
// for button sounds and one source per sound effect (several for line
// removal). It follows the player's music and effect switches from the
// record; an advertisement can silence the music on top of the switch.
class SoundManager : public Component {
public:
    // The scene's service, or a new object "SoundManager" carrying one.
    static SoundManager* Instance();

    // Set in the scene.
    AudioSource* source_bgm = nullptr;
    const AudioClip* clip_bgm = nullptr;
    const AudioClip* clip_result = nullptr;
    AudioSource* source_ui = nullptr;
    const AudioClip* clip_ok = nullptr;
    const AudioClip* clip_cancel = nullptr;
    std::vector<AudioSource*> array_source_line_remove;
    AudioSource* source_block_put = nullptr;
    AudioSource* source_block_pick = nullptr;
    AudioSource* source_gold_get = nullptr;
    AudioSource* source_special_score = nullptr;
    AudioSource* source_score_update = nullptr;
    AudioSource* source_dailypopup = nullptr;
    AudioSource* source_mission_complete = nullptr;
    AudioSource* source_combo_first = nullptr;
    AudioSource* source_combo_many = nullptr;
    AudioSource* source_game_over = nullptr;
    AudioSource* source_score_up = nullptr;
    AudioSource* source_hammer = nullptr;

    // Follows the record's music switch from now on and applies it once.
    void Init();
    // Mutes the music exactly when the music switch is off.
    void BGMOnOff();
    // Mutes the music while isMute is true or the music switch is off.
    void SetForceMute(bool isMute);
    // Switches the music track and plays it from the start.
    void ChangeBGM(SOUND_BGM_TYPE type);
    void PlayUISound(SOUND_UI_TYPE type);
    void PlayEffectSound(SOUND_EFFECT_TYPE type);

private:
    AudioSource* EffectSource(SOUND_EFFECT_TYPE type);

    Subscription m_sound_onoff;
};
