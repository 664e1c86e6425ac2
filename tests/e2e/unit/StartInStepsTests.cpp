#include "app/App.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A command line as main() receives it.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> words)
        : m_words(std::move(words))
    {
        m_words.insert(m_words.begin(), "blockpuzzle");
        for (std::string& word : m_words)
            m_pointers.push_back(word.data());
        m_pointers.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(m_words.size()); }
    char** Values() { return m_pointers.data(); }

private:
    std::vector<std::string> m_words;
    std::vector<char*> m_pointers;
};

struct StartCase {
    const char* name;
    std::vector<std::string> words;
    App::ExitStatus status;
    bool endsOnFirstTurn; // the command line itself stops it
};

// Each case stops the start before any window: the steps taken one at a
// time end where the whole start ends, with the same answer, and a step
// after the stopping one never runs (the data folder is not made).
class StartInStepsCase : public testing::TestWithParam<StartCase> {};

} // namespace

TEST_P(StartInStepsCase, EndsAtTheFirstStoppingStepWithTheWholeStartsAnswer)
{
    const StartCase& c = GetParam();
    const fs::path dataDir = fs::temp_directory_path() / ("start-in-steps-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    std::vector<std::string> words = c.words;
    words.insert(words.end(), { "--data-dir", dataDir.string() });

    Arguments whole(words);
    const App::StartResult started = App::Start(whole.Count(), whole.Values(), App::StartOptions {});

    Arguments stepped(words);
    App::StartInSteps steps(stepped.Count(), stepped.Values(), App::StartOptions {});
    int turns = 1;
    while (steps.RunNextStep())
        ++turns;
    EXPECT_FALSE(steps.RunNextStep()) << "an ended start stays ended";
    App::StartResult result = steps.TakeResult();

    EXPECT_EQ(result.session, nullptr);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(started.status, c.status);
    // Each step is a turn of its own: a start stopped by a later step
    // took several.
    EXPECT_EQ(turns == 1, c.endsOnFirstTurn) << turns << " turns";
    EXPECT_FALSE(fs::exists(dataDir)) << "a step after the one that stopped the start ran";
    fs::remove_all(dataDir);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartInStepsCase,
    testing::Values(StartCase { "Help", { "--help" }, App::ExitStatus::Done, true },
        StartCase { "UnknownOption", { "--frobnicate" }, App::ExitStatus::BadCommandLine, true },
        StartCase { "MissingAssetFolder", { "--assets", "/nonexistent/assets" }, App::ExitStatus::BadCommandLine, false },
        StartCase { "UnreadableScript", { "--script", "/nonexistent/script.txt" }, App::ExitStatus::BadCommandLine, false }),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });
