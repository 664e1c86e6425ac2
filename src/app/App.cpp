#include "app/App.h"

#include "app/AssetRoots.h"
#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/GalleryScene.h"
#include "app/ScriptPlayer.h"
#include "app/SdlScriptTarget.h"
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
#include "platform/sdl/SystemLocale.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/SqlitePrefs.h"
#include "rules/Simulator.h"
#include "screens/NativeManager.h"
#include "services/LocalServiceOverrides.h"
#include "tables/DataNode.h"
#include "tables/TableChecker.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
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

constexpr int kExitMissing = 1;
constexpr int kExitUsage = 2;
constexpr int kExitTables = 1; // as the table checker and the start-up answer

int Fail(int status, const std::string& message)
{
    std::cerr << "blockpuzzle: " << message << '\n';
    return status;
}

// Once the log file is open the reason goes there too, without printing it
// twice on the terminal.
int FailLogged(int status, const std::string& message)
{
    Log::SetEcho(false);
    Log::Error(message);
    Log::SetEcho(true);
    return Fail(status, message);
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

std::unique_ptr<SdlDevice> MakeDevice(const AppOptions& o)
{
    auto device = std::make_unique<SdlDevice>();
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
int RunSimulation(const AppOptions& o)
{
    const auto problems = TableChecker::Check();
    if (!problems.empty()) {
        for (const std::string& line : problems)
            std::cerr << line << "\n";
        return Fail(kExitTables, "the tables have problems; nothing was simulated");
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
    return 0;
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
        Fail(kExitMissing, "the data folder " + folder + " " + inUse + " " + remedy);
        const std::string box = "The data folder\n" + folder + "\n" + inUse + "\n\n" + remedy;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kFolderInUseTitle, box.c_str(), nullptr);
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

SessionPtr Start(int argc, char** argv, const StartOptions& start, int& status)
{
    status = 0;
    SessionPtr session(new Session());
    const CommandLineResult parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        status = Fail(kExitUsage, parsed.error + "\nTry 'blockpuzzle --help' for the options.");
        return nullptr;
    }
    session->options = parsed.options;
    const AppOptions& o = session->options;
    if (o.help) {
        std::cout << CommandLine::Usage();
        return nullptr;
    }

    for (const std::string& root : o.assetRoots)
        if (std::error_code ec; !fs::is_directory(root, ec)) {
            status = Fail(kExitUsage, "no asset folder " + root);
            return nullptr;
        }
    const std::vector<std::string> roots
        = AssetRoots::Search(o.assetRoots, AssetRoots::ExecutableDir(argc > 0 ? argv[0] : nullptr));
    Resources::SetRoots(roots);
    Resources::SetArrivalCheck(start.assetsArriving);

    if (o.checkTables) {
        status = TableChecker::RunCheckTables(std::cout);
        return nullptr;
    }
    if (o.simulateGames > 0) {
        status = RunSimulation(o);
        return nullptr;
    }

    if (!o.scriptFile.empty()) {
        std::ifstream in(o.scriptFile, std::ios::binary);
        if (!in) {
            status = Fail(kExitUsage, "cannot read the script " + o.scriptFile);
            return nullptr;
        }
        std::ostringstream text;
        text << in.rdbuf();
        ScriptParseResult parsedScript = Script::Parse(text.str());
        if (!parsedScript.error.empty()) {
            status = Fail(kExitUsage, "script " + o.scriptFile + ": " + parsedScript.error);
            return nullptr;
        }
        session->script.emplace(std::move(parsedScript.commands));
    }
    if (!o.screenshotDir.empty()) {
        std::error_code ec;
        fs::create_directories(o.screenshotDir, ec);
        if (ec || !fs::is_directory(o.screenshotDir)) {
            status = Fail(kExitMissing, "cannot use the screenshot folder " + o.screenshotDir);
            return nullptr;
        }
    }

    std::string error;
    const auto dataDir = DataFolder(o, error);
    if (!dataDir) {
        status = Fail(kExitMissing, error);
        return nullptr;
    }
    // Before the log or the store touch the folder: a refused copy leaves
    // it exactly as the other copy keeps it.
    FileFolderLocker fileLocker;
    if (!HoldDataFolder(start.locker ? *start.locker : fileLocker, *dataDir)) {
        status = kExitMissing;
        return nullptr;
    }
    session->dataDir = *dataDir;
    OpenLogFile(fs::path(*dataDir) / "game.log");
    // The local game services and analytics keep their files beside the
    // preferences.
    Context::Current().SetDataFolder(*dataDir);
    Log::Info("Block Puzzle starting; data folder " + *dataDir + "; assets " + Join(roots));

    // SDL's events start before any thread of the game's: SDL may fork a
    // helper process there. Then the workers (the preference store
    // opening, the first pictures decoding, the graphics driver loading)
    // run while the tables are checked, the driver's last: while a library
    // loads, starting a thread waits for it.
    SdlBackendOptions window = start.window;
    window.warmUpGraphics = true;
    if (o.windowWidth > 0) {
        window.width = o.windowWidth;
        window.height = o.windowHeight;
    }
    if (!o.gallery)
        for (const std::string& path : FirstScreensPictures())
            if (const Sprite* sprite = Resources::GetSprite(path))
                window.firstPictures.push_back(sprite->file);
    session->backend = SdlBackend::Prepare(window);
    // The preference store opens on a worker while the window and the
    // renderer are made: a first start creates its database, which waits
    // for the disk. Nothing reads it before the engine exists.
    const std::string prefsPath = (fs::path(*dataDir) / "prefs.sqlite").string();
    // (The page has one thread: there it opens in place.)
#if defined(__EMSCRIPTEN__)
    constexpr std::launch kPrefsLaunch = std::launch::deferred;
#else
    constexpr std::launch kPrefsLaunch = std::launch::async;
#endif
    std::future<std::unique_ptr<SqlitePrefs>> prefsOpening
        = std::async(kPrefsLaunch, [prefsPath] { return std::make_unique<SqlitePrefs>(prefsPath); });
    session->backend->StartWorkers();

    if (!o.gallery) {
        // The game refuses to run on tables it cannot trust. The files read
        // for the check are kept for the intro's load, so each is read once.
        TableLoader::KeepReads(true);
        const auto problems = TableChecker::Check();
        if (!problems.empty()) {
            for (const std::string& p : problems)
                std::cerr << p << '\n';
            status = FailLogged(kExitMissing, "the tables are unsound (" + std::to_string(problems.size()) + " problems); see above");
            return nullptr;
        }
    }

    Context& context = Context::Current();
    auto device = MakeDevice(o);
    SdlDevice& deviceRef = *device;
    context.SetDevice(std::move(device));
    // The desktop build answers the terms question as the editor does;
    // --country decides it instead, so every consent screen can be tried.
    if (!o.country.empty())
        NativeManager::SetCountryOverride(o.country);
    if (!o.adFill.empty())
        LocalServiceOverrides::Instance().adFill = o.adFill;
    if (o.signInFails)
        LocalServiceOverrides::Instance().signInFails = true;
    Log::Info("Device: language " + std::string(SystemLocale::NameOf(deviceRef.systemLanguage)) + " (" + deviceRef.languageCode
        + "), country " + deviceRef.countryCode);
    if (o.seed) {
        Random::Seed(*o.seed);
    } else {
        std::random_device entropy;
        Random::Seed((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy()
            ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }

    if (!session->backend->Open(error)) {
        session->backend.reset();
        status = FailLogged(kExitMissing, error);
        return nullptr;
    }
    Text::SetFontLanguage(deviceRef.systemLanguage);

    std::unique_ptr<SqlitePrefs> prefs = prefsOpening.get();
    if (start.afterCommit)
        prefs->SetAfterCommit(start.afterCommit);
    context.SetPrefs(std::move(prefs));

    session->engine = std::make_unique<Engine>(*session->backend);
    Engine& engine = *session->engine;
    GalleryScene::Register(engine);
    RegisterGameScenes(engine);
    std::string first = GalleryScene::kName;
    if (!o.gallery) {
        if (engine.HasScene(kFirstGameScene))
            first = kFirstGameScene;
        else
            Log::Info(std::string("No scene \"") + kFirstGameScene + "\" is built in; showing the gallery");
    }
    // Built before the first frame, so that the first picture on screen is
    // the scene's own rather than an empty canvas.
    engine.LoadScene(first);
    engine.LoadSceneNow();
    session->target = std::make_unique<SdlScriptTarget>(*session->backend, o.screenshotDir);
    if (o.autoplay)
        session->autoplay.emplace();
    session->last = std::chrono::steady_clock::now();
    return session;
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
    if (failedShots > 0)
        return FailLogged(kExitMissing, std::to_string(failedShots) + " screenshots could not be written; see " + dataDir + "/game.log");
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
    int status = 0;
    SessionPtr session = Start(argc, argv, StartOptions {}, status);
    if (!session)
        return status;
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
