/*
 * Drives DataManager through the player's record: game state, gold, score, combo, settings and the
 * promoted game. A test usually calls Restart() to get a started record, changes it through its
 * setters, and then compares three views: the members, what is stored in Prefs, and what the
 * events announced. A second Restart() in the same test plays the next launch, which sees only
 * what reached the store. Clock, random source and device language are set before Restart()
 * wherever the start itself depends on them.
 */
#include "platform/base/Context.h"
#include "platform/base/Device.h"
#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "platform/base/Random.h"
#include "record/DataManager.h"
#include "record/RecordClock.h"
#include "record/support/RecordTestSupport.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using RecordTestSupport::Restart;

namespace {

class PlayerRecord : public testing::Test {
protected:
    void SetUp() override { RecordTestSupport::LoadTestTables(); }
    // Bound when the fixture is built. The test that resets the Context asks Prefs::Store() again
    // instead of going through this reference.
    Prefs& prefs = Prefs::Store();
};

} // namespace

TEST_F(PlayerRecord, FirstStartUsesEveryDefaultAndStoresWhatItChose)
{
    DataManager& data = Restart();
    EXPECT_EQ(data.m_game_state, GAME_STATE::TUTORIAL);
    // The -1 default is not a state number, so a key that was never written cannot pass for a
    // stored value. The same trick is used for the other integer keys.
    EXPECT_EQ(prefs.GetInt(DataManager::KEY_GET_GAME_STATE, -1), 1);
    EXPECT_EQ(data.m_gold, 0);
    EXPECT_EQ(data.m_score, 0);
    EXPECT_EQ(data.m_score_best, 0);
    // Scores are stored as text, not as an int, because they are 64-bit values; the empty record
    // is therefore the text "0".
    EXPECT_EQ(prefs.GetString(DataManager::KEY_SCORE_CURRENT), "0");
    EXPECT_EQ(data.m_combo, 0);
    EXPECT_EQ(data.m_put_count, 0);
    EXPECT_EQ(data.m_score_multiple, 1);
    EXPECT_TRUE(data.isBGMOn);
    EXPECT_TRUE(data.isEFMOn);
    EXPECT_EQ(prefs.GetInt(DataManager::KEY_BGM_ONOFF, -1), 1);
    EXPECT_FALSE(data.isUpdateBestScore);
    EXPECT_EQ(data.m_language, SystemLanguage::English);
    EXPECT_EQ(prefs.GetInt(DataManager::KEY_GET_LANGUAGE, -1), 10);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PlayerRecord, FirstStartPicksTheDeviceLanguageWhenItIsSelectable)
{
    struct Case {
        SystemLanguage device;
        SystemLanguage chosen;
    };
    // A device language outside the selectable ones gives English, not a near relative:
    // Traditional Chinese does not turn into Simplified Chinese.
    const Case cases[] = {
        { SystemLanguage::Portuguese, SystemLanguage::English },
        { SystemLanguage::Hindi, SystemLanguage::English },
        { SystemLanguage::Korean, SystemLanguage::Korean },
        { SystemLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified },
        { SystemLanguage::ChineseTraditional, SystemLanguage::English },
    };
    for (const Case& c : cases) {
        // A start stores the language it chose, and a stored language beats the device. Without
        // the reset the second case would read the first one's choice. The tables have to be
        // loaded again after it.
        Context::Reset();
        RecordTestSupport::LoadTestTables();
        Device::Current().systemLanguage = c.device;
        DataManager& data = Restart();
        EXPECT_EQ(data.m_language, c.chosen) << static_cast<int>(c.device);
        EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_GET_LANGUAGE, -1), static_cast<int>(c.chosen));
        EXPECT_NE(TableManager::Instance().language.CurrentDictionary(), nullptr);
    }
}

TEST_F(PlayerRecord, StoredLanguageWinsOverTheDeviceAndUnselectableOnesFallBackToEnglish)
{
    // The device differs from both expected results. German can then only come from the store, and
    // the fallback for 9999 is shown to be English rather than the device's Korean.
    Device::Current().systemLanguage = SystemLanguage::Korean;
    prefs.SetInt(DataManager::KEY_GET_LANGUAGE, static_cast<int>(SystemLanguage::German));
    EXPECT_EQ(Restart().m_language, SystemLanguage::German);

    prefs.SetInt(DataManager::KEY_GET_LANGUAGE, 9999);
    EXPECT_EQ(Restart().m_language, SystemLanguage::English);
    // The fallback is written back, so the unusable 9999 does not stay in the store.
    EXPECT_EQ(prefs.GetInt(DataManager::KEY_GET_LANGUAGE, -1), 10);
}

TEST_F(PlayerRecord, ChangeLanguageWalksTheNineLanguagesAndWraps)
{
    DataManager& data = Restart();
    int announced = 0;
    Subscription s = data.event_change_language.Subscribe([&] { ++announced; });
    // The walk starts at English, the first-start default, which is why Korean comes first.
    // English returns as the ninth step, and the tenth, Korean again, proves the wrap.
    const std::vector<SystemLanguage> expected = {
        SystemLanguage::Korean, SystemLanguage::Spanish, SystemLanguage::Russian,
        SystemLanguage::ChineseSimplified, SystemLanguage::German, SystemLanguage::Japanese,
        SystemLanguage::French, SystemLanguage::Indonesian, SystemLanguage::English, SystemLanguage::Korean,
    };
    for (SystemLanguage language : expected) {
        data.ChangeLanguage();
        EXPECT_EQ(data.m_language, language);
        EXPECT_EQ(prefs.GetInt(DataManager::KEY_GET_LANGUAGE, -1), static_cast<int>(language));
    }
    EXPECT_EQ(announced, static_cast<int>(expected.size()));
}

TEST_F(PlayerRecord, SettingTheCurrentLanguageAgainAnnouncesNothing)
{
    DataManager& data = Restart();
    int announced = 0;
    Subscription s = data.event_change_language.Subscribe([&] { ++announced; });
    // A first start already chose English, so this call asks for the current value and must stay
    // silent.
    data.SetLanguage(SystemLanguage::English);
    data.SetLanguage(SystemLanguage::Portuguese); // falls back to English, the current one
    EXPECT_EQ(announced, 0);
}

TEST_F(PlayerRecord, BestScoreRisesWithTheScoreAndIsNeverLowered)
{
    DataManager& data = Restart();
    data.SetScore(100);
    data.SetBestScore(120);
    // Raising the best to 120 may have set the flag, so it is cleared to make sure that only the
    // AddScore below can set it.
    data.isUpdateBestScore = false;

    // 100 + 50 = 150 passes the best of 120, so one call moves the score, the best, both stored
    // texts and the flag.
    data.AddScore(50);
    EXPECT_EQ(data.m_score, 150);
    EXPECT_EQ(prefs.GetString(DataManager::KEY_SCORE_CURRENT), "150");
    EXPECT_EQ(data.m_score_best, 150);
    EXPECT_EQ(prefs.GetString(DataManager::KEY_SCORE_BEST), "150");
    EXPECT_TRUE(data.isUpdateBestScore);

    data.isUpdateBestScore = false;
    data.SetBestScore(150); // equal: nothing
    data.SetScore(10);      // lower: the best stays
    EXPECT_FALSE(data.isUpdateBestScore);
    EXPECT_EQ(data.m_score_best, 150);
    EXPECT_EQ(prefs.GetString(DataManager::KEY_SCORE_BEST), "150");
}

TEST_F(PlayerRecord, ResetDataStartsAGameButKeepsGoldBestAndSettings)
{
    DataManager& data = Restart();
    data.SetGold(700);
    data.AddScore(900);
    data.SetCombo(4);
    data.SetPutCount(12);
    // Assigned directly, as the multiplier is a plain member that is not kept between launches.
    data.m_score_multiple = 4;
    data.SetEFMOnOff(false);
    // Starts at -1 so that the 0 expected later can only have come from the event.
    long long shownScore = -1;
    Subscription s = data.m_event_ui_change_score_current.Subscribe([&](long long v) { shownScore = v; });

    data.ResetData();
    EXPECT_EQ(data.m_score, 0);
    EXPECT_EQ(data.m_combo, 0);
    EXPECT_EQ(data.m_put_count, 0);
    EXPECT_EQ(data.m_score_multiple, 1);
    EXPECT_FALSE(data.isUpdateBestScore);
    EXPECT_EQ(shownScore, 0);
    EXPECT_EQ(data.m_gold, 700);
    EXPECT_EQ(data.m_score_best, 900);
    EXPECT_FALSE(data.isEFMOn);
    EXPECT_EQ(data.m_selected_mission.success_count, 0);
    // One mission is drawn as the selected one, which leaves three of the test table's four in the
    // list.
    EXPECT_EQ(data.m_list_missions.size(), 3u);
}

TEST_F(PlayerRecord, EveryValueSurvivesARestartButTheMultiplierAndTheBestFlagDoNot)
{
    DataManager& data = Restart();
    // Cut to 32 bits this would become 705032704, still a plausible score, so the equality checks
    // after the restart would catch a narrowing anywhere on the way.
    const long long big = 5'000'000'000LL; // above 2^31 - 1 and 2^32
    data.SetGameState(GAME_STATE::PLAY_GAME_SECOND);
    data.SetGold(1234);
    data.SetScore(big);
    data.SetCombo(3);
    data.SetPutCount(41);
    data.SetBGMOnOff(false);
    data.SetLanguage(SystemLanguage::Japanese);
    data.m_score_multiple = 8;
    EXPECT_EQ(prefs.GetString(DataManager::KEY_SCORE_CURRENT), "5000000000");

    DataManager& again = Restart();
    EXPECT_EQ(again.m_game_state, GAME_STATE::PLAY_GAME_SECOND);
    EXPECT_EQ(again.m_gold, 1234);
    EXPECT_EQ(again.m_score, big);
    // The best was never set here; it followed SetScore and has to come back with it.
    EXPECT_EQ(again.m_score_best, big);
    EXPECT_EQ(again.m_combo, 3);
    EXPECT_EQ(again.m_put_count, 41);
    EXPECT_FALSE(again.isBGMOn);
    EXPECT_TRUE(again.isEFMOn);
    EXPECT_EQ(again.m_language, SystemLanguage::Japanese);
    EXPECT_EQ(again.m_score_multiple, 1);
    EXPECT_FALSE(again.isUpdateBestScore);
    // The values shown by the UI start level with the loaded record instead of counting up from 0.
    EXPECT_EQ(again.m_ui_score, big);
    EXPECT_EQ(again.m_ui_score_best, big);
    EXPECT_EQ(again.m_ui_gold, 1234);
}

TEST_F(PlayerRecord, GameStateIsAnnouncedAndStoredOnlyWhenItChanges)
{
    DataManager& data = Restart();
    std::vector<GAME_STATE> heard;
    Subscription s = data.m_event_change_stage.Subscribe([&](GAME_STATE state) { heard.push_back(state); });
    data.SetGameState(GAME_STATE::NEW_GAME);
    // The key is removed between two equal calls. If the second one wrote anything, the key would
    // be back and HasKey below would be true.
    prefs.DeleteKey(DataManager::KEY_GET_GAME_STATE);
    data.SetGameState(GAME_STATE::NEW_GAME);
    EXPECT_EQ(heard, std::vector<GAME_STATE> { GAME_STATE::NEW_GAME });
    EXPECT_FALSE(prefs.HasKey(DataManager::KEY_GET_GAME_STATE));
}

TEST_F(PlayerRecord, MusicSwitchAnnouncesEveryCallEffectsSwitchNone)
{
    DataManager& data = Restart();
    int announced = 0;
    Subscription s = data.event_change_sound_onoff.Subscribe([&] { ++announced; });
    // Music is already on after a first start, yet both calls are announced: this switch does not
    // compare with the current value, unlike SetLanguage and SetGameState.
    data.SetBGMOnOff(true);
    data.SetBGMOnOff(true);
    data.SetEFMOnOff(false);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(prefs.GetInt(DataManager::KEY_EFM_ONOFF, -1), 0);
}

TEST_F(PlayerRecord, UiMirrorsMoveApartFromTheRecordAndAnnounceNewValues)
{
    DataManager& data = Restart();
    std::vector<long long> scores, bests;
    std::vector<int> golds, combos;
    Subscription a = data.m_event_ui_change_score_current.Subscribe([&](long long v) { scores.push_back(v); });
    Subscription b = data.m_event_ui_change_score_best.Subscribe([&](long long v) { bests.push_back(v); });
    Subscription c = data.m_event_ui_change_gold.Subscribe([&](int v) { golds.push_back(v); });
    Subscription d = data.m_event_ui_change_combo.Subscribe([&](int v) { combos.push_back(v); });

    // The shown gold stays 0 after this, so the next two calls announce the totals 1 and 1 + 599 =
    // 600, not the amounts added.
    data.AddGold(600); // the record only
    data.UIAddGold(1);
    data.UIAddGold(599);
    data.UIAddScore(30);
    // Announced as a new score of 10, while the best list keeps its single entry of 30.
    data.UISetScore(10); // lower: the shown best stays
    data.UIAddCombo(2);
    data.UISetCombo(0);
    EXPECT_EQ(golds, (std::vector<int> { 1, 600 }));
    EXPECT_EQ(scores, (std::vector<long long> { 30, 10 }));
    EXPECT_EQ(bests, (std::vector<long long> { 30 }));
    EXPECT_EQ(combos, (std::vector<int> { 2, 0 }));
    EXPECT_EQ(data.m_score, 0);
}

TEST_F(PlayerRecord, CountersStopAtTheirLimitsInsteadOfOverflowing)
{
    DataManager& data = Restart();
    data.SetGold(INT_MAX - 5);
    data.AddGold(600);
    EXPECT_EQ(data.m_gold, INT_MAX);
    // Gold never goes below 0, however far a fault would take it.
    data.SetGold(5);
    // 5 + INT_MIN still fits in an int, as -2147483643, so this checks the floor at 0 and not only
    // the guard against overflow.
    data.AddGold(INT_MIN);
    EXPECT_EQ(data.m_gold, 0);
    data.UIAddGold(INT_MIN);
    EXPECT_EQ(data.m_ui_gold, 0);
    data.SetScore(LLONG_MAX - 1);
    data.AddScore(10000);
    EXPECT_EQ(data.m_score, LLONG_MAX);
    data.SetPutCount(INT_MAX);
    data.AddPutCount(1);
    EXPECT_EQ(data.m_put_count, INT_MAX);
    // The largest score must also survive the trip through its text form.
    EXPECT_EQ(Restart().m_score, LLONG_MAX);
}

TEST_F(PlayerRecord, PromotedGameSwitchesAfter120SecondsOfRealTime)
{
    double now = 5.0;
    // The source reads the local variable by reference, so assigning to now moves the clock. It is
    // set before Restart() because the start takes the first promoted game and its time stamp.
    RecordClock::SetSource([&] { return now; });
    Random::SetSource([](int min, int) { return min; }); // VEXO first
    DataManager& data = Restart();
    EXPECT_EQ(data.m_inhouse_type, IN_HOUSE_AD_TYPE::VEXO);
    EXPECT_FLOAT_EQ(data.m_inhouse_ad_time, 5.0f);

    now = 124.0; // 119 s later
    data.SetInHouseAD();
    EXPECT_EQ(data.m_inhouse_type, IN_HOUSE_AD_TYPE::VEXO);
    // 125 - 5 = 120, so the limit itself already switches, while 119 did not. The switch moves the
    // stamp to 125, from which the next wait is counted.
    now = 125.0; // 120 s
    data.SetInHouseAD();
    EXPECT_EQ(data.m_inhouse_type, IN_HOUSE_AD_TYPE::LUMO);
    EXPECT_FLOAT_EQ(data.m_inhouse_ad_time, 125.0f);
    now = 300.0;
    data.SetInHouseAD();
    EXPECT_EQ(data.m_inhouse_type, IN_HOUSE_AD_TYPE::VEXO);
}
