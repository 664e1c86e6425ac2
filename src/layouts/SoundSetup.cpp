/*
 * Builds the sound manager's node and hangs a child node with its own audio source under it for
 * each kind of sound, so that one kind does not have to share a source with another. Clips are
 * looked up here by resource path, and the manager receives pointers to the finished sources. The
 * music comes last, since its source needs a clip before it starts playing.
 */
#include "layouts/SoundSetup.h"

#include "feedback/SoundManager.h"
#include "platform/base/Resources.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Node.h"

#include <string>

namespace {

// One source for each numbered clip, line_remove_0 to line_remove_3; a higher count needs a clip
// for each added number.
constexpr int kLineRemoveSources = 4;

// An empty clip name skips the lookup and leaves the source without a clip, as for the music
// source, which gets its clip just before it plays.
AudioSource* Source(Node* parent, const std::string& name, const std::string& clip, float volume = 1.0f)
{
    Node* node = Node::Create(name, parent);
    AudioSource* source = node->AddComponent<AudioSource>();
    source->clip = clip.empty() ? nullptr : Resources::GetAudioClip(clip);
    source->volume = volume;
    return source;
}

} // namespace

SoundManager* BuildSoundManager(Node* parent)
{
    Node* node = Node::Create("SoundManager", parent);
    SoundManager* sound = node->AddComponent<SoundManager>();
    sound->clip_bgm = Resources::GetAudioClip("Sounds/Music/bgm");
    sound->clip_result = Resources::GetAudioClip("Sounds/Music/result");
    sound->source_bgm = Source(node, "Music", "", 0.55f);
    sound->clip_ok = Resources::GetAudioClip("Sounds/UI/button_ok");
    sound->clip_cancel = Resources::GetAudioClip("Sounds/UI/button_cancel");
    // Starts out with the ok clip; the cancel clip is held by the manager and has no source of its
    // own here.
    sound->source_ui = Source(node, "Buttons", "Sounds/UI/button_ok", 0.8f);
    for (int i = 0; i < kLineRemoveSources; ++i)
        sound->array_source_line_remove.push_back(Source(node, "LineRemove" + std::to_string(i),
            "Sounds/Effects/line_remove_" + std::to_string(i)));
    sound->source_block_put = Source(node, "BlockPut", "Sounds/Effects/block_put");
    // Lifting a block is a soft touch under the placement that follows.
    sound->source_block_pick = Source(node, "BlockPick", "Sounds/Effects/block_pick", 0.45f);
    sound->source_gold_get = Source(node, "GoldGet", "Sounds/Effects/gold_get");
    sound->source_special_score = Source(node, "SpecialScore", "Sounds/Effects/special_score");
    sound->source_score_update = Source(node, "BestScore", "Sounds/Effects/best_score");
    sound->source_dailypopup = Source(node, "Daily", "Sounds/Effects/daily_bonus");
    sound->source_mission_complete = Source(node, "MissionComplete", "Sounds/Effects/mission_complete");
    sound->source_combo_first = Source(node, "ComboFirst", "Sounds/Effects/combo_first");
    sound->source_combo_many = Source(node, "ComboMany", "Sounds/Effects/combo_many");
    sound->source_game_over = Source(node, "GameOver", "Sounds/Effects/game_over");
    sound->source_score_up = Source(node, "ScoreUp", "Sounds/Effects/score_up");
    sound->source_hammer = Source(node, "Hammer", "Sounds/Effects/hammer");

    // The music starts with the scene; Init then applies the music switch
    // to the running source.
    sound->source_bgm->clip = sound->clip_bgm;
    sound->source_bgm->loop = true;
    sound->source_bgm->Play();
    return sound;
}
