// Where the game starts SDL, SDL may fork a helper process: without a
// session bus named in the environment, libdbus forks to run the bus's
// launcher. A child forked while the game's workers run can find a lock
// one of them held (the allocator's, under the address sanitizer) and wait
// forever, and the game with it. Every fork of a start must come while
// the game has its first thread only.

#include "GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(StartupThreads, SdlForksItsHelpersBeforeTheGameStartsAThread)
{
    const std::string folder = TempFolder("bp-e2e-fork");
    ASSERT_FALSE(folder.empty());
    const std::string watch = folder + "/forks.txt";
    const std::string script = WriteFile(folder, "quit.txt", "at 0.3 quit\n");
    const ChildEnvironment env {
        { "DBUS_SESSION_BUS_ADDRESS", std::nullopt },
        { "SDL_AUDIODRIVER", std::string("dummy") }, // a sound server's own start is not asked about here
        { "LD_PRELOAD", std::string(BP_FORK_WATCH_LIB) },
        { "BP_FORK_WATCH", watch },
        // The watch is loaded ahead of the sanitizer's runtime.
        { "ASAN_OPTIONS", std::string("verify_asan_link_order=0") },
    };
    // Twice: the first start on a display may start the bus, the next
    // ones find it.
    for (int run = 0; run < 2; ++run) {
        const ChildResult game = RunChild({ BP_GAME_EXE, "--data-dir", folder + "/data", "--country", "US", "--script", script,
                                              "--fixed-dt", "0.02" },
            GameEnvironment(env), 60.0);
        ASSERT_FALSE(game.timedOut) << game.output;
        ASSERT_EQ(game.exitCode, 0) << game.output;
    }
    std::vector<int> threads;
    std::ifstream in(watch);
    for (int n; in >> n;)
        threads.push_back(n);
    if (threads.empty())
        GTEST_SKIP() << "nothing forked during the start here (no D-Bus library?)";
    for (std::size_t i = 0; i < threads.size(); ++i)
        EXPECT_EQ(threads[i], 1) << "fork " << i + 1 << " of " << threads.size() << " came with other threads running";
    std::error_code ec;
    if (!testing::Test::HasFailure())
        fs::remove_all(folder, ec);
}
