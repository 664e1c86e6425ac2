// The crash trial of the real executable: the game plays itself in its
// window (--autoplay, fixed frame time) on one data folder, is killed with
// SIGKILL after a random time and started again on the same folder, over
// and over. After every kill the folder must open (SQLite's integrity check),
// the stored game must agree with itself, the next run must resume it as
// stored, and no turn the killed run reported done may be missing.
//
// With --storage-faults the data folder is a small tmpfs of its own that
// lets the game down for part of the time: in every third trial the disk is
// full when the game starts and gets room again halfway through the run (the
// next save point must then store everything), and in the trial after it
// the folder is read-only for the whole run (the store must come through
// unchanged). Mounting needs root; without the right the trial exits 77.
//
// Usage: crash_trial --exe PATH [--kills N] [--min-seconds S] [--max-seconds S]
//                    [--data-dir DIR] [--seed N] [--storage-faults] [-- GAME OPTIONS...]
// Run it with a display (xvfb-run). Exit status 0 when every trial passed.
#include "crash/StoredGame.h"
#include "crash/TrialJudge.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "support/TmpfsMount.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; posix_spawn has to be handed the environment
// explicitly for the game to inherit it, the display setting included.
extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Settings {
    std::string exe;
    int kills = 30;
    double minSeconds = 3.0;
    double maxSeconds = 15.0;
    std::string dataDir;
    std::uint64_t seed = 1;
    bool storageFaults = false;
    std::vector<std::string> gameOptions;
};

// What the storage does to one trial of a --storage-faults run.
enum class StorageFault { None, FullThenRoom, ReadOnly };

StorageFault FaultOf(const Settings& s, int trial)
{
    if (!s.storageFaults)
        return StorageFault::None;
    switch (trial % 3) {
    case 1:
        return StorageFault::FullThenRoom;
    case 2:
        return StorageFault::ReadOnly;
    default:
        return StorageFault::None;
    }
}

const char* NameOf(StorageFault fault)
{
    switch (fault) {
    case StorageFault::FullThenRoom:
        return " (disk full until halfway)";
    case StorageFault::ReadOnly:
        return " (folder read-only)";
    case StorageFault::None:
        break;
    }
    return "";
}

// Fills what is left of the file system the folder is on.
void FillDisk(const fs::path& filler)
{
    std::ofstream out(filler, std::ios::binary);
    const std::string block(64 * 1024, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())))
        ;
    // The last partial blocks, so that not even a page is left.
    const std::string small(512, 'f');
    out.clear();
    while (out.write(small.data(), static_cast<std::streamsize>(small.size())))
        ;
}

// Exit status 2 keeps a wrong command line apart from a failed trial, which gives 1. Since this
// never returns, the parser needs no way to carry on after a bad argument.
[[noreturn]] void Usage(const std::string& problem)
{
    std::cerr << "crash_trial: " << problem << "\n"
              << "usage: crash_trial --exe PATH [--kills N] [--min-seconds S] [--max-seconds S] [--data-dir DIR] "
                 "[--seed N] [-- GAME OPTIONS...]\n";
    std::exit(2);
}

Settings ParseArguments(int argc, char** argv)
{
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            s.gameOptions.assign(argv + i + 1, argv + argc);
            break;
        }
        if (arg == "--storage-faults") {
            s.storageFaults = true;
            continue;
        }
        if (i + 1 >= argc)
            Usage(arg + " needs a value");
        const std::string value = argv[++i];
        try {
            if (arg == "--exe")
                s.exe = value;
            else if (arg == "--kills")
                s.kills = std::stoi(value);
            else if (arg == "--min-seconds")
                s.minSeconds = std::stod(value);
            else if (arg == "--max-seconds")
                s.maxSeconds = std::stod(value);
            else if (arg == "--data-dir")
                s.dataDir = value;
            else if (arg == "--seed")
                s.seed = std::stoull(value);
            else
                Usage("unknown option " + arg);
        } catch (const std::exception&) {
            Usage(arg + " cannot take \"" + value + "\"");
        }
    }
    if (s.exe.empty())
        Usage("--exe is needed");
    if (s.kills < 1 || s.minSeconds <= 0.0 || s.maxSeconds < s.minSeconds)
        Usage("the kills must be at least 1 and the times 0 < min <= max");
    return s;
}

// Opened as binary so that the offset counts the same bytes as SizeOf. A file that cannot be
// opened, or an offset at its end, gives an empty string.
std::string ReadFrom(const fs::path& file, std::uintmax_t offset)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "";
    in.seekg(static_cast<std::streamoff>(offset));
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The error code form does not throw for a missing file, so a log not yet written on the first
// trial counts as size 0.
std::uintmax_t SizeOf(const fs::path& file)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// The log lines one run wrote, also when the game moved game.log aside
// to game.old.log while it ran.
std::string RunLogText(const fs::path& folder, std::uintmax_t offsetAtStart)
{
    const fs::path log = folder / "game.log";
    // A log shorter than it was at the start must have been moved aside. For example, with an
    // offset of 5000 and a game.log of 800 bytes now, the run's lines are game.old.log from byte
    // 5000 on, then all 800 bytes.
    if (SizeOf(log) >= offsetAtStart)
        return ReadFrom(log, offsetAtStart);
    // The older part comes first, because the judge depends on the order of events.
    return ReadFrom(folder / "game.old.log", offsetAtStart) + ReadFrom(log, 0);
}

pid_t Start(const Settings& s, const fs::path& folder, const fs::path& consoleFolder, std::uint64_t seed)
{
    std::vector<std::string> args { s.exe, "--autoplay", "--fixed-dt", "0.0166667", "--data-dir", folder.string(), "--seed",
        std::to_string(seed) };
    args.insert(args.end(), s.gameOptions.begin(), s.gameOptions.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The game's own console output goes beside its log.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string console = (consoleFolder / "console.txt").string();
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, console.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, s.exe.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        std::cerr << "crash_trial: cannot start " << s.exe << ": " << std::strerror(error) << "\n";
        std::exit(1);
    }
    return pid;
}

} // namespace

int main(int argc, char** argv)
{
    const Settings s = ParseArguments(argc, argv);
    Log::SetEcho(false);
    fs::path folder = s.dataDir;
    std::optional<TmpfsMount> mount;
    if (s.storageFaults) {
        if (!folder.empty())
            Usage("--storage-faults makes a data folder of its own; leave out --data-dir");
        mount.emplace("24m");
        if (!mount->Ok()) {
            std::cerr << "crash_trial: --storage-faults needs the right to mount a tmpfs (root); skipped\n";
            return 77;
        }
    }
    const bool ownFolder = folder.empty();
    if (ownFolder) {
        char pattern[] = "/tmp/bp-crash-trial-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::cerr << "crash_trial: cannot make a data folder\n";
            return 1;
        }
        folder = pattern;
    }
    // The game's console output goes beside its log, unless the folder is
    // one that refuses writes at times.
    const fs::path consoleFolder = folder;
    if (mount)
        folder = mount->Folder();
    fs::create_directories(folder);
    const std::string database = (folder / "prefs.sqlite").string();
    const std::vector<std::string> assets { BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR };
    std::cout << "crash trial: " << s.kills << " kills of " << s.exe << " after " << s.minSeconds << " to " << s.maxSeconds
              << " s each; data folder " << folder.string() << (mount ? " (a tmpfs that is full or read-only at times)" : "")
              << "\n";

    std::mt19937_64 random(s.seed);
    std::uniform_real_distribution<double> runTime(s.minSeconds, s.maxSeconds);
    std::optional<StoredGame> before;
    int kills = 0, failures = 0, turnsPlayed = 0, resumes = 0, newGames = 0, trials = 0;
    for (int trial = 1; trial <= s.kills; ++trial) {
        ++trials;
        const std::uintmax_t logOffset = SizeOf(folder / "game.log");
        const double seconds = runTime(random);
        const StorageFault fault = FaultOf(s, trial);
        const fs::path filler = folder / "filler";
        std::vector<std::string> problems;
        if (fault == StorageFault::FullThenRoom)
            FillDisk(filler);
        if (fault == StorageFault::ReadOnly && !mount->RemountReadOnly())
            problems.push_back("the folder could not be made read-only");
        const pid_t child = Start(s, folder, consoleFolder, s.seed * 1000 + static_cast<std::uint64_t>(trial));
        const auto room = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds * 0.5);
        // The game must still be running when its time is up: one that
        // stopped by itself has failed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        bool exited = false;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(child, &status, WNOHANG) == child) {
                exited = true;
                break;
            }
            // Halfway through, the full disk gets room again; the next save
            // point must store everything played meanwhile.
            if (fault == StorageFault::FullThenRoom && std::chrono::steady_clock::now() >= room && fs::exists(filler))
                fs::remove(filler);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (exited) {
            problems.push_back("the game stopped by itself (" + std::string(WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                                                             : "signal " + std::to_string(WTERMSIG(status)))
                + "); see " + (consoleFolder / "console.txt").string());
        } else {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ++kills;
        }
        std::error_code ec;
        fs::remove(filler, ec);
        if (fault == StorageFault::ReadOnly && !mount->RemountWritable())
            problems.push_back("the folder could not be made writable again");

        const std::string integrity = StoredGameReader::IntegrityCheck(database);
        if (integrity != "ok")
            problems.push_back("integrity check: " + integrity);
        std::string error;
        std::optional<StoredGame> after = StoredGameReader::Read(database, assets, error);
        std::string summary;
        if (!after) {
            problems.push_back(error);
        } else {
            const TrialVerdict verdict = TrialJudge::Judge(before, RunLog::Parse(RunLogText(folder, logOffset)), *after);
            problems.insert(problems.end(), verdict.failures.begin(), verdict.failures.end());
            turnsPlayed += verdict.turnsPlayed;
            resumes += verdict.resumeChecked ? 1 : 0;
            newGames += verdict.newGame ? 1 : 0;
            summary = after->Describe() + "; " + std::to_string(verdict.turnsPlayed) + " turns played"
                + (verdict.resumeChecked ? ", resumed as stored" : "") + (verdict.newGame ? ", new game" : "");
            before = after;
        }
        std::printf("trial %2d%s: %s after %.1f s: %s\n", trial, NameOf(fault), exited ? "stopped" : "killed", seconds,
            summary.c_str());
        for (const std::string& p : problems)
            std::printf("  FAILED: %s\n", p.c_str());
        failures += problems.empty() ? 0 : 1;
        std::fflush(stdout);
    }
    Context::Reset();
    if (mount && failures > 0) {
        // The tmpfs goes with its mount: what failed is kept beside the console.
        std::error_code ec;
        fs::copy(folder, consoleFolder / "data", fs::copy_options::recursive, ec);
        folder = consoleFolder / "data";
    }
    mount.reset();
    std::printf("crash trial: %d trials, %d kills, %d turns played, %d restarts resumed the stored turn, %d new games, "
                "%d failures\n",
        trials, kills, turnsPlayed, resumes, newGames, failures);
    if (ownFolder && failures == 0)
        fs::remove_all(consoleFolder);
    else
        std::printf("data folder kept: %s\n", folder.string().c_str());
    return failures == 0 ? 0 : 1;
}
