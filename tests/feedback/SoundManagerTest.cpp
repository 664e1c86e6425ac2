/*
 * Checks which sound the service starts for each request, and how the effect switch, the music
 * switch and an advertisement's mute act on it. The fixture wires the service by hand with named
 * clips and sources, starts the music and then calls Init. Tests make a request or flip a switch
 * in DataManager, then read the driver's sound history or the state of a source. The switches are
 * set on the data alone, so a change in muting shows that the service follows them.
 */
#include "feedback/SoundManager.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Random.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"
#include "record/DataManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

// A sound service whose every source has a clip named after the source, so
// the headless output's history says which source played.
class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        driver.Step();
        Node* node = Node::Create("SoundManager");
        sound = node->AddComponent<SoundManager>();
        sound->clip_bgm = Clip("bgm");
        sound->clip_result = Clip("result");
        sound->clip_ok = Clip("ok");
        sound->clip_cancel = Clip("cancel");
        // These two start without a clip: the music source is given one below, and button sounds
        // get theirs from the clip_ok and clip_cancel fields when they play.
        sound->source_bgm = Source(node, "");
        sound->source_ui = Source(node, "");
        for (int i = 0; i < 3; ++i)
            sound->array_source_line_remove.push_back(Source(node, "line_remove_" + std::to_string(i)));
        sound->source_block_put = Source(node, "block_put");
        sound->source_gold_get = Source(node, "gold_get");
        sound->source_special_score = Source(node, "special_score");
        sound->source_score_update = Source(node, "score_update");
        sound->source_dailypopup = Source(node, "dailypopup");
        sound->source_mission_complete = Source(node, "mission_complete");
        sound->source_combo_first = Source(node, "combo_first");
        sound->source_combo_many = Source(node, "combo_many");
        sound->source_game_over = Source(node, "game_over");
        sound->source_score_up = Source(node, "score_up");
        sound->source_hammer = Source(node, "hammer");
        // The scene starts the music before the service is initialised.
        sound->source_bgm->clip = sound->clip_bgm;
        sound->source_bgm->loop = true;
        sound->source_bgm->Play();
        sound->Init();
    }

    // Sources and service keep the returned pointer, so the container must not move its elements
    // when more clips are added. A deque leaves them in place on push_back, where a growing vector
    // would not.
    const AudioClip* Clip(const std::string& name)
    {
        clips.push_back(AudioClip { name, name + ".wav", nullptr });
        return &clips.back();
    }

    AudioSource* Source(Node* parent, const std::string& clip)
    {
        AudioSource* source = Node::Create(clip.empty() ? "Source" : clip, parent)->AddComponent<AudioSource>();
        source->clip = clip.empty() ? nullptr : Clip(clip);
        return source;
    }

    // Counts each sound started so far, including the music from SetUp. Tests therefore take the
    // count beforehand and compare, instead of expecting an absolute number.
    std::size_t Played() { return driver.Sounds().size(); }
    std::string Last() { return driver.Sounds().empty() ? "" : driver.Sounds().back().clip; }
    bool MusicMuted() { return sound->source_bgm->IsMuted(); }

    TestDriver driver;
    std::deque<AudioClip> clips; // stable addresses
    SoundManager* sound = nullptr;
    DataManager& data = DataManager::Instance();
};

TEST_F(SoundManagerTest, EachEffectPlaysItsOwnSourceAndRelayPlaysNothing)
{
    struct Case {
        SOUND_EFFECT_TYPE type;
        const char* clip; // nullptr: nothing plays
    };
    // LINE_REMOVE is not in this table because its source is drawn at random; the next test covers
    // it. The last row casts a bare 13 and expects silence, like RELAY.
    const Case cases[] = {
        { SOUND_EFFECT_TYPE::BLOCK_PUT, "block_put" },
        { SOUND_EFFECT_TYPE::COMBO_FIRST, "combo_first" },
        { SOUND_EFFECT_TYPE::COMBO_MANY, "combo_many" },
        { SOUND_EFFECT_TYPE::SPECIAL_SCORE, "special_score" },
        { SOUND_EFFECT_TYPE::GET_GOLD, "gold_get" },
        { SOUND_EFFECT_TYPE::MISSION_COMPLETE, "mission_complete" },
        { SOUND_EFFECT_TYPE::RELAY, nullptr },
        { SOUND_EFFECT_TYPE::BEST, "score_update" },
        { SOUND_EFFECT_TYPE::DAILY, "dailypopup" },
        { SOUND_EFFECT_TYPE::SCORE_UP, "score_up" },
        { SOUND_EFFECT_TYPE::GAME_OVER, "game_over" },
        { SOUND_EFFECT_TYPE::HAMMER, "hammer" },
        { static_cast<SOUND_EFFECT_TYPE>(13), nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const std::size_t before = Played();
        sound->PlayEffectSound(c.type);
        if (c.clip) {
            ASSERT_EQ(Played(), before + 1);
            EXPECT_EQ(Last(), c.clip);
        } else {
            EXPECT_EQ(Played(), before);
        }
    }
}

TEST_F(SoundManagerTest, LineRemovalDrawsItsSourceAtRandomSoQuickRemovalsOverlap)
{
    // One pick for each of the two removals, so a removal may draw only once. The range asked for
    // must be 0 to 3 with 3 left out, matching the three sources made in SetUp.
    std::deque<int> picks { 2, 0 };
    Random::SetSource([&](int min, int maxExclusive) {
        EXPECT_EQ(min, 0);
        EXPECT_EQ(maxExclusive, 3);
        const int pick = picks.front();
        picks.pop_front();
        return pick;
    });
    sound->PlayEffectSound(SOUND_EFFECT_TYPE::LINE_REMOVE);
    EXPECT_EQ(Last(), "line_remove_2");
    sound->PlayEffectSound(SOUND_EFFECT_TYPE::LINE_REMOVE);
    EXPECT_EQ(Last(), "line_remove_0");
    // Source 2 still plays after source 0 has started; with a single shared source the second
    // removal would cut off the first.
    EXPECT_TRUE(sound->array_source_line_remove[2]->IsPlaying());
    EXPECT_TRUE(sound->array_source_line_remove[0]->IsPlaying());
}

TEST_F(SoundManagerTest, SoundsAskedForWhileEffectsAreOffAreDroppedNotQueued)
{
    data.SetEFMOnOff(false);
    const std::size_t before = Played();
    sound->PlayEffectSound(SOUND_EFFECT_TYPE::BLOCK_PUT);
    sound->PlayUISound(SOUND_UI_TYPE::OK);
    EXPECT_EQ(Played(), before);
    EXPECT_FALSE(MusicMuted()) << "the music follows its own switch";
    EXPECT_TRUE(sound->source_bgm->IsPlaying());

    data.SetEFMOnOff(true);
    sound->PlayEffectSound(SOUND_EFFECT_TYPE::HAMMER);
    // Only the hammer is added. Had the two earlier requests been queued, the count would have
    // risen by three.
    ASSERT_EQ(Played(), before + 1);
    EXPECT_EQ(Last(), "hammer");
}

TEST_F(SoundManagerTest, TheMusicSwitchMutesTheRunningMusicWithoutRestartingIt)
{
    ASSERT_TRUE(sound->source_bgm->IsPlaying());
    const std::size_t before = Played();
    data.SetBGMOnOff(false);
    EXPECT_TRUE(MusicMuted());
    EXPECT_TRUE(sound->source_bgm->IsPlaying()) << "muted music keeps running";
    data.SetBGMOnOff(true);
    EXPECT_FALSE(MusicMuted());
    // A restart would show as a new entry in the history, so an equal count proves that the clip
    // simply ran on.
    EXPECT_EQ(Played(), before) << "the same clip goes on; nothing starts again";
}

TEST_F(SoundManagerTest, AnAdvertisementMutesTheMusicAndClosingItFollowsTheSwitch)
{
    struct Case {
        bool musicOn;
        bool adOpen;
        bool muted;
    };
    const Case cases[] = {
        { true, true, true },
        { true, false, false },
        { false, true, true },
        { false, false, true }, // the ad closes while music is off
    };
    // The rows share one service, so each sets the music switch and opens an advertisement first,
    // whatever the row before left behind. The music is muted if the advertisement is open or the
    // switch is off: in the last row closing it must not unmute.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.musicOn << ", ad " << c.adOpen);
        data.SetBGMOnOff(c.musicOn);
        sound->SetForceMute(true);
        sound->SetForceMute(c.adOpen);
        EXPECT_EQ(MusicMuted(), c.muted);
    }
}

TEST_F(SoundManagerTest, ButtonSoundsShareOneSourceSoTheSecondCutsTheFirst)
{
    sound->PlayUISound(SOUND_UI_TYPE::OK);
    EXPECT_EQ(Last(), "ok");
    // The voice number is kept now, because the history's last entry will be the cancel sound
    // after the next call. The backend is then asked whether this older voice has stopped.
    const int firstVoice = driver.Sounds().back().voice;
    sound->PlayUISound(SOUND_UI_TYPE::CANCEL);
    EXPECT_EQ(Last(), "cancel");
    EXPECT_FALSE(driver.Backend().Sound().IsPlaying(firstVoice));
    const std::size_t before = Played();
    sound->PlayUISound(SOUND_UI_TYPE::NONE);
    EXPECT_EQ(Played(), before);
}

TEST_F(SoundManagerTest, TheResultTunePlaysOnceAndTheGameMusicLoops)
{
    // The music from SetUp loops, so RESULT has to start without looping and BGM has to loop
    // again. Both are read from the history entry, which holds the loop and mute state of the
    // sound.
    sound->ChangeBGM(SOUND_BGM_TYPE::RESULT);
    EXPECT_EQ(Last(), "result");
    EXPECT_FALSE(driver.Sounds().back().loop);
    sound->ChangeBGM(SOUND_BGM_TYPE::BGM);
    EXPECT_EQ(Last(), "bgm");
    EXPECT_TRUE(driver.Sounds().back().loop);
    data.SetBGMOnOff(false);
    sound->ChangeBGM(SOUND_BGM_TYPE::RESULT);
    EXPECT_TRUE(driver.Sounds().back().muted) << "a new track starts muted while the music is off";
}

} // namespace
