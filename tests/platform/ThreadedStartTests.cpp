// What the start-up does on several threads at once, in the order the game
// does it: singletons asked for from workers while the main thread asks too,
// and the preference store opened on a worker and used on the main thread.
// The tsan preset runs these under the thread sanitizer.
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/storage/SqlitePrefs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::atomic<int> g_made { 0 };

// A singleton slow to make, so that every thread asks while the first is
// still making it.
struct SlowToMake {
    SlowToMake()
    {
        ++g_made;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int value = 7;
};

// One that asks for another while it is made, as DataManager asks for the
// table store.
struct MadeFromAnother {
    MadeFromAnother()
        : inner(Context::Current().Get<SlowToMake>().value)
    {
    }
    int inner;
};

TEST(ThreadedStart, ASingletonAskedForOnManyThreadsAtOnceIsMadeOnceAndSharedByAll)
{
    Context& context = Context::Reset();
    g_made = 0;
    constexpr int kThreads = 8;
    std::vector<std::future<std::pair<const void*, int>>> asked;
    for (int t = 0; t < kThreads; ++t)
        asked.push_back(std::async(std::launch::async, [&context, t] {
            if (t % 2 == 0) {
                MadeFromAnother& outer = context.Get<MadeFromAnother>();
                return std::pair<const void*, int>(&outer, outer.inner);
            }
            SlowToMake& slow = context.Get<SlowToMake>();
            return std::pair<const void*, int>(&slow, slow.value);
        }));
    std::set<const void*> objects;
    for (auto& answer : asked) {
        const auto [object, value] = answer.get();
        objects.insert(object);
        EXPECT_EQ(value, 7);
    }
    EXPECT_EQ(g_made.load(), 1);
    // One object of each kind, the same for every thread.
    EXPECT_EQ(objects.size(), 2u);
    EXPECT_EQ(context.Find<SlowToMake>(), &context.Get<SlowToMake>());
}

TEST(ThreadedStart, TheStoreOpenedOnAWorkerIsUsedOnTheMainThreadAndKeepsWhatItWrote)
{
    const fs::path folder = fs::temp_directory_path() / ("bp_threaded_start_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "prefs.sqlite").string();
    Context& context = Context::Reset();

    // As the start-up does: the store opens (and, the first time, creates
    // its database) while the main thread logs and makes its singletons.
    std::future<std::unique_ptr<SqlitePrefs>> opening
        = std::async(std::launch::async, [path] { return std::make_unique<SqlitePrefs>(path); });
    for (int i = 0; i < 50; ++i)
        Log::Info("main thread meanwhile " + std::to_string(i));
    context.Get<SlowToMake>();
    std::unique_ptr<SqlitePrefs> store = opening.get();
    ASSERT_EQ(store->WriteProblem(), StorageProblem::None);
    store->SetInt("KEY_GOLD", 1234);
    store->SetString("KEY_NAME", "made on a worker");
    store->Save();
    EXPECT_EQ(store->WriteProblem(), StorageProblem::None);
    context.SetPrefs(std::move(store));

    // Reopened on yet another thread, it reads what the main thread wrote.
    auto reread = std::async(std::launch::async, [path] {
        SqlitePrefs again(path);
        return std::pair(again.GetInt("KEY_GOLD"), again.GetString("KEY_NAME"));
    }).get();
    EXPECT_EQ(reread.first, 1234);
    EXPECT_EQ(reread.second, "made on a worker");
    Context::Reset();
    fs::remove_all(folder);
}

} // namespace
