#include "StartupScenario.h"

#include "game/StartupFailure.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A resource root that shadows one shipped table with a damaged copy.
class DamagedTable {
public:
    DamagedTable(const std::string& resource, const std::string& content)
        : m_root(fs::temp_directory_path() / ("startup-tables-" + std::to_string(::getpid())))
    {
        const fs::path file = m_root / (resource + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << content;
    }
    ~DamagedTable()
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    std::string Root() const { return m_root.string(); }

private:
    fs::path m_root;
};

class StartupIntro : public StartupScenario {};

} // namespace

TEST_F(StartupIntro, ADamagedTableStopsTheGameWithTheCheckersMessageAndAFailingExitCode)
{
    const DamagedTable damaged("Table/block_info", R"([ { "index": 1, "tile": [ )");
    Resources::SetRoots({ damaged.Root(), BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
    Launch("US");
    ASSERT_TRUE(RunUntilScene("Intro", 0.1f));
    // The intro's first frame shows the logo; the steps run in the next.
    driver.Step();
    EXPECT_EQ(StartupFailure::Find(), nullptr);
    driver.Step();

    const StartupFailure* failure = StartupFailure::Find();
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->HasFailed());
    EXPECT_NE(failure->ExitCode(), 0);
    EXPECT_NE(failure->Message().find("Table/block_info"), std::string::npos) << failure->Message();
    EXPECT_FALSE(failure->Problems().empty());
    // The executable's frame loop ends on this request.
    EXPECT_TRUE(driver.GetEngine().QuitRequested());

    // Nothing runs on the bad data: no record, no next scene.
    driver.AdvanceSeconds(4.0f);
    EXPECT_EQ(Scene(), "Intro");
    EXPECT_EQ(Record().m_game_state, GAME_STATE::NONE);
}

TEST_F(StartupIntro, SoundTablesLeaveNoFailureBehind)
{
    Launch("US");
    ASSERT_TRUE(RunUntilScene("Main", 4.0f));
    EXPECT_EQ(StartupFailure::Find(), nullptr);
    EXPECT_FALSE(driver.GetEngine().QuitRequested());
}

// The web page's second package arrives behind the intro: the intro runs
// its course and then keeps the logo up until the files are all there.
TEST_F(StartupIntro, TheIntroWaitsForAssetsStillArrivingAndMovesOnWhenTheyAre)
{
    bool arriving = true;
    Resources::SetArrivalCheck([&arriving] { return arriving; });
    Launch("US");
    EXPECT_FALSE(RunUntilScene("Main", 6.0f));
    EXPECT_EQ(Scene(), "Intro");
    EXPECT_TRUE(Log::Contains("the intro waits for the rest of the assets"));
    arriving = false;
    EXPECT_TRUE(RunUntilScene("Main", 0.2f));
}
