/*
 * Drives AdManager through a recording SDK: the tests fire the SDK's events by hand, step the
 * frames with the driver, and compare the calls the SDK received, the state of the ad units and
 * the order in which the caller's callbacks ran. The fixture has already run Init, so each unit
 * has asked for its first ad, and a load count of 2 means one reload unless the test cleared the
 * calls. Callbacks set off by an SDK event wait in a queue for the next frame, while an
 * interstitial that cannot be shown calls back before ShowInterstitial returns. The last two tests
 * work without the fixture, on an AdManager that was never initialised.
 */
#include "ads/AdsFixture.h"
#include "feedback/SoundManager.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/engine/AudioSource.h"
#include "record/DataManager.h"

using BANNER_STATE = AdManager::BANNER_STATE;
using INTERSTITIAL_STATE = AdManager::INTERSTITIAL_STATE;
using REWARD_STATE = AdManager::REWARD_STATE;
constexpr auto NORMAL_BANNER = AdManager::BANNER_TYPE::NORMAL;
constexpr auto NORMAL_INTER = AdManager::INTERSTITIAL_TYPE::NORMAL;
constexpr auto NORMAL_REWARD = AdManager::REWARD_TYPE::NORMAL;

using AdManagerTest = AdsFixture;

// Nothing is called here because the fixture's Init has produced the whole list. The comparison is
// exact, so an extra call or a changed order fails too: the key goes in before the SDK starts, and
// the units come after the settings.
TEST_F(AdManagerTest, InitStartsTheSdkWithTheKeyThenCreatesAndLoadsEveryUnit)
{
    const std::vector<std::string> expected {
        std::string("SetSdkKey ") + AdSettingsFolder::KEY,
        "InitializeSdk",
        "SetVerboseLogging on",
        "SetTestDevices 0",
        "CreateBanner banner-ios-77 bottom",
        "LoadInterstitial inter-ios-77",
        "LoadRewardedAd reward-ios-77",
    };
    EXPECT_EQ(sdk->calls, expected);
    EXPECT_EQ(ads->GetBannerState(NORMAL_BANNER), BANNER_STATE::CREATING);
    EXPECT_EQ(ads->GetInsterstitialState(NORMAL_INTER), INTERSTITIAL_STATE::LOADING);
    EXPECT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::LOADING);
}

TEST_F(AdManagerTest, ALoadedEventReportsItsNetworkBeforeTheNewStateIsAnnounced)
{
    std::vector<std::string> order;
    // Notes how many analytics lines exist at the moment LOADED is announced. One load writes two,
    // one for the engine and one for the tracker, so "2 events" shows that both were written
    // first.
    Subscription watch = ads->AddChangeInterstitialStateEvent(
        [&](INTERSTITIAL_STATE state) {
            if (state == INTERSTITIAL_STATE::LOADED)
                order.push_back("announced after " + std::to_string(analytics->lines.size()) + " events");
        },
        NORMAL_INTER);
    Loaded(INTER);
    EXPECT_EQ(order, std::vector<std::string> { "announced after 2 events" });
    EXPECT_EQ(analytics->lines,
        (std::vector<std::string> { "engine|Ads Loaded|INTERSTITIAL=\"fakenet\"", "tracker|AD:Loaded:INTERSTITIAL:fakenet" }));
    EXPECT_EQ(ads->GetInsterstitialState(NORMAL_INTER), INTERSTITIAL_STATE::LOADED);
}

// The state and the reload change inside the hidden event, while the close callback waits for the
// next frame; a close handler therefore finds the unit already loading its next ad.
TEST_F(AdManagerTest, AShownInterstitialRunsItsCallbacksOnTheFrameAfterEachEventAndReloadsWhenHidden)
{
    Loaded(INTER);
    ads->ShowInterstitial(NORMAL_INTER, Note("open"), Note("close"));
    EXPECT_EQ(sdk->Count("ShowInterstitial inter-ios-77"), 1);
    EXPECT_EQ(ads->GetInsterstitialState(NORMAL_INTER), INTERSTITIAL_STATE::PLAY);

    sdk->OnInterstitialDisplayedEvent.Invoke(INTER, {});
    EXPECT_TRUE(ran.empty()) << "never inside the SDK's event";
    driver.Step();
    EXPECT_EQ(ran, std::vector<std::string> { "open" });

    sdk->OnInterstitialHiddenEvent.Invoke(INTER, {});
    EXPECT_EQ(ads->GetInsterstitialState(NORMAL_INTER), INTERSTITIAL_STATE::LOADING);
    EXPECT_EQ(sdk->Count("LoadInterstitial inter-ios-77"), 2);
    EXPECT_EQ(ran.size(), 1u);
    driver.Step();
    EXPECT_EQ(ran, (std::vector<std::string> { "open", "close" }));
}

// Open never runs because nothing was displayed, but close does, so a caller that continues on
// close is not left waiting. Unlike the rewarded ad, the interstitial reloads inside the failure
// event.
TEST_F(AdManagerTest, AnInterstitialThatFailsToDisplayReportsCloseAndReloadsAtOnce)
{
    Loaded(INTER);
    ads->ShowInterstitial(NORMAL_INTER, Note("open"), Note("close"));
    sdk->OnInterstitialAdFailedToDisplayEvent.Invoke(INTER, { -23, "x" }, {});
    EXPECT_EQ(ads->GetInsterstitialState(NORMAL_INTER), INTERSTITIAL_STATE::LOADING);
    EXPECT_EQ(sdk->Count("LoadInterstitial inter-ios-77"), 2);
    driver.Step();
    EXPECT_EQ(ran, std::vector<std::string> { "close" });
}

// The game's flow must go on without an ad, so both callbacks run inside the call, with no frame
// stepped. An ad still loading is left to finish, while a failed one is asked for again, which is
// why the expected load count is 0 in the first case and 1 in the second.
TEST_F(AdManagerTest, ShowInterstitialWithoutALoadedAdRunsOpenThenCloseBeforeReturning)
{
    struct Case {
        const char* name;
        bool failFirst;
    };
    for (const Case c : { Case { "still loading", false }, Case { "load failed", true } }) {
        SCOPED_TRACE(c.name);
        ran.clear();
        // Drops the load made by Init and the previous case's calls, so the counts below belong to
        // this case alone.
        sdk->calls.clear();
        if (c.failFirst)
            sdk->OnInterstitialLoadFailedEvent.Invoke(INTER, { 204, "No fill" });
        ads->ShowInterstitial(NORMAL_INTER, Note("open"), Note("close"));
        EXPECT_EQ(ran, (std::vector<std::string> { "open", "close" }));
        EXPECT_EQ(sdk->Count("LoadInterstitial inter-ios-77"), c.failFirst ? 1 : 0);
        EXPECT_EQ(sdk->Count("ShowInterstitial inter-ios-77"), 0);
        EXPECT_EQ(ads->GetInsterstitialState(NORMAL_INTER), INTERSTITIAL_STATE::LOADING);
        // The stored callbacks are not the ones just passed in.
        EXPECT_FALSE(ads->m_actionInterstitialOpen);
    }
}

TEST_F(AdManagerTest, AFailedLoadIsRetriedOnceAfterFiveSecondsOrEarlierByAStateQuery)
{
    sdk->OnRewardedAdLoadFailedEvent.Invoke(REWARD, { 204, "No fill" });
    // Reads the field and not GetRewardState, because the query would itself start the retry and
    // hide the failed state.
    EXPECT_EQ(ads->m_mediationManager->GetMediationReward(NORMAL_REWARD)->m_state, REWARD_STATE::LOAD_FAILED);
    // 4.9 and then 0.2 more seconds put the two checks on either side of the five-second mark.
    driver.AdvanceSeconds(4.9f);
    EXPECT_EQ(sdk->Count("LoadRewardedAd reward-ios-77"), 1);
    driver.AdvanceSeconds(0.2f);
    EXPECT_EQ(sdk->Count("LoadRewardedAd reward-ios-77"), 2);
    driver.AdvanceSeconds(10.0f);
    EXPECT_EQ(sdk->Count("LoadRewardedAd reward-ios-77"), 2) << "one failure, one retry";

    // A query in between starts the load early; the timer then finds it loading.
    sdk->OnRewardedAdLoadFailedEvent.Invoke(REWARD, { 204, "No fill" });
    EXPECT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::LOADING);
    EXPECT_EQ(sdk->Count("LoadRewardedAd reward-ios-77"), 3);
    // Long enough for the second failure's timer to run out; the unit is then LOADING, and Load
    // does nothing in that state, so the count stays at 3.
    driver.AdvanceSeconds(5.5f);
    EXPECT_EQ(sdk->Count("LoadRewardedAd reward-ios-77"), 3);
}

// Neither open nor rewarded runs, as no ad was seen and nothing was earned. The unit is held in
// PLAY for five seconds before it loads again, so a screen that goes by the state does not offer
// the ad at once.
TEST_F(AdManagerTest, ARewardedAdThatFailsToDisplayReportsCloseOnlyAndStaysPlayingForFiveSeconds)
{
    Loaded(REWARD);
    ads->ShowReward(NORMAL_REWARD, Note("open"), Note("close"), Note("rewarded"));
    sdk->OnRewardedAdFailedToDisplayEvent.Invoke(REWARD, { -23, "x" }, {});
    driver.Step();
    EXPECT_EQ(ran, std::vector<std::string> { "close" });
    // Kept a little under five seconds in total, as the Step above has used up some of the time;
    // the 0.4 below then carries it past the mark.
    driver.AdvanceSeconds(4.8f);
    EXPECT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::PLAY) << "the screens must not offer it meanwhile";
    EXPECT_EQ(sdk->Count("LoadRewardedAd reward-ios-77"), 1);
    driver.AdvanceSeconds(0.4f);
    EXPECT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::LOADING);
    EXPECT_EQ(sdk->Count("LoadRewardedAd reward-ios-77"), 2);
}

// Three events within one frame give three queue entries, and a single step runs them all, first
// in, first out. The reward event comes before the hidden event here, so the player is paid before
// the close handler runs.
TEST_F(AdManagerTest, RewardedCallbacksOfOneFrameRunTogetherOnTheNextFrameInEventOrder)
{
    Loaded(REWARD);
    ads->ShowReward(NORMAL_REWARD, Note("open"), Note("close"), Note("rewarded"));
    sdk->OnRewardedAdDisplayedEvent.Invoke(REWARD, {});
    sdk->OnRewardedAdReceivedRewardEvent.Invoke(REWARD, { "coins", 1 }, {});
    sdk->OnRewardedAdHiddenEvent.Invoke(REWARD, {});
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(ads->m_queueCallbacks.size(), 3u);
    driver.Step();
    EXPECT_EQ(ran, (std::vector<std::string> { "open", "rewarded", "close" }));
    EXPECT_TRUE(ads->m_queueCallbacks.empty());
    EXPECT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::LOADING);
}

// The handler is checked when the event arrives, so no empty function is left in the queue to be
// called on the next frame.
TEST_F(AdManagerTest, ARewardEarnedWithoutAHandlerQueuesNothing)
{
    Loaded(REWARD);
    ads->ShowReward(NORMAL_REWARD, nullptr, nullptr, nullptr);
    sdk->OnRewardedAdReceivedRewardEvent.Invoke(REWARD, { "coins", 1 }, {});
    EXPECT_TRUE(ads->m_queueCallbacks.empty());
}

// The queued entry looks up m_actionRewardComplete when it runs and does not keep the handler it
// saw at the event. Replacing the handler in between therefore pays the new one, and "first" never
// runs.
TEST_F(AdManagerTest, AnEarnedRewardPaysTheHandlerStoredWhenTheQueuedCallRuns)
{
    Loaded(REWARD);
    ads->ShowReward(NORMAL_REWARD, nullptr, nullptr, Note("first"));
    sdk->OnRewardedAdReceivedRewardEvent.Invoke(REWARD, { "coins", 1 }, {});
    ads->m_actionRewardComplete = Note("second");
    driver.Step();
    EXPECT_EQ(ran, std::vector<std::string> { "second" });
}

// A ShowBanner that comes too early is dropped, not remembered, so the caller has to ask again
// once the banner is created.
TEST_F(AdManagerTest, TheBannerIsShownOnlyWhenCreatedAndAFailedOneIsRecreatedOnlyByAStateQuery)
{
    ads->ShowBanner(NORMAL_BANNER);
    EXPECT_EQ(sdk->Count("ShowBanner banner-ios-77"), 0) << "not ready yet";
    Loaded(BANNER);
    EXPECT_EQ(sdk->Count("ShowBanner banner-ios-77"), 0) << "nothing shows it later by itself";
    ads->ShowBanner(NORMAL_BANNER);
    EXPECT_EQ(sdk->Count("ShowBanner banner-ios-77"), 1);
    ads->HideBanner(NORMAL_BANNER);
    EXPECT_EQ(sdk->Count("HideBanner banner-ios-77"), 1);

    sdk->OnBannerAdLoadFailedEvent.Invoke(BANNER, { 204, "No fill" });
    driver.AdvanceSeconds(30.0f);
    EXPECT_EQ(sdk->Count("CreateBanner banner-ios-77 bottom"), 1) << "no timer retries a banner";
    // Showing looks at the state first, and that look re-creates the failed banner. The new one is
    // only CREATING, so this call shows nothing and the show count stays at 1.
    ads->ShowBanner(NORMAL_BANNER);
    EXPECT_EQ(sdk->Count("CreateBanner banner-ios-77 bottom"), 2);
    EXPECT_EQ(sdk->Count("ShowBanner banner-ios-77"), 1) << "the re-created banner is still on its way";
    EXPECT_EQ(ads->GetBannerState(NORMAL_BANNER), BANNER_STATE::CREATING);
}

// A banner can load again while it exists, and each load counts as a fresh creation for listeners
// and analytics. A listener must therefore cope with CREATED arriving more than once; after it is
// removed, the third load no longer reaches it.
TEST_F(AdManagerTest, EveryLaterBannerLoadReportsAgainAndAnnouncesCreatedAgain)
{
    int created = 0;
    Subscription watch = ads->AddChangeBannerStateEvent(
        [&](BANNER_STATE state) { created += state == BANNER_STATE::CREATED ? 1 : 0; }, NORMAL_BANNER);
    Loaded(BANNER);
    Loaded(BANNER);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(std::count(analytics->lines.begin(), analytics->lines.end(), "tracker|AD:Loaded:BANNER:fakenet"), 2);
    ads->RemoveChangeBannerStateEvent(watch);
    Loaded(BANNER);
    EXPECT_EQ(created, 2);
}

// LOADING is the only state that holds Load back, which keeps two requests from overlapping. From
// LOADED or PLAY it asks again and the state becomes LOADING, so a caller that wants to keep a
// ready ad must not call it.
TEST_F(AdManagerTest, LoadAsksTheSdkFromEveryStateButLoading)
{
    MediationInterstitial* unit = ads->m_mediationManager->GetMediationInterstitial(NORMAL_INTER);
    for (INTERSTITIAL_STATE from : { INTERSTITIAL_STATE::LOADING, INTERSTITIAL_STATE::INIT, INTERSTITIAL_STATE::LOADED,
             INTERSTITIAL_STATE::PLAY, INTERSTITIAL_STATE::LOAD_FAILED }) {
        SCOPED_TRACE(static_cast<int>(from));
        // Set directly, so each state can be tried without playing out the events that lead to it.
        unit->m_state = from;
        sdk->calls.clear();
        unit->Load();
        EXPECT_EQ(sdk->Count("LoadInterstitial inter-ios-77"), from == INTERSTITIAL_STATE::LOADING ? 0 : 1);
        EXPECT_EQ(unit->m_state, INTERSTITIAL_STATE::LOADING);
    }
}

// The events carry an ad unit id, and a unit acts only on its own. Without that check the foreign
// load would mark the interstitial LOADED and write analytics lines.
TEST_F(AdManagerTest, EventsOfAnotherAdUnitAreIgnored)
{
    sdk->OnInterstitialLoadedEvent.Invoke("someone-else", {});
    sdk->OnRewardedAdHiddenEvent.Invoke("someone-else", {});
    EXPECT_EQ(ads->GetInsterstitialState(NORMAL_INTER), INTERSTITIAL_STATE::LOADING);
    EXPECT_TRUE(analytics->lines.empty());
    EXPECT_TRUE(ads->m_queueCallbacks.empty());
}

// Running the set-up again would create a second banner and repeat the loads; instead the call
// leaves a line in the log and sends nothing to the SDK.
TEST_F(AdManagerTest, ASecondInitKeepsTheRunningUnits)
{
    sdk->calls.clear();
    ads->Init();
    EXPECT_TRUE(sdk->calls.empty());
    EXPECT_TRUE(Log::Contains("Init was called again"));
}

// ---- music ------------------------------------------------------------------

namespace {

// A playing music source under a SoundManager. The source points at the clip held here, so the
// object has to stay alive while the source uses it, as the local in the test below does.
struct Music {
    AudioClip clip { "bgm", "bgm.wav", nullptr };
    AudioSource* source = nullptr;

    Music()
    {
        Node* node = Node::Create("SoundManager");
        SoundManager* sound = node->AddComponent<SoundManager>();
        source = Node::Create("Music", node)->AddComponent<AudioSource>();
        source->clip = &clip;
        source->loop = true;
        sound->source_bgm = source;
        source->Play();
        // Comes last, when source_bgm is set and the source is already playing.
        sound->Init();
    }
};

} // namespace

// One Music and one AdManager serve all the cases, which cross the kind of ad, the way it ends and
// the music switch. No frame is stepped between an event and its check, so both the muting and its
// end must happen inside the event itself.
TEST_F(AdManagerTest, TheMusicIsSilentWhileAFullScreenAdIsUpAndFollowsTheSwitchAfterwards)
{
    struct Case {
        const char* name;
        bool rewarded;
        bool failsToDisplay;
        bool musicOn;
    };
    const Case cases[] {
        { "interstitial closed, music on", false, false, true },
        { "interstitial closed, music off", false, false, false },
        { "interstitial fails to display", false, true, true },
        { "rewarded closed, music on", true, false, true },
        { "rewarded closed, music off", true, false, false },
        { "rewarded fails to display", true, true, true },
    };
    Music music;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::Instance().SetBGMOnOff(c.musicOn);
        EXPECT_EQ(music.source->IsMuted(), !c.musicOn);
        const std::string id = c.rewarded ? REWARD : INTER;
        Loaded(id);
        if (c.rewarded) {
            ads->ShowReward(NORMAL_REWARD, nullptr, nullptr, nullptr);
            sdk->OnRewardedAdDisplayedEvent.Invoke(id, {});
        } else {
            ads->ShowInterstitial(NORMAL_INTER, nullptr, nullptr);
            sdk->OnInterstitialDisplayedEvent.Invoke(id, {});
        }
        EXPECT_TRUE(music.source->IsMuted()) << "muted at once, not on the next frame";
        // The source is muted and not stopped, so the music has no need to be started again after
        // the ad.
        EXPECT_TRUE(music.source->IsPlaying());
        if (c.failsToDisplay && c.rewarded)
            sdk->OnRewardedAdFailedToDisplayEvent.Invoke(id, { -23, "x" }, {});
        else if (c.failsToDisplay)
            sdk->OnInterstitialAdFailedToDisplayEvent.Invoke(id, { -23, "x" }, {});
        else if (c.rewarded)
            sdk->OnRewardedAdHiddenEvent.Invoke(id, {});
        else
            sdk->OnInterstitialHiddenEvent.Invoke(id, {});
        // Goes by the player's switch and not simply back to sound: with the music off it must
        // stay muted after the ad. The failing cases get a displayed event first, so there is a
        // mute for the failure to undo.
        EXPECT_EQ(music.source->IsMuted(), !c.musicOn);
        // Runs the queued callbacks and outlasts the five seconds a rewarded ad stays in PLAY
        // after failing to display, so the cases can stand in any order.
        driver.AdvanceSeconds(6.0f);
    }
}

// ---- before Init ------------------------------------------------------------

TEST(AdManagerBeforeInit, NothingIsShownAndAnInterstitialCallerStillGoesOn)
{
    TestDriver driver;
    AdManager* ads = AdManager::Instance();
    std::vector<std::string> ran;
    // With no units at all, the interstitial takes the same way out as one that has not loaded:
    // open, then close, before the call returns.
    ads->ShowInterstitial(NORMAL_INTER, [&] { ran.push_back("open"); }, [&] { ran.push_back("close"); });
    EXPECT_EQ(ran, (std::vector<std::string> { "open", "close" }));
    // NONE and not LOADING, since a query before Init has no unit to ask and starts no load.
    EXPECT_EQ(ads->GetRewardState(NORMAL_REWARD), REWARD_STATE::NONE);
    EXPECT_EQ(ads->GetBannerState(NORMAL_BANNER), BANNER_STATE::NONE);
}

// Instance creates the manager when there is none, so getting a pointer after the scene change
// proves little by itself; comparing it with the first one shows that the same object lived on.
TEST(AdManagerSingleton, ItIsFoundOrCreatedAndSurvivesASceneChange)
{
    TestDriver driver;
    // The scene builds nothing, so a manager found after the change cannot have come from it.
    driver.GetEngine().RegisterScene("Next", [](Node*) {});
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(AdManager::Instance(), ads);
    EXPECT_EQ(ads->GetNode()->Name(), "AdManager");
    driver.GetEngine().LoadScene("Next");
    driver.Step();
    EXPECT_EQ(AdManager::Instance(), ads);
}
