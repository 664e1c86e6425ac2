#include "app/App.h"

#include "app/AssetRoots.h"
#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/GalleryScene.h"
#include "app/ScriptPlayer.h"
#include "app/SdlScriptTarget.h"
#include "app/UserDataFolder.h"
#include "game/StartupFailure.h"
#include "layouts/GameScenes.h"
#include "layouts/StartupScenes.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "platform/base/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlSpriteTextures.h"
#include "platform/sdl/SdlTimedMessageBox.h"
#include "platform/sdl/SystemLocale.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/SqlitePrefs.h"
#include "rules/Simulator.h"
#include "screens/Intro.h"
#include "screens/NativeManager.h"
#include "services/LocalServiceOverrides.h"
#include "tables/DataNode.h"
#include "tables/TableChecker.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The folder name of the maker under the per-user data location.
constexpr const char* kStudio = "ninecells";
constexpr const char* kGameFolder = "blockpuzzle";
constexpr const char* kFirstGameScene = "Boot";
constexpr const char* kFolderInUseTitle = "Block Puzzle: data folder in use";

// A message box nobody answers goes away after this long, so that an
// unattended run is never held by it.
constexpr std::chrono::minutes kMessageBoxLimit { 1 };

void Fail(const std::string& message) { std::cerr << "blockpuzzle: " << message << '\n'; }

// Once the log file is open the reason goes there too, without printing it
// twice on the terminal.
void FailLogged(const std::string& message)
{
    Log::SetEcho(false);
    Log::Error(message);
    Log::SetEcho(true);
    Fail(message);
}

std::string Join(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : ", ") + p;
    return out;
}

std::optional<std::string> DataFolder(const AppOptions& o, std::string& error)
{
    std::string folder = o.dataDir;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (folder.empty()) {
        const auto xdg = UserDataFolder::ForThisUser(kStudio, kGameFolder);
        if (!xdg) {
            error = "cannot find a folder for the player's data: neither XDG_DATA_HOME nor HOME is an absolute path"
                    " (use --data-dir DIR)";
            return std::nullopt;
        }
        folder = *xdg;
    }
#endif
    if (folder.empty()) {
        char* pref = SDL_GetPrefPath(kStudio, kGameFolder);
        if (!pref) {
            error = std::string("cannot find a folder for the player's data: ") + SDL_GetError() + " (use --data-dir DIR)";
            return std::nullopt;
        }
        folder = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        error = "cannot use the data folder " + folder + (ec ? ": " + ec.message() : std::string());
        return std::nullopt;
    }
    return fs::path(folder).lexically_normal().string();
}

std::unique_ptr<SdlDevice> MakeDevice(const AppOptions& o, const App::StartOptions& start)
{
    auto device = std::make_unique<SdlDevice>();
    device->vibrator = start.vibrator;
    device->ReadSystemLocale();
    if (!o.country.empty())
        device->countryCode = o.country;
    if (!o.language.empty()) {
        const auto locale = SystemLocale::FromUserText(o.language);
        device->languageCode = locale->language;
        device->systemLanguage = SystemLocale::LanguageOf(*locale);
        // "--language pt_BR" also names a country, unless --country says otherwise.
        if (o.country.empty() && locale->country.size() == 2)
            device->countryCode = locale->country;
    }
    return device;
}

// --simulate: rules, scoring and missions only, on the shipped tables. The
// record lives in memory so the player's own data is never touched.
App::ExitStatus RunSimulation(const AppOptions& o)
{
    const auto problems = TableChecker::Check();
    if (!problems.empty()) {
        for (const std::string& line : problems)
            std::cerr << line << "\n";
        Fail("the tables have problems; nothing was simulated");
        return App::ExitStatus::CannotRun;
    }
    DataNode::Init(TableManager::Instance());
    TableLoader::LoadLocalData();
    Log::SetEcho(false);
    Simulator::Options options;
    options.games = o.simulateGames;
    options.seed = o.seed.value_or(1);
    options.threads = o.simulateThreads;
    std::cout << "seed                  " << options.seed << "\n";
    Simulator::Print(Simulator::Run(TableManager::Instance(), options), std::cout);
    return App::ExitStatus::Done;
}

// The log of the data folder, appended to by every run. Past a size the
// previous log is kept as game.old.log and a new one starts, so that the
// folder does not grow without end.
void OpenLogFile(const fs::path& file)
{
    constexpr std::uintmax_t kMaxLogBytes = 4u * 1024u * 1024u;
    std::error_code ec;
    if (fs::exists(file, ec) && fs::file_size(file, ec) > kMaxLogBytes && !ec) {
        fs::path old = file;
        old.replace_filename("game.old.log");
        fs::rename(file, old, ec);
    }
    Log::SetFile(file.string());
}

FolderLock* g_dataFolderLock = nullptr;

// Takes the data folder for this process; false, after telling the player,
// when another copy has it. Someone who started the game from a desktop sees
// no terminal, so the refusal also comes in a message box (which simply
// fails where there is no display). The lock is kept until the process
// ends, so the system lets it go only after the store and the log are
// closed, however the process ends.
bool HoldDataFolder(FolderLocker& locker, const std::string& folder)
{
    FolderLockResult taken = locker.Lock(folder);
    switch (taken.outcome) {
    case FolderLockResult::Outcome::Held:
        g_dataFolderLock = taken.lock.release();
        return true;
    case FolderLockResult::Outcome::InUse: {
        const std::string inUse = "is in use by another copy of the game.";
        const std::string remedy = "Close that copy first, or give this one another folder with --data-dir.";
        Fail("the data folder " + folder + " " + inUse + " " + remedy);
        const std::string box = "The data folder\n" + folder + "\n" + inUse + "\n\n" + remedy;
        if (ShowErrorBoxFor(kFolderInUseTitle, box, kMessageBoxLimit) == MessageBoxOutcome::TimedOut)
            Fail("nobody closed the message box within a minute; it was taken down");
        return false;
    }
    case FolderLockResult::Outcome::Unavailable:
        // Nothing can be written there either, so no other copy can
        // overwrite what this one reads.
        Log::Info("Data folder not locked: " + taken.reason);
        return true;
    }
    return true;
}

} // namespace

namespace App {

// Everything a running game holds, in the order it is built; members are
// destroyed in reverse, the engine before the window it draws into.
struct Session {
    AppOptions options;
    std::string dataDir;
    std::optional<ScriptPlayer> script;
    std::optional<AutoPlayer> autoplay;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlScriptTarget> target;
    std::chrono::steady_clock::time_point last;
    bool scriptDoneLogged = false;
    bool finished = false;
    int failedShots = 0;
};

void SessionDelete::operator()(Session* session) const { delete session; }

namespace {

// A step of the start either lets it go on (no value) or stops it with the
// status the process exits with.
using Step = std::optional<ExitStatus>;

} // namespace

// The start-up as named steps, in the order they run. What one step makes
// and a later one needs (the asset folders, the data folder, the
// preference store opening on its worker) is kept here between them.
class Startup {
public:
    Startup(int argc, char** argv, const StartOptions& start)
        : m_argc(argc)
        , m_argv(argv)
        , m_start(start)
        , m_session(new Session())
    {
    }

    // Runs the next step; false once the start has ended, with the result
    // in Result().
    bool RunNextStep()
    {
        using StepOf = Step (Startup::*)();
        static constexpr StepOf kSteps[] = {
            &Startup::ReadCommandLine,
            &Startup::FindAssets,
            &Startup::RunToolModes,
            &Startup::ReadScript,
            &Startup::MakeScreenshotFolder,
            &Startup::TakeDataFolder,
            &Startup::StartWorkers,
            &Startup::CheckTables,
            &Startup::SetUpDevice,
            &Startup::DecodeFirstPictures,
            &Startup::OpenWindow,
            &Startup::MakeRenderer,
            &Startup::UploadFirstPictures,
            &Startup::OpenPreferences,
            &Startup::InstallPreferences,
            &Startup::BuildFirstScene,
        };
        if (m_ended)
            return false;
        m_again = false;
        // (Not kSteps[m_next]: GCC's bounds sanitizer misreads the index of
        // an array of member function pointers.)
        const StepOf step = *(std::begin(kSteps) + m_next);
        if (const Step stop = (this->*step)()) {
            m_ended = true;
            m_result = { nullptr, *stop };
            return false;
        }
        if (m_again)
            return true;
        if (++m_next < std::size(kSteps))
            return true;
        m_ended = true;
        m_result = { std::move(m_session), ExitStatus::Done };
        return false;
    }

    StartResult TakeResult() { return std::move(m_result); }

private:
    const AppOptions& Options() const { return m_session->options; }

    Step ReadCommandLine()
    {
        const CommandLineResult parsed = CommandLine::Parse(std::vector<std::string>(m_argv + 1, m_argv + m_argc));
        if (!parsed.error.empty())
            return Stop(ExitStatus::BadCommandLine, parsed.error + "\nTry 'blockpuzzle --help' for the options.");
        m_session->options = parsed.options;
        if (Options().help) {
            std::cout << CommandLine::Usage();
            return ExitStatus::Done;
        }
        return std::nullopt;
    }

    Step FindAssets()
    {
        for (const std::string& root : Options().assetRoots)
            if (std::error_code ec; !fs::is_directory(root, ec))
                return Stop(ExitStatus::BadCommandLine, "no asset folder " + root);
        m_roots = AssetRoots::Search(Options().assetRoots, AssetRoots::ExecutableDir(m_argc > 0 ? m_argv[0] : nullptr));
        Resources::SetRoots(m_roots);
        Resources::SetArrivalCheck(m_start.assetsArriving);
        return std::nullopt;
    }

    // --check-tables and --simulate answer on the terminal and end there.
    Step RunToolModes()
    {
        if (Options().checkTables)
            return TableChecker::RunCheckTables(std::cout) == 0 ? ExitStatus::Done : ExitStatus::CannotRun;
        if (Options().simulateGames > 0)
            return RunSimulation(Options());
        return std::nullopt;
    }

    Step ReadScript()
    {
        const std::string& file = Options().scriptFile;
        if (file.empty())
            return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return Stop(ExitStatus::BadCommandLine, "cannot read the script " + file);
        std::ostringstream text;
        text << in.rdbuf();
        ScriptParseResult parsedScript = Script::Parse(text.str());
        if (!parsedScript.error.empty())
            return Stop(ExitStatus::BadCommandLine, "script " + file + ": " + parsedScript.error);
        m_session->script.emplace(std::move(parsedScript.commands));
        return std::nullopt;
    }

    Step MakeScreenshotFolder()
    {
        const std::string& folder = Options().screenshotDir;
        if (folder.empty())
            return std::nullopt;
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder))
            return Stop(ExitStatus::CannotRun, "cannot use the screenshot folder " + folder);
        return std::nullopt;
    }

    // Before the log or the store touch the folder: a refused copy leaves
    // it exactly as the other copy keeps it.
    Step TakeDataFolder()
    {
        std::string error;
        const auto dataDir = DataFolder(Options(), error);
        if (!dataDir)
            return Stop(ExitStatus::CannotRun, error);
        FileFolderLocker fileLocker;
        if (!HoldDataFolder(m_start.locker ? *m_start.locker : fileLocker, *dataDir))
            return ExitStatus::CannotRun;
        m_session->dataDir = *dataDir;
        OpenLogFile(fs::path(*dataDir) / "game.log");
        // The local game services and analytics keep their files beside the
        // preferences.
        Context::Current().SetDataFolder(*dataDir);
        Log::Info("Block Puzzle starting; data folder " + *dataDir + "; assets " + Join(m_roots));
        return std::nullopt;
    }

    // SDL's events start before any thread of the game's: SDL may fork a
    // helper process there. Then the workers (the preference store
    // opening, the first pictures decoding, the graphics driver loading)
    // run while the tables are checked, the driver's last: while a library
    // loads, starting a thread waits for it.
    Step StartWorkers()
    {
        const AppOptions& o = Options();
        SdlBackendOptions window = m_start.window;
        window.warmUpGraphics = true;
        if (o.windowWidth > 0) {
            window.width = o.windowWidth;
            window.height = o.windowHeight;
        }
        if (!o.gallery)
            for (const std::string& path : FirstScreensPictures())
                if (const Sprite* sprite = Resources::GetSprite(path))
                    window.firstPictures.push_back(sprite->file);
        m_session->backend = SdlBackend::Prepare(window);
        // The preference store opens on a worker while the window and the
        // renderer are made: a first start creates its database, which waits
        // for the disk. Nothing reads it before the engine exists.
        const std::string prefsPath = (fs::path(m_session->dataDir) / "prefs.sqlite").string();
        // (The page has one thread: there it opens in place, in two steps
        // of its own when the start takes small steps.)
#if defined(__EMSCRIPTEN__)
        constexpr std::launch kPrefsLaunch = std::launch::deferred;
#else
        constexpr std::launch kPrefsLaunch = std::launch::async;
#endif
        const SqlitePrefs::Opening opening
            = m_start.smallSteps ? SqlitePrefs::Opening::InTwoParts : SqlitePrefs::Opening::AtOnce;
        m_prefsOpening = std::async(kPrefsLaunch, [prefsPath, opening] { return std::make_unique<SqlitePrefs>(prefsPath, opening); });
        m_session->backend->StartWorkers();
        return std::nullopt;
    }

    // The game refuses to run on tables it cannot trust. The files read for
    // the check are kept for the intro's load, so each is read once.
    // The page leaves the check to its intro, which runs the same one before
    // the tables are loaded and play can start: on a phone it costs a
    // quarter of a second that would otherwise keep the first frame waiting.
    Step CheckTables()
    {
#if defined(__EMSCRIPTEN__)
        constexpr bool kBeforeTheWindow = false;
#else
        constexpr bool kBeforeTheWindow = true;
#endif
        if (!kBeforeTheWindow || Options().gallery)
            return std::nullopt;
        TableLoader::KeepReads(true);
        const auto problems = TableChecker::Check();
        if (problems.empty())
            return std::nullopt;
        for (const std::string& p : problems)
            std::cerr << p << '\n';
        return StopLogged(ExitStatus::CannotRun, "the tables are unsound (" + std::to_string(problems.size()) + " problems); see above");
    }

    Step SetUpDevice()
    {
        const AppOptions& o = Options();
        auto device = MakeDevice(o, m_start);
        m_device = device.get();
        m_device->dataFolder = m_session->dataDir;
        Context::Current().SetDevice(std::move(device));
        // The desktop build answers the terms question as the editor does;
        // --country decides it instead, so every consent screen can be tried.
        if (!o.country.empty())
            NativeManager::SetCountryOverride(o.country);
        if (!o.adFill.empty())
            LocalServiceOverrides::Instance().adFill = o.adFill;
        if (o.signInFails)
            LocalServiceOverrides::Instance().signInFails = true;
        Log::Info("Device: language " + std::string(SystemLocale::NameOf(m_device->systemLanguage)) + " ("
            + m_device->languageCode + "), country " + m_device->countryCode);
        if (o.seed) {
            Random::Seed(*o.seed);
        } else {
            std::random_device entropy;
            Random::Seed((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy()
                ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        }
        return std::nullopt;
    }

    Step OpenWindow()
    {
        std::string error;
        if (!m_session->backend->OpenWindow(error)) {
            m_session->backend.reset();
            return StopLogged(ExitStatus::CannotRun, error);
        }
        return std::nullopt;
    }

    Step MakeRenderer()
    {
        std::string error;
        if (!m_session->backend->Open(error)) {
            m_session->backend.reset();
            return StopLogged(ExitStatus::CannotRun, error);
        }
        Text::SetFontLanguage(m_device->systemLanguage);
        return std::nullopt;
    }

    // Where no worker decodes the first screens' pictures (the page), they
    // are decoded here, one a turn, and after the window has opened they
    // become textures, one a turn, so that neither a turn nor the boot and
    // intro frames do several at once. Each step comes again until every
    // picture is through it.
    Step DecodeFirstPictures()
    {
        if (m_start.smallSteps)
            m_again = m_session->backend->DecodeFirstPicture();
        return std::nullopt;
    }

    Step UploadFirstPictures()
    {
        if (!m_start.smallSteps || Options().gallery)
            return std::nullopt;
        const std::vector<std::string>& pictures = FirstScreensPictures();
        while (m_picturesUploaded < pictures.size()) {
            const Sprite* sprite = Resources::GetSprite(pictures[m_picturesUploaded++]);
            if (!sprite)
                continue;
            m_session->backend->Sprites().Get(*sprite);
            m_again = m_picturesUploaded < pictures.size();
            break;
        }
        return std::nullopt;
    }

    // The store's opening, begun (in small steps: its first part here, the
    // rest when it is installed).
    Step OpenPreferences()
    {
        m_prefs = m_prefsOpening.get();
        return std::nullopt;
    }

    Step InstallPreferences()
    {
        std::unique_ptr<SqlitePrefs> prefs = std::move(m_prefs);
        prefs->FinishOpening();
        if (m_start.afterCommit)
            prefs->SetAfterCommit(m_start.afterCommit);
        Context::Current().SetPrefs(std::move(prefs));
        return std::nullopt;
    }

    Step BuildFirstScene()
    {
        Intro::SetStartUpOverFrames(m_start.smallSteps);
        m_session->engine = std::make_unique<Engine>(*m_session->backend);
        Engine& engine = *m_session->engine;
        GalleryScene::Register(engine);
        RegisterGameScenes(engine);
        std::string first = GalleryScene::kName;
        if (!Options().gallery) {
            if (engine.HasScene(kFirstGameScene))
                first = kFirstGameScene;
            else
                Log::Info(std::string("No scene \"") + kFirstGameScene + "\" is built in; showing the gallery");
        }
        // Built before the first frame, so that the first picture on screen is
        // the scene's own rather than an empty canvas.
        engine.LoadScene(first);
        engine.LoadSceneNow();
        m_session->target = std::make_unique<SdlScriptTarget>(*m_session->backend, Options().screenshotDir);
        if (Options().autoplay)
            m_session->autoplay.emplace();
        m_session->last = std::chrono::steady_clock::now();
        return std::nullopt;
    }

    static Step Stop(ExitStatus status, const std::string& message)
    {
        Fail(message);
        return status;
    }

    static Step StopLogged(ExitStatus status, const std::string& message)
    {
        FailLogged(message);
        return status;
    }

    int m_argc;
    char** m_argv;
    // A copy: a driver that runs the steps over frames need not keep its
    // options alive.
    StartOptions m_start;
    SessionPtr m_session;
    std::size_t m_next = 0;
    // Set by a step that is to run again on the next turn.
    bool m_again = false;
    bool m_ended = false;
    std::size_t m_picturesUploaded = 0;
    StartResult m_result;
    std::vector<std::string> m_roots;
    std::future<std::unique_ptr<SqlitePrefs>> m_prefsOpening;
    std::unique_ptr<SqlitePrefs> m_prefs;
    SdlDevice* m_device = nullptr;
};

StartInSteps::StartInSteps(int argc, char** argv, const StartOptions& options)
    : m_startup(std::make_unique<Startup>(argc, argv, options))
{
}

StartInSteps::~StartInSteps() = default;

bool StartInSteps::RunNextStep() { return m_startup->RunNextStep(); }

StartResult StartInSteps::TakeResult() { return m_startup->TakeResult(); }

StartResult Start(int argc, char** argv, const StartOptions& start)
{
    StartInSteps steps(argc, argv, start);
    while (steps.RunNextStep()) {
    }
    return steps.TakeResult();
}

bool Frame(Session& s)
{
    if (s.finished || s.engine->QuitRequested())
        return false;
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - s.last).count();
    s.last = now;
    if (s.script) {
        s.script->Advance(s.engine->GetClock().gameTime, *s.target);
        if (s.script->Finished() && !s.scriptDoneLogged) {
            Log::Info("Script: every command ran");
            s.scriptDoneLogged = true;
        }
    }
    if (s.autoplay)
        s.autoplay->Advance(*s.engine, *s.target);
    const bool shot = s.backend->ScreenshotPending();
    s.engine->Frame(s.options.fixedDt ? *s.options.fixedDt : real);
    if (shot && !s.backend->LastScreenshotWritten())
        ++s.failedShots;
    return !s.engine->QuitRequested();
}

int Finish(SessionPtr s)
{
    if (!s)
        return 0;
    if (!s->finished) {
        s->finished = true;
        // Components hear about the quit whichever way it came (window
        // closed, the game's own quit, the script).
        s->engine->ApplicationQuit();
        s->engine->Shutdown();
    }
    const std::string dataDir = s->dataDir;
    const int failedShots = s->failedShots;
    s->target.reset();
    s->engine.reset();
    s->backend.reset();
    s.reset();
    Log::Info("Block Puzzle stopped");
    // The intro stops the game on data it cannot run with.
    if (const StartupFailure* failure = StartupFailure::Find(); failure && failure->HasFailed()) {
        std::cerr << failure->Message();
        return failure->ExitCode();
    }
    if (failedShots > 0) {
        FailLogged(std::to_string(failedShots) + " screenshots could not be written; see " + dataDir + "/game.log");
        return ExitCode(ExitStatus::CannotRun);
    }
    return 0;
}

// The longest wait between frames on a still screen: components that poll
// a condition in Update see it at most this late.
constexpr double kLongestIdleWait = 0.1;
// A while after the player's last touch, what still moves is decoration
// (the title's floating logo and breathing glow, a popup's breathing
// rays): slow easing moves of a pixel or two a step, which look the same at
// a third of the refresh rate and cost a third.
constexpr double kCalmAfterSeconds = 1.0;
constexpr double kCalmFramePeriod = 1.0 / 20.0;

// The desktop loop. Frames come no faster than the display refreshes: vsync
// holds each present until the refresh, and a sleep covers renderers whose
// vsync does not wait (or that have none). On a still screen (the last
// frame drew nothing new) the loop waits for the player instead, up to the
// next timed step; frames driven by a fixed step or by the autoplayer keep
// their pace. The start is not paced: the boot scene's frames and the first
// frame of each new scene come one after the other.
int Run(int argc, char** argv)
{
    StartResult started = Start(argc, argv, StartOptions {});
    if (!started.session)
        return ExitCode(started.status);
    SessionPtr session = std::move(started.session);
    using Clock = std::chrono::steady_clock;
    Session& s = *session;
    const double period = 1.0 / static_cast<double>(s.backend->RefreshRate());
    const double shortest = s.backend->HasVsync() ? period * 0.9 : period;
    const bool paced = !s.options.fixedDt && !s.autoplay;
    for (;;) {
        const auto start = Clock::now();
        if (!Frame(s))
            break;
        // The boot scene lasts a frame or two and the first picture of a
        // new scene is wanted at once: those frames follow without a wait.
        if (s.engine->SceneJustLoaded() || s.engine->ActiveSceneName() == kFirstGameScene)
            continue;
        if (paced) {
            double idle = s.engine->IdleSeconds(kLongestIdleWait);
            if (s.script)
                idle = std::min(idle, s.script->SecondsUntilNext(s.engine->GetClock().gameTime));
            if (idle > 0.0) {
                s.backend->WaitForEvents(idle);
                continue;
            }
        }
        const bool calm = paced && !s.engine->GetInput().pointerHeld && s.engine->SecondsSinceInput() > kCalmAfterSeconds;
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (calm && spent < kCalmFramePeriod)
            s.backend->WaitForEvents(kCalmFramePeriod - spent); // a touch ends the wait at once
        else if (spent < shortest)
            std::this_thread::sleep_for(std::chrono::duration<double>(shortest - spent));
    }
    return Finish(std::move(session));
}

} // namespace App
