/*
 * Runs AdManager against the local ad network while a TestDriver moves the clock, and judges it by
 * unit states, the order of callbacks, analytics lines and the nodes under LocalAds. The fixture's
 * tests begin with Start(), which writes the settings before the managers initialise, and then let
 * the one-second load delay pass before showing an ad. Closing an ad starts the next load, so a
 * test that shows several waits again in between. The last test leaves the manager out and checks
 * only how LocalAdConfig is loaded.
 */
#include "ads/AdManager.h"
#include "ads/AdNetworks.h"
#include "ads/LocalAdConfig.h"
#include "ads/LocalAdNetwork.h"
#include "platform/base/Log.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"
#include "platform/headless/TestDriver.h"
#include "platform/widgets/Button.h"
#include "record/DataManager.h"
#include "services/AnalyticsManager.h"
#include "services/LocalServiceOverrides.h"

#include "ads/AdSettingsFolder.h"
#include "services/RecordingClients.h"

#include <gtest/gtest.h>

#include <algorithm>

using INTERSTITIAL_STATE = AdManager::INTERSTITIAL_STATE;
using REWARD_STATE = AdManager::REWARD_STATE;
using BANNER_STATE = AdManager::BANNER_STATE;
constexpr auto NORMAL_INTER = AdManager::INTERSTITIAL_TYPE::NORMAL;
constexpr auto NORMAL_REWARD = AdManager::REWARD_TYPE::NORMAL;
constexpr auto NORMAL_BANNER = AdManager::BANNER_TYPE::NORMAL;

// The ad manager against the local ad network, as the desktop build runs it.
class LocalAds : public testing::Test {
protected:
    // Both settings files have to exist before Init(). The timings in the tests rest on the
    // numbers written here: 1 s to load, 3 s until an interstitial can be closed, 10 s to earn a
    // reward. The fill value is pasted into the JSON without escaping, so it has to be a plain
    // word.
    void Start(const char* fill = "fill")
    {
        settings.WriteSdkSettings(false);
        settings.Write("Settings/LocalAdNetwork.json", std::string(R"({ "fill": ")") + fill
                + R"(", "loadDelaySeconds": 1, "interstitialCloseAfterSeconds": 3, "rewardSeconds": 10 })");
        // The recorder is in place before either manager starts, so the lines of the first loads
        // are caught as well.
        analytics = RecordAnalytics();
        AnalyticsManager::Instance().Init();
        ads = AdManager::Instance();
        ads->Init();
    }

    // The cast is unchecked and holds only while the registered mediation adapter is a
    // LocalAdNetwork.
    LocalAdNetwork& Network() { return static_cast<LocalAdNetwork&>(AdNetworks::Instance().Mediation()); }
    // Gives false for a node that does not exist as well as for a hidden one, so it can be asked
    // before the overlay was ever built.
    bool Active(const char* path) const
    {
        Node* node = driver.Find(path);
        return node && node->ActiveInHierarchy();
    }
    // Returns a callback that appends its name to ran, which thus records the order of calls. The
    // name is copied, but the fixture is captured by pointer and has to outlive the callback.
    AdManager::Callback Note(std::string name)
    {
        return [this, name] { ran.push_back(name); };
    }
    // Needs a loaded rewarded ad. The two frames after the tap let the callbacks reach ran before
    // the caller compares it. A failing ASSERT leaves only this helper, not the test that called
    // it.
    void WatchThenClose(float seconds)
    {
        ads->ShowReward(NORMAL_REWARD, Note("open"), Note("close"), Note("rewarded"));
        driver.AdvanceSeconds(seconds);
        ASSERT_TRUE(driver.TapNode("LocalAds/FullScreen/Close"));
        driver.Step(2);
    }

    // Declared before the driver on purpose of order: members are built from top to bottom, so the
    // asset roots are set before the TestDriver exists, and the folder is removed only after the
    // driver is gone.
    AdSettingsFolder settings;
    TestDriver driver;
    std::shared_ptr<AnalyticsRecord> analytics;
    AdManager* ads = nullptr;
    std::vector<std::string> ran;
};

TEST_F(LocalAds, EveryUnitFillsAfterTheDelayAndReportsTheNetworkLocal)
{
    Start();
    // 0.9 s is still short of the one-second delay; the 0.2 s added below bring the total to 1.1 s
    // and past it.
    driver.AdvanceSeconds(0.9f);
    EXPECT_EQ(ads->GetInsterstitialState(NORMAL_INTER), INTERSTITIAL_STATE::LOADING);
    driver.AdvanceSeconds(0.2f);
    EXPECT_EQ(ads->GetInsterstitialState(NORMAL_INTER), INTERSTITIAL_STATE::LOADED);
    EXPECT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::LOADED);
    EXPECT_EQ(ads->GetBannerState(NORMAL_BANNER), BANNER_STATE::CREATED);
    // Whole lines are compared, and the network name "local" is part of each of them. The reward
    // load is looked for in both the tracker and the engine output.
    for (const char* line : { "tracker|AD:Loaded:BANNER:local", "tracker|AD:Loaded:INTERSTITIAL:local",
             "tracker|AD:Loaded:REWARD:local", "engine|Ads Loaded|REWARD=\"local\"" })
        EXPECT_NE(std::find(analytics->lines.begin(), analytics->lines.end(), line), analytics->lines.end()) << line;
}

TEST_F(LocalAds, TheTestInterstitialCanBeClosedOnlyAfterItsCountdownAndThenLoadsTheNextOne)
{
    Start();
    driver.AdvanceSeconds(1.1f);
    ads->ShowInterstitial(NORMAL_INTER, Note("open"), Note("close"));
    // One frame is enough for the overlay to appear, but the open callback is only expected after
    // a second one.
    driver.Step();
    EXPECT_TRUE(Active("LocalAds/FullScreen"));
    EXPECT_FALSE(Active("LocalAds/FullScreen/Close"));
    driver.Step();
    EXPECT_EQ(ran, std::vector<std::string> { "open" });
    // The two frames stepped above count as well, so 3.0 s more go past the three-second
    // countdown.
    driver.AdvanceSeconds(3.0f);
    ASSERT_TRUE(Active("LocalAds/FullScreen/Close"));
    driver.TapNode("LocalAds/FullScreen/Close");
    // The overlay goes with the tap itself, while the close callback is given two more frames.
    EXPECT_FALSE(Active("LocalAds/FullScreen"));
    driver.Step(2);
    EXPECT_EQ(ran, (std::vector<std::string> { "open", "close" }));
    // Closing has already started the next load, which takes the full delay again.
    EXPECT_EQ(ads->GetInsterstitialState(NORMAL_INTER), INTERSTITIAL_STATE::LOADING);
    driver.AdvanceSeconds(1.1f);
    EXPECT_EQ(ads->GetInsterstitialState(NORMAL_INTER), INTERSTITIAL_STATE::LOADED);
}

TEST_F(LocalAds, ARewardedAdPaysOnlyWhenWatchedToTheEnd)
{
    struct Case {
        const char* name;
        float watched;
        std::vector<std::string> expected;
    };
    // The reward takes 10 s. Leaving after 4 s gives no "rewarded" at all; after 10.2 s it is
    // paid, and it arrives before "close", so a screen that reacts to the close already knows the
    // result.
    const Case cases[] {
        { "closed early", 4.0f, { "open", "close" } },
        { "watched to the end", 10.2f, { "open", "rewarded", "close" } },
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        // Covers the first load in the first round and, in the second, the load that began when
        // the previous ad closed.
        driver.AdvanceSeconds(1.2f);
        ASSERT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::LOADED);
        WatchThenClose(c.watched);
        EXPECT_EQ(ran, c.expected);
    }
}

// The ads speak the language the game speaks at the time they show, also
// after the player changed it since the last one.
TEST_F(LocalAds, TheTestAdsSpeakTheLanguageTheGameSpeaksNow)
{
    Start();
    driver.AdvanceSeconds(1.2f);
    struct Case {
        SystemLanguage language;
        const char* title;
        const char* kind;
        const char* countdown;
        const char* learnMore;
    };
    for (const Case& c : { Case { SystemLanguage::Russian, "Тестовая реклама", "Видео с наградой", "Награда через 8 с", "Подробнее" },
             Case { SystemLanguage::Japanese, "テスト広告", "リワード動画", "報酬まであと 8 秒", "詳細を見る" },
             Case { SystemLanguage::English, "Test advertisement", "Rewarded video", "Reward in 8 s", "Learn more" } }) {
        SCOPED_TRACE(c.title);
        // Set before the show, as the texts belong to the language at that moment. The cases share
        // one run, so each show also has to replace the texts of the one before.
        DataManager::Instance().m_language = c.language;
        ASSERT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::LOADED);
        ads->ShowReward(NORMAL_REWARD, nullptr, nullptr, nullptr);
        // About 7.5 of the 10 seconds are then left, which the countdown shows as 8.
        driver.AdvanceSeconds(2.5f);
        EXPECT_EQ(driver.TextAt("LocalAds/FullScreen/Title"), c.title);
        EXPECT_EQ(driver.TextAt("LocalAds/FullScreen/Kind"), c.kind);
        EXPECT_EQ(driver.TextAt("LocalAds/FullScreen/Countdown"), c.countdown);
        EXPECT_EQ(driver.TextAt("LocalAds/FullScreen/Panel/LearnMore/Caption"), c.learnMore);
        ASSERT_TRUE(driver.TapNode("LocalAds/FullScreen/Close"));
        // Closing early starts the next load, and the next case needs it finished.
        driver.AdvanceSeconds(1.2f);
    }
}

TEST_F(LocalAds, TheGameUnderTheTestAdCannotBeTouched)
{
    Start();
    driver.AdvanceSeconds(1.1f);
    Node* under = Node::Create("GameButton");
    under->size = { 300.0f, 300.0f };
    under->AddComponent<Image>();
    int clicks = 0;
    Subscription click = under->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    ads->ShowReward(NORMAL_REWARD, nullptr, nullptr, nullptr);
    driver.Step();
    driver.Tap({ 0.0f, 0.0f });
    EXPECT_EQ(clicks, 0);
    // A rewarded ad can be closed right after it appears, unlike the interstitial; only the
    // payment depends on the time watched.
    driver.TapNode("LocalAds/FullScreen/Close");
    // The same tap now reaches the button, which proves that the first one was stopped by the ad
    // and did not simply miss.
    driver.Tap({ 0.0f, 0.0f });
    EXPECT_EQ(clicks, 1);
}

TEST_F(LocalAds, TheBackKeyBelongsToTheTestAdAndClosesItOnlyOnceClosable)
{
    // Stands for a game screen that polls the key itself, so it notices a press that the ad failed
    // to keep.
    struct Watcher : Component {
        int presses = 0;
        void Update() override { presses += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
    };
    Start();
    auto* game = Node::Create("Game")->AddComponent<Watcher>();
    driver.AdvanceSeconds(1.1f);
    ads->ShowInterstitial(NORMAL_INTER, Note("open"), Note("close"));
    driver.Step();
    driver.PressBack(); // during the countdown: nothing closes, nothing leaks through
    EXPECT_TRUE(Active("LocalAds/FullScreen"));
    driver.AdvanceSeconds(3.1f);
    driver.PressBack();
    EXPECT_FALSE(Active("LocalAds/FullScreen"));
    driver.Step(2);
    EXPECT_EQ(ran, (std::vector<std::string> { "open", "close" }));
    // The press that closed the ad must not count either, or one key press would close the ad and
    // also act on the game beneath.
    EXPECT_EQ(game->presses, 0);
    driver.PressBack();
    EXPECT_EQ(game->presses, 1) << "with the ad gone the game hears the key again";
}

TEST_F(LocalAds, WithoutFillTheUnitsRetryEveryFiveSecondsUntilAdsFillAgain)
{
    Start("nofill");
    int loads = 0;
    Subscription watch = ads->AddEventChangeRewardState(
        [&](REWARD_STATE state) { loads += state == REWARD_STATE::LOADING ? 1 : 0; }, NORMAL_REWARD);
    // Answers at 1 s, retries at 6 s and 12 s, each failing a second later.
    driver.AdvanceSeconds(16.0f);
    // The first load began inside Start(), before the subscription, so it is not counted. The two
    // are the retries at 6 s and 12 s; the next would be due at 18 s.
    EXPECT_EQ(loads, 2);
    // The load of 12 s failed at 13 s, so at 16 s the unit is waiting for its retry.
    // GetRewardState has a side effect here: asking starts a load at once and answers LOADING.
    EXPECT_EQ(ads->m_mediationManager ? ads->GetRewardState(NORMAL_REWARD) : REWARD_STATE::NONE, REWARD_STATE::LOADING)
        << "the query itself starts the next load";
    EXPECT_TRUE(std::none_of(analytics->lines.begin(), analytics->lines.end(),
        [](const std::string& l) { return l.find("AD:Loaded") != std::string::npos; }));
    // Changed while the load started by the query is under way. That load still succeeds, so the
    // fill mode counts when the network answers, not when the request is made.
    Network().SetFill(LocalAdConfig::Fill::Fill);
    driver.AdvanceSeconds(1.1f);
    EXPECT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::LOADED);
}

TEST_F(LocalAds, WhenShowsFailTheScreenGetsOnlyTheCloseAndNoAdAppears)
{
    // In this mode loading works and only showing fails, hence the unit still reaches LOADED.
    Start("fail");
    driver.AdvanceSeconds(1.1f);
    ASSERT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::LOADED);
    ads->ShowReward(NORMAL_REWARD, Note("open"), Note("close"), Note("rewarded"));
    driver.Step(3);
    // The close callback has to come even though nothing opened, so that a screen waiting for the
    // ad can go on.
    EXPECT_EQ(ran, std::vector<std::string> { "close" });
    EXPECT_FALSE(Active("LocalAds/FullScreen"));
    EXPECT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::PLAY);
}

TEST_F(LocalAds, TheBannerStripFollowsShowAndHide)
{
    Start();
    driver.AdvanceSeconds(1.1f);
    EXPECT_FALSE(Active("LocalAds/Banner"));
    ads->ShowBanner(NORMAL_BANNER);
    // Showing and hiding take effect at once, with no frame stepped in between.
    EXPECT_TRUE(Active("LocalAds/Banner"));
    // The origin is the middle of the screen, so the bottom edge lies at -640. A strip resting on
    // it with its centre 55 higher, at -585, is 110 tall.
    EXPECT_NEAR(driver.Find("LocalAds/Banner")->WorldRect().center.y, -640.0f + 55.0f, 0.5f) << "along the bottom edge";
    ads->HideBanner(NORMAL_BANNER);
    EXPECT_FALSE(Active("LocalAds/Banner"));
}

TEST(LocalAdConfig, TheCommandLineChoiceWinsOverTheSettingsAndABadOneIsRefused)
{
    AdSettingsFolder settings;
    settings.Write("Settings/LocalAdNetwork.json", R"({ "fill": "fill", "loadDelaySeconds": -4 })");
    struct Case {
        std::optional<std::string> chosen;
        LocalAdConfig::Fill expected;
    };
    // Without a choice the settings decide, a valid choice replaces them, and "sometimes" is
    // refused, which leaves the value from the settings.
    const Case cases[] {
        { std::nullopt, LocalAdConfig::Fill::Fill },
        { "nofill", LocalAdConfig::Fill::NoFill },
        { "fail", LocalAdConfig::Fill::Fail },
        { "sometimes", LocalAdConfig::Fill::Fill },
    };
    for (const Case& c : cases) {
        LocalServiceOverrides::Instance().adFill = c.chosen;
        const LocalAdConfig config = LocalAdConfig::Load();
        EXPECT_EQ(config.fill, c.expected) << c.chosen.value_or("(none)");
        EXPECT_FLOAT_EQ(config.loadDelaySeconds, 1.5f) << "a negative delay keeps the default";
    }
    EXPECT_TRUE(Log::Contains("\"sometimes\" is not fill, nofill or fail"));
}
