/*
 * Raises events of a fake mediation SDK by hand and compares the entries in the shared log with
 * the exact text and level expected. One table pairs each event with its line: with logging on,
 * the line of each row has to appear, and with logging off the same rows are raised and no entry
 * may begin with a diagnostic prefix. Native ads report through the fake loaders instead, which
 * native->Complete() creates, so that call comes before loaders[0] is used.
 */
#include "ads/AdsFixture.h"
#include "ads/NativeAdLoader.h"
#include "platform/base/Log.h"

#include <functional>

namespace {

// Holds a bare pointer, so the text has to outlive the struct; string literals do.
struct Line {
    const char* text;
    Log::Level level;
};

// The event takes the SDK as an argument, so the table can be built without a fixture and run
// against the sdk of whichever test walks it.
struct Raise {
    std::function<void(FakeMediationSdk&)> event;
    Line expected;
};

// The events carry these ids while the expected lines say NORMAL, so an adapter has to look the id
// up among its units before it logs.
const char* B = AdsFixture::BANNER;
const char* I = AdsFixture::INTER;
const char* R = AdsFixture::REWARD;
// The expected lines end in "// 204" and leave out the message. As the whole text is compared, a
// line that also carried "No fill" would not match.
const IMediationSdk::ErrorInfo kError { 204, "No fill" };

// Every SDK event with the line it writes; units are named by type, never by id.
std::vector<Raise> EveryEvent()
{
    using L = Log::Level;
    // Failures are expected at Error and everything else at Info. The part after "//" is the error
    // code, 204 for a load and -23 for a display; for a received reward it is true or false, so 5
    // coins give "// true" and an amount of 0 gives "// false".
    return {
        { [](FakeMediationSdk& s) { s.OnSdkInitializedEvent.Invoke({ true, "US" }); }, { "OnSdkInitializedEvent = { initialized: true, country: US }", L::Info } },
        { [](FakeMediationSdk& s) { s.OnBannerAdLoadedEvent.Invoke(B, {}); }, { "OnBannerAdLoadedEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnBannerAdLoadFailedEvent.Invoke(B, kError); }, { "OnBannerAdLoadFailedEvent = NORMAL // 204", L::Error } },
        { [](FakeMediationSdk& s) { s.OnBannerAdExpandedEvent.Invoke(B, {}); }, { "OnBannerAdExpandedEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnBannerAdCollapsedEvent.Invoke(B, {}); }, { "OnBannerAdCollapsedEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnBannerAdClickedEvent.Invoke(B, {}); }, { "OnBannerAdClickedEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnInterstitialLoadedEvent.Invoke(I, {}); }, { "OnInterstitialLoadedEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnInterstitialLoadFailedEvent.Invoke(I, kError); }, { "OnInterstitialLoadFailedEvent = NORMAL // 204", L::Error } },
        { [](FakeMediationSdk& s) { s.OnInterstitialDisplayedEvent.Invoke(I, {}); }, { "OnInterstitialDisplayedEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnInterstitialAdFailedToDisplayEvent.Invoke(I, { -23, "x" }, {}); }, { "OnInterstitialAdFailedToDisplayEvent = NORMAL // -23", L::Error } },
        { [](FakeMediationSdk& s) { s.OnInterstitialClickedEvent.Invoke(I, {}); }, { "OnInterstitialClickedEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnInterstitialHiddenEvent.Invoke(I, {}); }, { "OnInterstitialHiddenEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnRewardedAdLoadedEvent.Invoke(R, {}); }, { "OnRewardedAdLoadedEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnRewardedAdLoadFailedEvent.Invoke(R, kError); }, { "OnRewardedAdLoadFailedEvent = NORMAL // 204", L::Error } },
        { [](FakeMediationSdk& s) { s.OnRewardedAdDisplayedEvent.Invoke(R, {}); }, { "OnRewardedAdDisplayedEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnRewardedAdFailedToDisplayEvent.Invoke(R, { -23, "x" }, {}); }, { "OnRewardedAdFailedToDisplayEvent = NORMAL // -23", L::Error } },
        { [](FakeMediationSdk& s) { s.OnRewardedAdClickedEvent.Invoke(R, {}); }, { "OnRewardedAdClickedEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnRewardedAdHiddenEvent.Invoke(R, {}); }, { "OnRewardedAdHiddenEvent = NORMAL", L::Info } },
        { [](FakeMediationSdk& s) { s.OnRewardedAdReceivedRewardEvent.Invoke(R, { "coins", 5 }, {}); }, { "OnRewardedAdReceivedRewardEvent = NORMAL // true", L::Info } },
        { [](FakeMediationSdk& s) { s.OnRewardedAdReceivedRewardEvent.Invoke(R, { "", 0 }, {}); }, { "OnRewardedAdReceivedRewardEvent = NORMAL // false", L::Info } },
    };
}

// Compares the whole text and the level, so a right line at the wrong level does not count. Other
// lines and their order are ignored.
bool HasLine(const Line& wanted)
{
    for (const Log::Line& line : Log::Lines())
        if (line.text == wanted.text && line.level == wanted.level)
            return true;
    return false;
}

// What must never reach the log: the key and any part of a unit id.
void ExpectNoSecretInLog()
{
    for (const Log::Line& line : Log::Lines()) {
        EXPECT_EQ(line.text.find(AdSettingsFolder::KEY), std::string::npos) << line.text;
        // The ids that AdSettingsFolder writes share this ending, for instance "banner-ios-77" and
        // "reward-aos-77", so one search covers all kinds on both platforms.
        EXPECT_EQ(line.text.find("-77"), std::string::npos) << line.text;
    }
}

} // namespace

using LoggingOn = AdsFixture;

TEST_F(LoggingOn, EverySdkEventWritesItsLineNamingTheUnitByTypeAndNeverByItsId)
{
    native->Complete();
    for (const Raise& raise : EveryEvent()) {
        // Starting from an empty log means that a match can come only from this event, and that
        // the check for secrets looks at this event's output alone.
        Log::ClearLines();
        raise.event(*sdk);
        EXPECT_TRUE(HasLine(raise.expected)) << raise.expected.text;
        ExpectNoSecretInLog();
    }
}

TEST_F(LoggingOn, AnEventOfAnUnknownUnitIsLoggedWithoutItsId)
{
    // This id is not in the settings, so it has no type to be named by. The event is still logged
    // at Info, with a placeholder where the type would stand.
    sdk->OnInterstitialLoadedEvent.Invoke("foreign-unit-id", {});
    EXPECT_TRUE(HasLine({ "OnInterstitialLoadedEvent = (unknown unit)", Log::Level::Info }));
    EXPECT_FALSE(Log::Contains("foreign-unit-id"));
}

TEST_F(LoggingOn, TheNativeSlotLinesNameTheSlot)
{
    native->Complete();
    // Stops the test here if no loader was made, because the steps below index loaders[0].
    ASSERT_EQ(native->loaders.size(), 1u);
    EXPECT_TRUE(HasLine({ "Native Init Type : NORMAL", Log::Level::Info }));
    // The events are raised directly on the fake, so a failure and then a success can follow on
    // one loader without a new request in between.
    native->loaders[0]->OnAdFailedToLoad.Invoke("No fill");
    EXPECT_TRUE(HasLine({ "Native OnAdFailedToLoad Type : NORMAL, No fill", Log::Level::Error }));
    native->loaders[0]->OnNativeAdLoaded.Invoke(std::make_shared<FakeNativeAd>());
    EXPECT_TRUE(HasLine({ "Native OnUnifiedNativeAdLoaded Type : NORMAL", Log::Level::Info }));
    native->loaders[0]->OnNativeAdClosed.Invoke();
    EXPECT_TRUE(HasLine({ "Native OnNativeAdClosed Type : NORMAL", Log::Level::Info }));
    ExpectNoSecretInLog();
}

// Differs from LoggingOn only in this switch. Calls made inside a base class constructor do not
// reach an override, so the fixture has to ask for the value after construction.
class LoggingOff : public AdsFixture {
protected:
    bool EnableLog() const override { return false; }
};

TEST_F(LoggingOff, NoAdapterWritesADiagnosticLineAndTheSdkKeepsQuiet)
{
    // The setting has to be passed on to the SDK too, exactly once, not just obeyed by the
    // adapters.
    EXPECT_EQ(sdk->Count("SetVerboseLogging off"), 1);
    native->Complete();
    for (const Raise& raise : EveryEvent())
        raise.event(*sdk);
    native->loaders[0]->OnAdFailedToLoad.Invoke("No fill");
    native->loaders[0]->OnNativeAdLoaded.Invoke(std::make_shared<FakeNativeAd>());
    // Other lines may be in the log, so only the beginnings are checked. rfind with position 0 can
    // match only at the start: "OnBannerAdLoadedEvent = NORMAL" gives 0 and fails, while a line
    // with "On" further in gives npos and passes.
    for (const Log::Line& line : Log::Lines()) {
        EXPECT_NE(line.text.rfind("On", 0), 0u) << line.text;
        EXPECT_NE(line.text.rfind("Native ", 0), 0u) << line.text;
    }
}
