/*
 * The first tests swap the analytics back ends for a recording and compare the exact lines that
 * AnalyticsManager produces; the later ones leave the local clients in place and read the JSON
 * file they write. One table of cases serves both the test that expects events and the one that
 * expects silence before Init. The manager and the service clients are singletons, so a recording
 * or data folder is set up first, then Init is called, then events are sent. Init itself makes the
 * tracker write a line, which the tests either clear or count.
 */
#include "platform/base/Context.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "services/AnalyticsManager.h"
#include "services/IAppAnalyticsClient.h"
#include "services/LocalAnalyticsClients.h"
#include "services/ServiceClients.h"

#include "services/RecordingClients.h"
#include "services/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>

namespace {

// One call on the analytics interface and the complete list of lines it must leave. The list is
// compared as a whole, so a missing line, an extra one or a swapped order fails the case.
struct Case {
    const char* name;
    std::function<void(IBaseAnalytics&)> call;
    std::vector<std::string> expected; // engine analytics first, event tracker second
};

// The two back ends format the same numbers differently. LevelUpButterfly(7, 3) gives the engine
// the key "07" with the plain number 3, while the tracker gets both padded, as "07:03". An empty
// network name is still sent, leaving "" in one form and a trailing colon in the other.
std::vector<Case> Cases()
{
    return {
        { "button", [](IBaseAnalytics& a) { a.ClickButton(CLICK_BUTTON::ACHIEVEMENT_CLICK); },
            { "engine|Bottom Button|ACHIEVEMENT_CLICK=1", "tracker|Bottom Button:ACHIEVEMENT_CLICK" } },
        { "button spelled as declared", [](IBaseAnalytics& a) { a.ClickButton(CLICK_BUTTON::BOSST_SCORE_USE); },
            { "engine|Bottom Button|BOSST_SCORE_USE=1", "tracker|Bottom Button:BOSST_SCORE_USE" } },
        { "level up, one digit", [](IBaseAnalytics& a) { a.LevelUpButterfly(7, 3); },
            { "engine|Butterfly LevelUp|07=3", "tracker|Butterfly LevelUp:07:03" } },
        { "level up, more digits", [](IBaseAnalytics& a) { a.LevelUpButterfly(12, 123); },
            { "engine|Butterfly LevelUp|12=123", "tracker|Butterfly LevelUp:12:123" } },
        { "block reward with ads", [](IBaseAnalytics& a) { a.ClickReceiveBlockCollectReward(7, true); },
            { "engine|Collect Block Reward|07=\"Show Ads\"", "tracker|Collect Block Reward:07:Show Ads" } },
        { "achievement reward without ads", [](IBaseAnalytics& a) { a.ClickReceiveAchieveReward(12, false); },
            { "engine|Achievement Reward|12=\"No Ads\"", "tracker|Achievement Reward:12:No Ads" } },
        { "continue with ads", [](IBaseAnalytics& a) { a.ClickContinue(true); },
            { "engine|Continue|Show Ads=1", "tracker|Continue:Show Ads" } },
        { "continue without ads", [](IBaseAnalytics& a) { a.ClickContinue(false); },
            { "engine|Continue|No Ads=1", "tracker|Continue:No Ads" } },
        { "ad loaded", [](IBaseAnalytics& a) { a.LoadedAdsNetword(ADS_TYPE::REWARD, "local"); },
            { "engine|Ads Loaded|REWARD=\"local\"", "tracker|AD:Loaded:REWARD:local" } },
        { "ad loaded from an unnamed network", [](IBaseAnalytics& a) { a.LoadedAdsNetword(ADS_TYPE::BANNER, ""); },
            { "engine|Ads Loaded|BANNER=\"\"", "tracker|AD:Loaded:BANNER:" } },
    };
}

} // namespace

TEST(Analytics, EachCallReachesBothBackEndsInTheirOwnFormEngineAnalyticsFirst)
{
    auto record = RecordAnalytics();
    AnalyticsManager::Instance().Init();
    for (const Case& c : Cases()) {
        // Drops the previous case's lines, and before the first case the "tracker|init" line that
        // Init left.
        record->lines.clear();
        c.call(AnalyticsManager::Instance());
        EXPECT_EQ(record->lines, c.expected) << c.name;
    }
}

TEST(Analytics, NothingIsSentBeforeInit)
{
    auto record = RecordAnalytics();
    // This needs a manager that has not been initialised, so an Init from another test in the same
    // process must not carry over.
    for (const Case& c : Cases())
        c.call(AnalyticsManager::Instance());
    EXPECT_TRUE(record->lines.empty());
}

TEST(Analytics, ASecondInitStartsFreshAdaptersSoNoEventIsSentTwice)
{
    auto record = RecordAnalytics();
    AnalyticsManager::Instance().Init();
    AnalyticsManager::Instance().Init();
    // Only the tracker announces its initialisation, once for each Init; the engine analytics
    // leaves no line.
    EXPECT_EQ(record->lines, (std::vector<std::string> { "tracker|init", "tracker|init" }));
    record->lines.clear();
    AnalyticsManager::Instance().LoadedAdsNetword(ADS_TYPE::INTERSTITIAL, "local");
    // Two lines, not four: if the adapters of the first Init were still attached, each back end
    // would receive the event twice.
    EXPECT_EQ(record->lines,
        (std::vector<std::string> { "engine|Ads Loaded|INTERSTITIAL=\"local\"", "tracker|AD:Loaded:INTERSTITIAL:local" }));
}

TEST(Analytics, NumbersAreWrittenWithAtLeastTwoDigits)
{
    // The sign does not count towards the two digits, so -3 becomes "-03". INT_MIN is included
    // because its positive counterpart does not fit in an int, so padding by negating the value
    // first would overflow.
    const std::pair<int, const char*> cases[] {
        { 0, "00" }, { 3, "03" }, { 7, "07" }, { 12, "12" }, { 123, "123" }, { -3, "-03" }, { INT_MIN, "-2147483648" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(AnalyticsText::D2(value), text) << value;
}

namespace {

// A line that does not parse fails the test but is left out of the result, so callers must check
// the size before they index into it.
std::vector<Json> JsonLines(const std::string& text)
{
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto json = JsonUtil::Parse(line);
        EXPECT_TRUE(json.has_value()) << line;
        if (json)
            lines.push_back(*json);
    }
    return lines;
}

} // namespace

TEST(LocalAnalytics, EveryEventIsOneJsonLineInTheDataFolder)
{
    TempFolder data("bp_analytics");
    Context::Current().SetDataFolder(data.Path().string());
    AnalyticsManager::Instance().Init();
    AnalyticsManager::Instance().LoadedAdsNetword(ADS_TYPE::BANNER, "local");
    // This event goes straight to the app client, without passing through the manager.
    ServiceClients::Instance().AppAnalytics().LogEvent(IAppAnalyticsClient::EVENT_APP_OPEN);

    const std::vector<Json> lines = JsonLines(data.Read(LocalAnalyticsFile::FILE_NAME));
    // Four lines: the tracker's initialisation from Init, the engine and tracker lines of the
    // loaded ad, and the app event. It is an ASSERT because the checks below index up to 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["client"], "eventTracker");
    EXPECT_EQ(lines[0]["call"], "initialize");
    EXPECT_EQ(lines[1]["client"], "engineAnalytics");
    EXPECT_EQ(lines[1]["name"], "Ads Loaded");
    EXPECT_EQ(lines[1]["data"], Json({ { "BANNER", "local" } }));
    EXPECT_EQ(lines[2]["eventId"], "AD:Loaded:BANNER:local");
    EXPECT_EQ(lines[3]["client"], "appAnalytics");
    EXPECT_EQ(lines[3]["name"], "app_open");
    // The time differs from run to run, so only its type is checked.
    for (const Json& line : lines)
        EXPECT_TRUE(line["time"].is_number_integer());
}

TEST(LocalAnalytics, WithoutADataFolderEventsAreDroppedAndThatIsSaidOncePerClient)
{
    AnalyticsManager::Instance().Init();
    // The tracker has four lines to drop, its initialisation and three events, and the engine
    // analytics has three; each client still logs the loss once.
    for (int i = 0; i < 3; ++i)
        AnalyticsManager::Instance().ClickContinue(true);
    EXPECT_EQ(Log::Count("the eventTracker events are not recorded"), 1);
    EXPECT_EQ(Log::Count("the engineAnalytics events are not recorded"), 1);
}

// A file that cannot be written (here a folder stands in its place) costs one
// log line per client, not one per event, until a line is written again.
TEST(LocalAnalytics, AFileThatCannotBeWrittenIsReportedOnceUntilItCanBeAgain)
{
    TempFolder data("bp_analytics_blocked");
    Context::Current().SetDataFolder(data.Path().string());
    const std::string file = data.File(LocalAnalyticsFile::FILE_NAME);
    // Creates a folder at the path of the event file itself, so the file cannot be opened for
    // writing.
    std::filesystem::create_directories(file);
    AnalyticsManager::Instance().Init();
    // Init has already made the tracker try to write its initialisation line. Clearing the log
    // here leaves only the app client's reports to be counted.
    Log::ClearLines();
    IAppAnalyticsClient& app = ServiceClients::Instance().AppAnalytics();
    for (int i = 0; i < 5; ++i)
        app.LogEvent(IAppAnalyticsClient::EVENT_APP_OPEN);
    EXPECT_EQ(Log::Count("cannot open " + file), 1);
    EXPECT_EQ(Log::Count("the appAnalytics events are not recorded until"), 1);

    // The folder is empty, so remove succeeds and the next event creates a real file. That file
    // holds one line: the five events dropped earlier are not written afterwards.
    std::filesystem::remove(file);
    app.LogEvent(IAppAnalyticsClient::EVENT_APP_OPEN);
    EXPECT_EQ(JsonLines(data.Read(LocalAnalyticsFile::FILE_NAME)).size(), 1u);
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    app.LogEvent(IAppAnalyticsClient::EVENT_APP_OPEN);
    // The count runs from ClearLines: one report for the first five failures and one for this
    // failure, which follows a successful write.
    EXPECT_EQ(Log::Count("cannot open " + file), 2) << "a new failure after a success is reported";
}
