/*
 * Loads the tables the game ships and checks both their form and the promises the game's rules
 * rest on. The fixture loads them afresh before each test, and the tests then read the shared
 * TableManager. Beyond the checker's verdict they cover the guided first game, the spawn scores,
 * the mission kinds and the texts of each listed language.
 */
#include "platform/base/Resources.h"
#include "tables/DataNode.h"
#include "tables/TableChecker.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"
#include "tables/TextKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

class ShippedTables : public testing::Test {
protected:
    void SetUp() override
    {
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        // The manager is handed to DataNode before LoadLocalData, which takes no argument to say
        // where the rows should go.
        DataNode::Init(tables);
        // A fatal failure in SetUp keeps the test body from running on tables that did not load.
        ASSERT_TRUE(TableLoader::LoadLocalData());
    }
    TableManager& tables = TableManager::Instance();
};

TEST_F(ShippedTables, PassTheChecker)
{
    std::string all;
    for (const auto& line : TableChecker::Check())
        all += line + "\n";
    EXPECT_EQ(all, "");
}

TEST_F(ShippedTables, TheGuidedFirstGameRemovesRowTwoWithItsThreeBlocks)
{
    // Positions 2, 1 and 16 of the catalogue go to (1, 2), (6, 2) and (4, 2)
    // on an empty board; together they must fill row 2 without overlapping.
    struct Step {
        // Counted from 0, so position 2 is the block with index 3, and position 16 the one with
        // index 17.
        std::size_t position;
        int x;
    };
    std::set<std::pair<int, int>> cells;
    for (Step step : { Step { 2, 1 }, Step { 1, 6 }, Step { 16, 4 } }) {
        for (const TableTile& t : tables.block.blocks.at(step.position)->tile) {
            const int x = step.x + t.x;
            const int y = 2 + t.y;
            ASSERT_TRUE(x >= 0 && x < 8 && y >= 0 && y < 8) << "block at position " << step.position;
            // insert reports false when an earlier block already took the cell.
            ASSERT_TRUE(cells.insert({ x, y }).second) << "blocks overlap at " << x << ", " << y;
        }
    }
    for (int x = 0; x < 8; ++x)
        EXPECT_TRUE(cells.contains({ x, 2 })) << "row 2 misses column " << x;
}

TEST_F(ShippedTables, HoldHardShapesBackUntilTheScoreRises)
{
    // Collects the blocks that can be drawn at a score: the entry's threshold is reached and its
    // weight is above zero. A set counts a block once even if several entries name it.
    auto drawable = [&](long long score) {
        std::set<int> ids;
        for (const auto& entry : tables.block.spawnDatas)
            if (entry.score <= score && entry.probabillity > 0)
                ids.insert(entry.index);
        return ids;
    };
    const auto start = drawable(0);
    const auto late = drawable(1000000);
    EXPECT_FALSE(start.contains(35)) << "the 3 x 3 square waits";
    EXPECT_LT(start.size(), late.size());
    EXPECT_EQ(late.size(), tables.block.blocks.size()) << "every shape turns up eventually";
}

TEST_F(ShippedTables, MissionsMixEveryRewardKind)
{
    std::set<MISSION_TYPE> kinds;
    for (const auto& m : tables.mission.missions)
        kinds.insert(m.type);
    EXPECT_GE(tables.mission.missions.size(), 10u);
    // Equal to the number of mission types the checker accepts: gold, score and multiplier.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(tables.score.combo.size(), 10u);
}

TEST_F(ShippedTables, EveryLanguageNamesItselfAndHasEveryScreenText)
{
    const std::pair<SystemLanguage, const char*> names[] = {
        { SystemLanguage::English, "English" },
        { SystemLanguage::Korean, "한국어" },
        { SystemLanguage::Spanish, "Español" },
        { SystemLanguage::Russian, "Русский" },
        { SystemLanguage::ChineseSimplified, "简体中文" },
        { SystemLanguage::German, "Deutsch" },
        { SystemLanguage::Japanese, "日本語" },
        { SystemLanguage::French, "Français" },
        { SystemLanguage::Indonesian, "Bahasa Indonesia" },
    };
    for (auto [system, name] : names) {
        // Selects the language that the GetLanguageText calls below read, so it must come first.
        tables.language.SetLanguageData(system);
        // Whatever the key's name suggests, its text in each language is that language's own name.
        EXPECT_EQ(tables.language.GetLanguageText(TextKeys::OPTION_KOREAN), name);
        // A missing key comes back as a text containing " = no key", so the marker is searched for
        // rather than an empty result.
        for (std::string_view key : TextKeys::ALL)
            EXPECT_EQ(tables.language.GetLanguageText(key).find(" = no key"), std::string::npos) << key;
    }
}
