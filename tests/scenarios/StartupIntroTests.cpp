#include "StartupScenario.h"

#include "game/StartupFailure.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "screens/Intro.h"
#include "tables/TableManager.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A resource root that shadows one shipped table with a damaged copy.
class DamagedTable {
public:
    // The process id keeps test processes running side by side in separate folders.
    DamagedTable(const std::string& resource, const std::string& content)
        : m_root(fs::temp_directory_path() / ("startup-tables-" + std::to_string(::getpid())))
    {
        const fs::path file = m_root / (resource + ".json");
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the game reads it.
        std::ofstream(file) << content;
    }
    ~DamagedTable()
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    std::string Root() const { return m_root.string(); }

private:
    fs::path m_root;
};

class StartupIntro : public StartupScenario {};

// The page's intro: each table file, the record and the services in a frame
// of their own.
class StartupIntroOverFrames : public StartupScenario {
protected:
    void SetUp() override
    {
        StartupScenario::SetUp();
        Intro::SetStartUpOverFrames(true);
    }
    void TearDown() override { Intro::SetStartUpOverFrames(false); }

    // Steps frames until the start-up has failed or `frames` have passed;
    // answers the frames it took.
    int FramesUntilFailure(int frames)
    {
        for (int i = 1; i <= frames; ++i) {
            driver.Step();
            if (const StartupFailure* failure = StartupFailure::Find(); failure && failure->HasFailed())
                return i;
        }
        return -1;
    }
};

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

struct DamagedCase {
    const char* name;
    const char* resource;
    const char* content;
};

class StartupIntroOverFramesDamaged : public StartupIntroOverFrames, public testing::WithParamInterface<DamagedCase> {};

// A damaged table at the start or at the end of the list stops the game
// with the checker's message, over a few frames, before anything is loaded
// and before the record or play start.
TEST_P(StartupIntroOverFramesDamaged, StopsTheGameBeforeAnythingIsLoaded)
{
    const DamagedCase& c = GetParam();
    const DamagedTable damaged(c.resource, c.content);
    Resources::SetRoots({ damaged.Root(), BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
    Launch("US");
    ASSERT_TRUE(RunUntilScene("Intro", 0.1f));
    ASSERT_GT(FramesUntilFailure(30), 0) << "no failure reported";
    const StartupFailure* failure = StartupFailure::Find();
    EXPECT_NE(failure->ExitCode(), 0);
    EXPECT_NE(failure->Message().find(c.resource), std::string::npos) << failure->Message();
    EXPECT_TRUE(driver.GetEngine().QuitRequested());
    EXPECT_TRUE(TableManager::Instance().block.blocks.empty()) << "a table was loaded";

    driver.AdvanceSeconds(4.0f);
    EXPECT_EQ(Scene(), "Intro");
    EXPECT_EQ(Record().m_game_state, GAME_STATE::NONE);
}

INSTANTIATE_TEST_SUITE_P(Tables, StartupIntroOverFramesDamaged,
    testing::Values(DamagedCase { "FirstFile", "Table/block_info", R"([ { "index": 1, "tile": [ )" },
        DamagedCase { "LastFile", "Table/TileSet/TILE_SET_A", R"({ "array_tileSet": [] })" }),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// Sound tables go through every step to the main scene, with the tables
// the one-frame start loads, each file read once for the check and the
// load together. The frames the steps take count towards the logo's time,
// so the main scene comes no later than after the one-frame start (the
// logo's time and a few frames), though the steps take a score of frames.
TEST_F(StartupIntroOverFrames, SoundTablesReachTheMainSceneInTimeWithEveryTableLoadedOnce)
{
    Launch("US");
    ASSERT_TRUE(RunUntilScene("Intro", 0.1f));
    driver.Step();
    EXPECT_TRUE(TableManager::Instance().language.dic_english.empty()) << "the first step ran everything at once";
    ASSERT_TRUE(RunUntilScene("Main", Intro::INTRO_SECONDS + 6 * TestDriver::kFrame));
    EXPECT_EQ(StartupFailure::Find(), nullptr);
    const TableManager& tables = TableManager::Instance();
    EXPECT_FALSE(tables.block.blocks.empty());
    EXPECT_FALSE(tables.tileSet.tileSets.empty());
    EXPECT_FALSE(tables.language.dic_english.empty());
    EXPECT_TRUE(Log::Contains("at most 1 of one file"));
}
