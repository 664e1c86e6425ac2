#include "StartupScenario.h"

#include "ads/AdManager.h"
#include "layouts/StartupScenes.h"
#include "platform/base/Resources.h"
#include "platform/base/Sprite.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Toggle.h"
#include "screens/Intro.h"
#include "screens/TermsManager.h"
#include "services/IAppAnalyticsClient.h"
#include "services/IEventTrackerClient.h"
#include "services/IGameServicesClient.h"
#include "services/ServiceClients.h"

#include <memory>
#include <set>

namespace {

// What the outside services were asked, in order, and what had been set up
// at the moment each was asked.
struct ServiceLog {
    // Compared whole with the expected list, so an extra, missing or swapped call fails the test.
    std::vector<std::string> calls;
    int signIns = 0;
};

// Design events are dropped, because logging them would disturb the exact comparison of calls.
class RecordingEventTracker : public IEventTrackerClient {
public:
    explicit RecordingEventTracker(ServiceLog& log)
        : m_log(log)
    {
    }
    void Initialize() override { m_log.calls.push_back("analytics"); }
    void AddDesignEvent(const std::string&) override {}

private:
    ServiceLog& m_log;
};

class RecordingAppAnalytics : public IAppAnalyticsClient {
public:
    explicit RecordingAppAnalytics(ServiceLog& log)
        : m_log(log)
    {
    }
    // Adds to the event name whether the ad manager was ready at that moment. A manager that does
    // not exist yet counts as "before ads".
    void LogEvent(const std::string& name) override
    {
        AdManager* ads = AdManager::Instance();
        m_log.calls.push_back(name + (ads && ads->IsInitialized() ? " after ads" : " before ads"));
    }

private:
    ServiceLog& m_log;
};

class RecordingGameServices : public IGameServicesClient {
public:
    explicit RecordingGameServices(ServiceLog& log)
        : m_log(log)
    {
    }
    void SetDebugLog(bool) override {}
    void Initialize(const GameServicesConfiguration&) override
    {
        AdManager* ads = AdManager::Instance();
        m_log.calls.push_back(std::string("game services") + (ads && ads->IsInitialized() ? " after ads" : " before ads"));
    }
    void Activate() override {}
    // Only stores the answer; Pump delivers it later, so the caller never gets its result from
    // inside this call. A second request before the next Pump replaces the first answer.
    void Authenticate(Answer answer) override
    {
        ++m_log.signIns;
        m_log.calls.push_back("sign in");
        m_pending = std::move(answer);
    }
    bool IsAuthenticated() const override { return false; }
    void SignOut() override {}
    void ShowLeaderboardUI() override {}
    void ShowAchievementsUI() override {}
    void ReportScore(const std::string&, long long, Answer) override {}
    void IncrementAchievement(const std::string&, int, Answer) override {}
    void ReportProgress(const std::string&, double, Answer) override {}
    void OpenWithAutomaticConflictResolution(const std::string&, DataSource, ConflictResolutionStrategy,
        SnapshotAnswer) override
    {
    }
    void CommitUpdate(const SavedGameMetadata&, const SavedGameMetadataUpdate&, SavedGameBytes, SnapshotAnswer) override {}
    void ReadBinaryData(const SavedGameMetadata&, BytesAnswer) override {}
    void ShowSelectSavedGameUI(const std::string&, unsigned, bool, bool, SelectAnswer) override {}
    void Pump() override
    {
        // The exchange empties m_pending before the answer runs. Each request is therefore
        // answered once, with a failure, and a new request made from inside the answer is kept for
        // the next Pump.
        if (auto answer = std::exchange(m_pending, nullptr))
            answer(false);
    }

private:
    ServiceLog& m_log;
    Answer m_pending;
};

class StartupFirstLaunch : public StartupScenario {};

} // namespace

TEST_F(StartupFirstLaunch, TheShippedRegistrationKnowsEveryScreenOfTheStart)
{
    Engine& engine = driver.GetEngine();
    for (const char* scene : { "Boot", "Intro", "TermsKR", "TermsEU", "Main" })
        EXPECT_TRUE(engine.HasScene(scene)) << scene;
    for (const char* name : { "TutorialGuide", "Popup/PopupTitle", "Popup/PopupDaily" })
        EXPECT_TRUE(Resources::HasTemplate(name)) << name;
}

TEST_F(StartupFirstLaunch, BootKeepsTheScreenOnWithOneFingerAndHandsOverAFrameLater)
{
    Launch("US");
    EXPECT_EQ(Scene(), "Boot");
    EXPECT_TRUE(Device::Current().screenNeverSleeps);
    EXPECT_FALSE(Device::Current().multiTouchEnabled);
    driver.Step(); // the boot scene's first frame
    EXPECT_EQ(Scene(), "Boot");
    // Launch has already run one frame to bring Boot up, so this is the third frame in all and the
    // one that shows Intro.
    driver.Step();
    EXPECT_EQ(Scene(), "Intro");
}

TEST_F(StartupFirstLaunch, KoreaShowsTheKoreanScreenAndGoesOnTheMomentBothTogglesAreOn)
{
    Launch("KR");
    ASSERT_TRUE(RunUntilScene("TermsKR", 4.0f));
    // The intro is shown for its full time first.
    EXPECT_GE(driver.GetEngine().GetClock().gameTime, 3.3);
    EXPECT_EQ(visited, (std::vector<std::string> { "Boot", "Intro", "TermsKR" }));

    // One toggle alone must not be enough; the two extra frames give a wrong scene change time to
    // show.
    ASSERT_TRUE(driver.TapNode("Canvas/ToggleUsed"));
    driver.Step(2);
    EXPECT_EQ(Scene(), "TermsKR");
    ASSERT_TRUE(driver.TapNode("Canvas/TogglePersonal"));
    // No frame is stepped by the test between the tap and this check, so Main must be active when
    // TapNode returns.
    EXPECT_EQ(Scene(), "Main");
    EXPECT_EQ(Prefs::Store().GetInt(TermsManager::m_keyTermsKR), 1);
    driver.Step();
    EXPECT_TRUE(TitleShown());
    EXPECT_EQ(Record().m_game_state, GAME_STATE::TUTORIAL);
}

TEST_F(StartupFirstLaunch, EuropeShowsTheEuropeanScreenAndNoStillRecordsTheAnswer)
{
    Launch("DE");
    ASSERT_TRUE(RunUntilScene("TermsEU", 4.0f));
    EXPECT_EQ(visited, (std::vector<std::string> { "Boot", "Intro", "TermsEU" }));

    ASSERT_TRUE(driver.TapNode("Canvas/Panel/FirstContents/OK"));
    ASSERT_TRUE(driver.TapNode("Canvas/Panel/SecondContents/No"));
    EXPECT_EQ(Scene(), "Main");
    // The stored value is 1 although the player pressed No: the key marks the screen as answered,
    // not what was answered.
    EXPECT_EQ(Prefs::Store().GetInt(TermsManager::m_keyTermsEU), 1);
    // The next start goes straight on.
    EXPECT_FALSE(TermsManager::IsNeedToAcceptTermsEU());
    driver.Step();
    EXPECT_TRUE(TitleShown());
}

TEST_F(StartupFirstLaunch, ACountryOutsideBothListsGoesStraightToTheTitle)
{
    Launch("US");
    ASSERT_TRUE(RunUntilScene("Main", 4.0f));
    EXPECT_GE(driver.GetEngine().GetClock().gameTime, 3.3);
    EXPECT_EQ(visited, (std::vector<std::string> { "Boot", "Intro", "Main" }));
    driver.Step();
    EXPECT_TRUE(TitleShown());
    // The record chose the device's language and starts the guided game.
    EXPECT_EQ(Record().m_language, SystemLanguage::English);
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_GET_LANGUAGE), static_cast<int>(SystemLanguage::English));
    EXPECT_EQ(Record().m_game_state, GAME_STATE::TUTORIAL);
}

namespace {

// When stored is false the key is never written and value is ignored, which keeps a missing key
// apart from a stored zero.
struct SignInCase {
    const char* name;
    bool stored;
    int value;
    bool signsIn;
};

class StartupServices : public StartupScenario, public testing::WithParamInterface<SignInCase> {};

} // namespace

TEST_P(StartupServices, StartInOrderAndSignInOnlyWhenTheKeyHoldsOne)
{
    const SignInCase& c = GetParam();
    ServiceLog log;
    ServiceClients& clients = ServiceClients::Instance();
    clients.SetEventTracker(std::make_unique<RecordingEventTracker>(log));
    clients.SetAppAnalytics(std::make_unique<RecordingAppAnalytics>(log));
    clients.SetGameServices(std::make_unique<RecordingGameServices>(log));
    if (c.stored)
        Prefs::Store().SetInt(DataManager::KEY_GOOGLE_LOGIN_ENABLE, c.value);

    Launch("US");
    // Boot, the intro's first frame (the logo), then its start-up steps.
    driver.Step(4);

    std::vector<std::string> expected { "analytics", "game services before ads",
        std::string(IAppAnalyticsClient::EVENT_APP_OPEN) + " after ads" };
    if (c.signsIn)
        expected.push_back("sign in");
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(log.signIns, c.signsIn ? 1 : 0);
}

// "Two" shows that the key must equal 1, not merely differ from zero. The names become test name
// suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(LoginKey, StartupServices,
    testing::Values(SignInCase { "Absent", false, 0, false }, SignInCase { "Zero", true, 0, false },
        SignInCase { "One", true, 1, true }, SignInCase { "Two", true, 2, false }),
    [](const testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

namespace {

// Walks the tree depth first and adds each image's sprite path. Images without a sprite are
// skipped, a picture used twice is kept once, and whether a node is active is not considered.
void CollectPictures(const Node* node, std::set<std::string>& out)
{
    for (std::size_t i = 0; i < node->ComponentCount(); ++i)
        if (const auto* image = dynamic_cast<const Image*>(node->GetComponentAt(i)); image && image->sprite)
            out.insert(image->sprite->path);
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        CollectPictures(node->GetChild(i), out);
}

} // namespace

// The desktop build decodes these while its window opens: the list must be
// what the first two screens draw, no more and no less.
TEST_F(StartupFirstLaunch, ThePicturesDecodedAheadAreExactlyThoseOfTheBootAndIntroScreens)
{
    Launch("US");
    std::set<std::string> drawn;
    // Boot's tree has to be read now, since the change to Intro replaces the scene root; the
    // second call adds to the same set.
    CollectPictures(driver.GetEngine().SceneRoot(), drawn);
    ASSERT_TRUE(RunUntilScene("Intro", 1.0f));
    CollectPictures(driver.GetEngine().SceneRoot(), drawn);
    const std::vector<std::string>& ahead = FirstScreensPictures();
    EXPECT_EQ(std::set<std::string>(ahead.begin(), ahead.end()), drawn);
    // The set comparison hides repeats: a list of three paths with one repeated equals a drawn set
    // of two, and only the sizes, 3 against 2, differ.
    EXPECT_EQ(ahead.size(), drawn.size()) << "a picture named twice";
}

// Where the start runs in small steps (the page), the intro loads the
// title's pictures while it waits: the list is what the title's first
// frame draws, but for the pictures that follow the record (the numbers'
// digits, the promoted game), and every one of them is loaded by the time
// the main scene is built.
TEST_F(StartupFirstLaunch, InSmallStepsTheIntroLoadsAheadThePicturesOfTheTitlesFirstFrame)
{
    Intro::SetStartUpOverFrames(true);
    struct Reset {
        ~Reset() { Intro::SetStartUpOverFrames(false); }
    } reset;
    Launch("US");
    ASSERT_TRUE(RunUntilScene("Main", 4.0f));
    const std::vector<std::string> warmed = driver.Backend().Warmed();
    driver.Step(); // the main scene starts and opens the title
    ASSERT_TRUE(TitleShown());
    std::set<std::string> drawn;
    for (const DrawItem& item : driver.GetEngine().LastDrawList().items) {
        if (!item.image || !item.image->sprite)
            continue;
        const std::string& path = item.image->sprite->path;
        if (!path.starts_with("Sprites/Digits/") && !path.starts_with("Sprites/Title/inhouse_"))
            drawn.insert(path);
    }
    const std::vector<std::string>& ahead = driver.GetEngine().ScenePictures("Main");
    EXPECT_EQ(std::set<std::string>(ahead.begin(), ahead.end()), drawn);
    EXPECT_EQ(ahead.size(), drawn.size()) << "a picture named twice";
    EXPECT_EQ(warmed, ahead);
}

// The desktop draws the title's first frame at once and loads nothing
// ahead: its pictures loaded between the intro's frames once left the
// title without its backdrop and the dimming panel.
TEST_F(StartupFirstLaunch, TheDesktopIntroLoadsNothingAhead)
{
    Launch("US");
    ASSERT_TRUE(RunUntilScene("Main", 4.0f));
    EXPECT_TRUE(driver.Backend().Warmed().empty());
}
