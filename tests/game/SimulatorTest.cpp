/*
 * Plays batches of simulated games and checks their reports: equal options give equal figures on
 * any of the tried thread counts, the totals agree with each other, and the process's own record
 * and generator stay as they were. The fixture first points the resources at the asset directory
 * and loads the tables into the shared TableManager, which every run then receives. In the braced
 * options the first number is the count of games and the second the seed. The percentile test
 * fills a report by hand and needs no tables.
 */
#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "record/DataManager.h"
#include "rules/Simulator.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>

namespace {

class SimulatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        Resources::SetRoots({ BP_ASSETS_DIR });
        DataNode::Init(TableManager::Instance());
        // The roots must be set before this load. A fatal failure in SetUp makes GoogleTest skip
        // the test body, so no game runs on tables that failed to load.
        ASSERT_TRUE(TableLoader::LoadLocalData());
    }
};

} // namespace

TEST_F(SimulatorTest, TheSameSeedPlaysTheSameGames)
{
    const Simulator::Report a = Simulator::Run(TableManager::Instance(), { 5, 7 });
    const Simulator::Report b = Simulator::Run(TableManager::Instance(), { 5, 7 });
    EXPECT_EQ(a.scores, b.scores);
    EXPECT_EQ(a.placements, b.placements);
    EXPECT_EQ(a.drawsByBlockId, b.drawsByBlockId);
    const Simulator::Report c = Simulator::Run(TableManager::Instance(), { 5, 8 });
    EXPECT_NE(a.scores, c.scores);
}

TEST_F(SimulatorTest, AnyNumberOfThreadsPrintsTheSameReport)
{
    Simulator::Options options { 9, 11 };
    options.threads = 1;
    const Simulator::Report one = Simulator::Run(TableManager::Instance(), options);
    // With nine games, the counts fall below, on and above the number of games; 32 threads are cut
    // to 9.
    for (int threads : { 2, 4, 9, 32 }) {
        SCOPED_TRACE(threads);
        options.threads = threads;
        const Simulator::Report many = Simulator::Run(TableManager::Instance(), options);
        EXPECT_EQ(many.threads, std::min(threads, 9));
        // Vectors compare position by position, so scores must be stored by game and not in the
        // order in which threads finish.
        EXPECT_EQ(many.scores, one.scores);
        EXPECT_EQ(many.placements, one.placements);
        EXPECT_EQ(many.linesPerPlacement, one.linesPerPlacement);
        EXPECT_EQ(many.drawsByBlockId, one.drawsByBlockId);
    }
    // Every game has a seed of its own, so the games differ.
    EXPECT_NE(one.scores[0], one.scores[1]);
}

TEST_F(SimulatorTest, ARunLeavesTheProcesssRecordAndGeneratorAlone)
{
    DataManager& record = DataManager::Instance();
    record.SetScore(4321);
    record.m_selected_mission.success_count = 2;
    Random::Rules().Seed(99);
    // A second stream with the same seed serves as the reference. If the run drew from the
    // process's generator, the next draw from it would no longer match the first draw here.
    RandomStream expected(99);
    Simulator::Run(TableManager::Instance(), { 3, 2 });
    EXPECT_EQ(record.m_score, 4321);
    EXPECT_EQ(record.m_selected_mission.success_count, 2);
    EXPECT_EQ(Random::Rules().Range(0, 1000000), expected.Range(0, 1000000));
}

TEST_F(SimulatorTest, CountsAddUpAcrossTheReport)
{
    const Simulator::Report r = Simulator::Run(TableManager::Instance(), { 4, 3 });
    ASSERT_EQ(r.scores.size(), 4u);
    const long long placements = r.TotalPlacements();
    // Each entry counts placements, grouped by lines, so the entries add up to the placements and
    // not to the lines removed.
    EXPECT_EQ(std::accumulate(r.linesPerPlacement.begin(), r.linesPerPlacement.end(), 0LL), placements);
    // Three blocks wait at the start; each placement draws one more, except
    // when the game ends with blocks left over.
    const long long draws = std::accumulate(r.drawsByBlockId.begin(), r.drawsByBlockId.end(), 0LL);
    EXPECT_GE(draws, placements);
    // The slack is three starting blocks for each of the four games: 200 placements would allow
    // 200 to 212 draws.
    EXPECT_LE(draws, placements + 3LL * 4);
    for (long long score : r.scores)
        EXPECT_GT(score, 0);
    EXPECT_EQ(r.cappedGames, 0);
}

TEST_F(SimulatorTest, ThePrintedReportNamesEveryFigure)
{
    std::ostringstream out;
    Simulator::Print(Simulator::Run(TableManager::Instance(), { 2, 1 }), out);
    for (const char* label : { "games", "mean score", "median score", "90th percentile", "best score",
             "placements per game", "lines per placement", "blocks drawn", "placements per second" })
        EXPECT_NE(out.str().find(label), std::string::npos) << label;
}

TEST(SimulatorReport, PercentilesUseTheNearestRank)
{
    Simulator::Report r;
    // The scores are unsorted on purpose of the check: the rank applies to the sorted values. For
    // 0.5 it is 2.5 rounded up to 3, giving 30; for 0.9 it is 4.5 rounded up to 5, giving 50; for
    // 0.0 the lowest score is taken.
    r.scores = { 50, 10, 40, 20, 30 };
    EXPECT_EQ(r.Percentile(0.5), 30);
    EXPECT_EQ(r.Percentile(0.9), 50);
    EXPECT_EQ(r.Percentile(0.0), 10);
    EXPECT_EQ(r.BestScore(), 50);
    EXPECT_DOUBLE_EQ(r.MeanScore(), 30.0);
}
