// The top bar over the board: gold, score and best score as rolling digits.

#include "game/MainSceneFixture.h"

#include "screens/TopPanel.h"
#include "ui/ImageNumber.h"

namespace {

class TopBar : public MainSceneFixture {
protected:
    // Looks the panel up by its path on each call and dereferences the result, so call it only
    // after StartScene.
    TopPanel& Panel() { return *driver->Find("Canvas/TopPanel")->GetComponent<TopPanel>(); }
};

} // namespace

TEST_F(TopBar, StartsFromTheRecordAndRollsUpToTheScores)
{
    // The values go into the record before the scene starts, so the panel shows them at once
    // without a roll. The best score is not set here and is expected to match the score.
    Data().SetGold(250);
    Data().SetScore(1234);
    Data().UISetScore(1234);
    SaveBoard(std::vector<std::string>(8, "........"));
    SaveSlots(1, 2, 6);
    StartScene();
    EXPECT_EQ(Panel().number_gold->m_number_value, 250);
    EXPECT_EQ(Panel().number_score_current->m_number_value, 1234);
    EXPECT_EQ(Panel().number_score_best->m_number_value, 1234);
    EXPECT_EQ(Panel().number_score_current->m_list_img_number.size(), 4u);
}

TEST_F(TopBar, TheGoldIconStandsWhereTheFinalValueNeedsItDuringTheRoll)
{
    SaveBoard(std::vector<std::string>(8, "........"));
    SaveSlots(1, 2, 6);
    Data().SetGold(7);
    StartScene();
    ImageNumber& gold = *Panel().number_gold;
    Data().UISetGold(12345);
    driver->Step();
    ASSERT_LT(gold.m_number_value, 12345) << "still rolling";
    // The offset uses the width of all five final digits, even while fewer are shown. If that
    // width were 100, the icon would stand 50 left of kGoldIconOffset from the first step and stay
    // there.
    const float expected = TopPanel::kGoldIconOffset - gold.GetTotalWitdh(5) / 2.0f;
    EXPECT_FLOAT_EQ(Panel().m_trans_gold_icon->localPosition.x, expected);
    driver->AdvanceSeconds(0.4f);
    EXPECT_EQ(gold.m_number_value, 12345);
    EXPECT_FLOAT_EQ(Panel().m_trans_gold_icon->localPosition.x, expected);
}

TEST_F(TopBar, AScoringTurnRollsTheCurrentAndTheBestScore)
{
    SaveBoard(std::vector<std::string>(8, "........"));
    // Block 17 is the four-cell square; on an empty board it completes no line and scores 4.
    SaveSlots(17, 2, 6);
    StartScene();
    Drop(0, 3, 3);
    driver->AdvanceSeconds(0.4f);
    EXPECT_EQ(Panel().number_score_current->m_number_value, 4);
    EXPECT_EQ(Panel().number_score_best->m_number_value, 4);
}
