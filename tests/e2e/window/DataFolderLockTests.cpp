// One game per data folder, tried on the real executable: a second copy on
// the folder of a running one refuses on the terminal and in a message
// box, exits non-zero and leaves the folder as it was; a copy killed
// outright does not keep the folder.
#include "ChildProcess.h"
#include "GameRun.h"
#include "XWindows.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* kInUse = "is in use by another copy of the game";
constexpr const char* kBoxTitle = "Block Puzzle: data folder in use";

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file of a folder with its size, modification time and contents.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::ostringstream about;
        about << (entry.is_regular_file() ? entry.file_size() : 0) << " bytes, modified "
              << entry.last_write_time().time_since_epoch().count() << ":\n";
        if (entry.is_regular_file())
            about << ReadAll(entry.path());
        files[fs::relative(entry.path(), folder).string()] = about.str();
    }
    return files;
}

bool WaitFor(const std::function<bool()>& done, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The first copy: the whole game in a window, running until it is stopped.
// It holds the folder once its log says it has started.
class FirstCopy : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = TempFolder("bp-e2e-lock");
        m_data = m_folder + "/data";
        m_first = std::make_unique<Child>(std::vector<std::string> { BP_GAME_EXE, "--data-dir", m_data }, GameEnvironment());
        ASSERT_TRUE(WaitFor([&] { return ReadAll(m_data + "/game.log").find("Startup: first intro frame") != std::string::npos; }, 60.0))
            << "the first copy did not start:\n"
            << m_first->Wait(0.0).output;
    }
    void TearDown() override
    {
        m_first.reset();
        std::error_code ec;
        if (!HasFailure())
            fs::remove_all(m_folder, ec);
    }

    std::string m_folder;
    std::string m_data;
    std::unique_ptr<Child> m_first;
};

TEST_F(FirstCopy, ASecondCopyOnTheFolderRefusesAndWritesNothing)
{
    // Stopped, the first copy writes nothing while the second one tries.
    m_first->Signal(SIGSTOP);
    const auto before = Snapshot(m_data);
    // No display for the second copy: the refusal is on the terminal only.
    const ChildResult second = RunChild({ BP_GAME_EXE, "--data-dir", m_data },
        GameEnvironment({ { "DISPLAY", std::nullopt }, { "WAYLAND_DISPLAY", std::nullopt } }), 60.0);
    const auto after = Snapshot(m_data);
    m_first->Signal(SIGCONT);

    EXPECT_FALSE(second.timedOut) << second.output;
    EXPECT_EQ(second.exitCode, 1) << "the status of a game that cannot run here";
    EXPECT_NE(second.output.find(kInUse), std::string::npos) << second.output;
    EXPECT_NE(second.output.find(m_data), std::string::npos) << "the message names the folder\n" << second.output;
    EXPECT_EQ(after, before);
    // The first copy plays on.
    const ChildResult first = m_first->Wait(1.0);
    EXPECT_TRUE(first.timedOut) << first.output;
}

// Someone who started the game from a desktop sees no terminal: the second
// copy says it in a message box, and exits once the box is closed.
TEST_F(FirstCopy, TheRefusalComesInAMessageBoxOnTheDisplay)
{
    Child second({ BP_GAME_EXE, "--data-dir", m_data }, GameEnvironment());
    const bool shown = WaitFor([] { return CloseWindowTitled(kBoxTitle); }, 60.0);
    const ChildResult result = second.Wait(60.0);

    EXPECT_TRUE(shown) << "no window titled \"" << kBoxTitle << "\"\n" << result.output;
    EXPECT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(result.exitCode, 1) << "the status of a game that cannot run here";
    EXPECT_NE(result.output.find(kInUse), std::string::npos) << result.output;
}

// The system lets the lock go with the process, however it ends: after a
// kill the next copy opens the folder and resumes as usual.
TEST_F(FirstCopy, AKilledCopyDoesNotKeepTheFolder)
{
    m_first->Signal(SIGKILL);
    m_first->Wait(10.0);
    const std::string script = WriteFile(m_folder, "quit.txt", "at 0.5 quit\n");
    const ChildResult next
        = RunChild({ BP_GAME_EXE, "--data-dir", m_data, "--script", script, "--fixed-dt", "0.02" }, GameEnvironment(), 60.0);
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find(kInUse), std::string::npos) << next.output;
}

} // namespace
