#include "screens/Intro.h"

#include "ads/AdManager.h"
#include "game/StartupFailure.h"
#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "platform/base/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "record/DataManager.h"
#include "record/RecordClock.h"
#include "record/StoredInt.h"
#include "screens/TermsManager.h"
#include "services/AnalyticsManager.h"
#include "services/GameServiceManager.h"
#include "services/IAppAnalyticsClient.h"
#include "services/ServiceClients.h"
#include "tables/DataNode.h"
#include "tables/TableChecker.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"
#include "tables/TextKeys.h"

#include <algorithm>

namespace {

// See Intro::SetStartUpOverFrames.
bool g_startUpOverFrames = false;

// Keeps the text face in step with the player's language for the whole
// run; the intro scene that sets it up does not live that long.
struct FontFollower {
    Subscription languageChanged;
};

void FollowLanguageWithFont()
{
    DataManager& record = DataManager::Instance();
    Text::SetFontLanguage(record.m_language);
    Context::Current().Get<FontFollower>().languageChanged = record.event_change_language.Subscribe(
        [] { Text::SetFontLanguage(DataManager::Instance().m_language); });
}

} // namespace

void Intro::Start()
{
    StartRoutine(ReportFirstFrame());
    StartRoutine(StartUp());
}

void Intro::Update()
{
    if (!m_ready)
        return;
    m_elapsed += Time::DeltaTime();
    if (m_loadingFill)
        m_loadingFill->fillAmount = std::clamp(m_elapsed / INTRO_SECONDS, 0.0f, 1.0f);
}

// Start-up figures for the README's table (scripts/measure reads them),
// in seconds since the process started.
Routine Intro::ReportFirstFrame()
{
    // By the next frame the first one of the intro is on the screen.
    co_await NextFrame {};
    const Engine* engine = Engine::Current();
    const double shownAt = engine && engine->LastDrawnAt() > 0.0 ? engine->LastDrawnAt() : Time::SecondsSinceLaunch();
    Log::Info("Startup: first intro frame at " + std::to_string(shownAt) + " s");
}

void Intro::SetStartUpOverFrames(bool overFrames) { g_startUpOverFrames = overFrames; }

Routine Intro::StartUp()
{
    // The logo is on the screen before the start-up steps run: on a slow
    // phone they take a good part of a second, which would otherwise pass
    // on the boot screen's bare background.
    co_await NextFrame {};
    DataNode::Init(TableManager::Instance());
    // The logo's time on the screen counted while the steps ran (see below).
    float shownDuringSteps = 0.0f;
    if (g_startUpOverFrames) {
        // Each table file, the record and the services in a frame of their
        // own, so that no frame holds the page for long; the checks still
        // all come before anything is loaded. The logo is up and moving
        // through these frames, so they count towards its time: spread
        // over frames, the steps would otherwise add the frames' own gaps
        // to the time before the title.
        const double stepsBegan = Time::GameTime();
        TableLoader::KeepReads(true);
        TableChecker::InParts check;
        while (check.CheckNext())
            co_await NextFrame {};
        const std::vector<std::string> problems = check.TakeProblems();
        bool loaded = problems.empty();
        if (loaded) {
            TableLoader::InParts load;
            co_await NextFrame {};
            while (load.LoadNext())
                co_await NextFrame {};
            loaded = load.Loaded();
        }
        TableLoader::KeepReads(false);
        LogTableReads();
        if (!ReportTables(problems, loaded))
            co_return;
        co_await NextFrame {};
        InitData();
        co_await NextFrame {};
        InitSDK();
        // The caption's first drawing opens its face: a frame of its own too.
        co_await NextFrame {};
        shownDuringSteps = std::min(static_cast<float>(Time::GameTime() - stepsBegan), INTRO_SECONDS);
    } else {
        if (!LoadLocalData())
            co_return;
        InitData();
        InitSDK();
    }
    if (m_textLoading)
        m_textLoading->SetText(TableManager::Instance().language.GetLanguageText(TextKeys::LOADING));
    m_ready = true;
    // Where the start runs in small steps (the page), the next screen's
    // pictures load while the logo waits, so that its first frame has less
    // to do. The desktop draws that frame at once, in a few milliseconds,
    // and loads nothing ahead.
    if (g_startUpOverFrames)
        SceneManager::WarmScene(NextSceneName());
    m_elapsed = shownDuringSteps;
    co_await Seconds { INTRO_SECONDS - shownDuringSteps };
    // The web page's other files arrive behind the intro; on a slow network
    // the logo stays until they are all there.
    if (Resources::StillArriving()) {
        Log::Info("Startup: the intro waits for the rest of the assets");
        while (Resources::StillArriving())
            co_await NextFrame {};
    }
    Log::Info("Startup: intro ended at " + std::to_string(Time::SecondsSinceLaunch()) + " s");
    LoadNextScene();
}

bool Intro::LoadLocalData()
{
    // The check and the load share one read of each file (the game's
    // start may have read them for its own check already); the copies go
    // once the store is filled.
    TableLoader::KeepReads(true);
    const std::vector<std::string> problems = TableChecker::Check();
    const bool loaded = problems.empty() && TableLoader::LoadLocalData();
    TableLoader::KeepReads(false);
    LogTableReads();
    return ReportTables(problems, loaded);
}

void Intro::LogTableReads()
{
    Log::Info("Tables: " + std::to_string(TableLoader::FilesRead()) + " reads of table files so far, at most "
        + std::to_string(TableLoader::MostReadsOfOneFile()) + " of one file");
}

bool Intro::ReportTables(const std::vector<std::string>& problems, bool loaded)
{
    // The game cannot run on damaged data: a wrong shape or a missing text
    // would surface much later as a puzzling fault in play. Refuse at once,
    // naming the file, the entry and the reason.
    if (!problems.empty()) {
        StartupFailure::Instance().Report("The game's tables are damaged; it cannot start:", problems);
        return false;
    }
    if (!loaded) {
        StartupFailure::Instance().Report("The game's tables could not be loaded; it cannot start.", {});
        return false;
    }
    return true;
}

bool Intro::SetLangueData(const std::string& languageData) { return TableLoader::SetLangueData(languageData); }

void Intro::InitData()
{
    // The record measures the promoted game's rotation in the engine's real
    // time, so a script run with a fixed frame time rotates at a fixed frame.
    RecordClock::SetSource([] { return Time::RealtimeSinceStartup(); });
    DataManager::Instance().Init();
    Log::Info("Record: " + DataManager::Instance().Summary());
    FollowLanguageWithFont();
}

void Intro::InitSDK()
{
    // Analytics first, so the services started after it can report; the
    // ad facade last of the three, as its adapters report loaded ads to
    // analytics.
    AnalyticsManager::Instance().Init();
    GameServiceManager::Instance().Init();
    if (AdManager* ads = AdManager::Instance())
        ads->Init();
    ServiceClients::Instance().AppAnalytics().LogEvent(IAppAnalyticsClient::EVENT_APP_OPEN);
    // Nothing in the game writes this key, so a player is never signed in
    // behind their back; only a build that sets it asks at start-up.
    if (StoredInt::Read(DataManager::KEY_GOOGLE_LOGIN_ENABLE, 0) == 1)
        GameServiceManager::Instance().Login();
}

std::string Intro::NextSceneName()
{
    if (TermsManager::IsNeedToAcceptTermsKR())
        return SCENE_TERMS_KR;
    if (TermsManager::IsNeedToAcceptTermsEU())
        return SCENE_TERMS_EU;
    return SCENE_MAIN;
}

void Intro::LoadNextScene() { SceneManager::LoadScene(NextSceneName()); }
