// The start-up figures of the log count from the moment the system started
// the process, so that loading the program and its libraries is counted.

#include "GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadLog(const std::string& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StartupClock, TheFirstIntroFrameCountsFromTheStartOfTheProcessAndTheTablesAreReadOnce)
{
    const std::string folder = TempFolder("bp-e2e-clock");
    ASSERT_FALSE(folder.empty());
    const std::string data = folder + "/data";
    const std::string script = WriteFile(folder, "quit.txt", "at 0.2 quit\n");
    // The shell is the process: it waits, then becomes the game (exec keeps
    // the process and its start time). The wait must be in the figure.
    constexpr double kWait = 0.4;
    const ChildResult run = RunChild({ "/bin/sh", "-c", "sleep " + std::to_string(kWait) + "; exec \"$0\" \"$@\"",
                                         BP_GAME_EXE, "--data-dir", data, "--country", "US", "--script", script },
        GameEnvironment());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadLog(data + "/game.log");
    std::smatch frame;
    ASSERT_TRUE(std::regex_search(log, frame, std::regex("Startup: first intro frame at ([0-9.]+) s"))) << log;
    const double at = std::stod(frame[1]);
    EXPECT_GE(at, kWait);
    EXPECT_LT(at, kWait + 30.0);
    // The check before the window and the intro's check and load share one
    // read of each table file.
    EXPECT_NE(log.find("reads of table files so far, at most 1 of one file"), std::string::npos) << log;
    std::error_code ec;
    if (!testing::Test::HasFailure())
        fs::remove_all(folder, ec);
}

} // namespace
