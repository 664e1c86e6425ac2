/*
 * Brings a prepared game to its end and checks what the result popup reports, shows and does next.
 * The common path stores an earlier best score, reloads the record, lays out a stuck game in its
 * second play and steps the scene until the result opens, so each test's clock starts at that
 * moment. From there the tests read the reports kept by the fake game services, count sounds, or
 * move time in small amounts around the points where the count-up, the celebration and the fade
 * should act. Later tests follow the buttons: share, play again, title, rank, achievements and
 * rating. The last fixture measures the popup's layout with and without a new best.
 */
#include "PopupsScenario.h"

#include "platform/base/Device.h"
#include "platform/engine/Animator.h"
#include "layouts/TitlePopups.h"
#include "platform/engine/Animator.h"
#include "screens/DailyBonusDay.h"
#include "screens/GameLinks.h"

#include <climits>
#include <set>

namespace {

using Report = FakeGameServicesClient::Report;

class PopupsResult : public PopupsScenario {
protected:
    // A continued game that has just run out of moves, with this final
    // score and a best score from an earlier game.
    void EndContinuedGame(long long score, long long earlierBest)
    {
        // The best score is stored as text. It has to be written before Init, which reads it into
        // the record.
        Prefs::Store().SetString(DataManager::KEY_SCORE_BEST, std::to_string(earlierBest));
        DataManager::Instance().Init();
        // Comes after Init, so that reloading the record does not replace the prepared game, and
        // before StartScene, which starts from it.
        PrepareStuckGame(GAME_STATE::PLAY_GAME_SECOND, score);
        StartScene();
        // Up to the moment the result opens.
        for (int frame = 0; frame < 600 && !IsShown("PopupResult"); ++frame)
            driver.Step();
        // The loop gives up after 600 frames, so a result that never opens fails here and does not
        // hang. Stopping at the first frame that shows it matters to the tests that measure time
        // from the opening.
        ASSERT_TRUE(IsShown("PopupResult"));
    }

    // Numbers achievements from 1 by their place in achievementIds, so the id at index 3 is
    // reported as 4. An unlock counts only with the value 100, ids not in the list are skipped,
    // and repeated unlocks fold into one.
    std::set<std::size_t> UnlockedAchievements() const
    {
        std::set<std::size_t> unlocked;
        const auto& ids = GameLinks::Instance().achievementIds;
        for (const Report& r : gameServices->reports)
            if (r.kind == Report::Kind::Unlock)
                for (std::size_t i = 0; i < ids.size(); ++i)
                    if (ids[i] == r.id && r.value == 100)
                        unlocked.insert(i + 1);
        return unlocked;
    }

    // Adds up the step values, so one report of 2 and two reports of 1 give the same answer. The
    // achievement is numbered from 1; 0 would index outside the list.
    int StepsOf(std::size_t achievement) const
    {
        int steps = 0;
        for (const Report& r : gameServices->reports)
            if (r.kind == Report::Kind::Increment && r.id == GameLinks::Instance().achievementIds[achievement - 1])
                steps += static_cast<int>(r.value);
        return steps;
    }

    // Looks at the board kept in the record, not at the tiles drawn on screen.
    bool BoardIsEmpty() const
    {
        for (const auto& column : DataManager::Instance().m_array_map_tile_data)
            for (const GameTileData& cell : column)
                if (cell.isEnable)
                    return false;
        return true;
    }
};

struct ThresholdCase {
    long long score;
    // The complete set expected, so an unlock too many fails just as a missing one does.
    std::set<std::size_t> unlocked;
};

class PopupsResultThresholds : public PopupsResult, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(PopupsResultThresholds, ReportsTheScoreAndUnlocksEveryThresholdReached)
{
    gameServices->signedIn = true;
    EndContinuedGame(GetParam().score, 0);

    // Must stop the test when nothing was reported, since front() on an empty list is undefined.
    ASSERT_FALSE(gameServices->reports.empty());
    const Report& first = gameServices->reports.front();
    EXPECT_EQ(first.kind, Report::Kind::Score);
    EXPECT_EQ(first.id, GameLinks::Instance().leaderboardId);
    EXPECT_EQ(first.value, GetParam().score);
    // The first three achievements move one step per result whatever the score, even in the case
    // with 0 points.
    EXPECT_EQ(StepsOf(1), 1);
    EXPECT_EQ(StepsOf(2), 1);
    EXPECT_EQ(StepsOf(3), 1);
    EXPECT_EQ(UnlockedAchievements(), GetParam().unlocked);
}

// The pairs 49'999 and 50'000, and 299'999 and 300'000, show that a threshold counts as reached
// when the score equals it. Number 7 opens somewhere above 1'000'000 and no later than 9'999'999;
// these cases do not fix the exact point.
INSTANTIATE_TEST_SUITE_P(Scores, PopupsResultThresholds,
    testing::Values(ThresholdCase { 0, {} }, ThresholdCase { 49'999, {} }, ThresholdCase { 50'000, { 4 } },
        ThresholdCase { 299'999, { 4 } }, ThresholdCase { 300'000, { 4, 5 } },
        ThresholdCase { 1'000'000, { 4, 5, 6 } }, ThresholdCase { 9'999'999, { 4, 5, 6, 7 } },
        ThresholdCase { 10'000'000, { 4, 5, 6, 7, 8 } },
        // Beyond 32 bits the comparison still holds.
        ThresholdCase { 5'000'000'000LL, { 4, 5, 6, 7, 8 } }));

TEST_F(PopupsResult, ReportsAreDroppedWhileSignedOut)
{
    gameServices->signedIn = false;
    // While signed in, 60,000 points would unlock achievement 4, so an empty list means the
    // reports were dropped, not that there was nothing to say.
    EndContinuedGame(60'000, 0);
    EXPECT_TRUE(gameServices->reports.empty());
}

TEST_F(PopupsResult, CountsTheScoreUpOverOneSecondWhileTheResultTunePlays)
{
    // The earlier best is far above the score, so no celebration mixes with the count-up.
    EndContinuedGame(8'000, 100'000);
    EXPECT_EQ(SoundCount("Sounds/Music/result"), 1u);
    EXPECT_EQ(SoundCount("Sounds/Effects/score_up"), 1u);
    EXPECT_EQ(TextOf("PopupResult/Root/Best/Value"), "Best  100,000");

    driver.AdvanceSeconds(0.5f);
    std::string shown = TextOf("PopupResult/Root/ScoreValue/Value");
    // std::stoll stops at the first character that is not part of the number, so "4,000" would be
    // read as 4 if the commas stayed.
    std::erase(shown, ',');
    const long long halfway = std::stoll(shown);
    // An even count would stand near 4,000 after half a second. The wide range leaves room for
    // frame timing and easing while still ruling out a count that has not begun or has already
    // finished.
    EXPECT_GT(halfway, 2'000);
    EXPECT_LT(halfway, 6'000);
    // Makes 1.1 seconds in all, just past the one-second count.
    driver.AdvanceSeconds(0.6f);
    EXPECT_EQ(TextOf("PopupResult/Root/ScoreValue/Value"), "8,000");
}

TEST_F(PopupsResult, ANewBestIsCelebratedOnceAfterOneAndAHalfSeconds)
{
    EndContinuedGame(8'000, 5'000);
    // The flag is already down once the result is open, so the celebration below cannot depend on
    // it staying set.
    EXPECT_FALSE(DataManager::Instance().isUpdateBestScore);
    Node* celebration = Find("PopupResult/Root/Celebration");
    Animator* player = Find("PopupResult/Root")->GetComponent<Animator>();

    // 1.4 seconds is just before the moment and 1.4 + 0.2 = 1.6 just after it, so the two checks
    // enclose the one and a half seconds.
    driver.AdvanceSeconds(1.4f);
    EXPECT_EQ(SoundCount("Sounds/Effects/best_score"), 0u);
    EXPECT_FALSE(celebration->ActiveInHierarchy());

    driver.AdvanceSeconds(0.2f);
    EXPECT_EQ(SoundCount("Sounds/Effects/best_score"), 1u);
    EXPECT_TRUE(celebration->ActiveInHierarchy());
    EXPECT_TRUE(player->IsEnabled());
    EXPECT_EQ(TextOf("PopupResult/Root/Best/Value"), "Best  8,000");

    // Waits much longer than the first delay, to catch a celebration that repeats.
    driver.AdvanceSeconds(5.0f);
    EXPECT_EQ(SoundCount("Sounds/Effects/best_score"), 1u);
}

// A new best offers Share: the device gets the final board (top row
// first, the game's own checkered fill), the score line and the text, and
// the note says what became of them, in place of the button.
struct ShareCase {
    // Used as the test's name suffix, so it must be unique and hold no spaces or punctuation.
    const char* name;
    ShareOutcome outcome;
    std::string note; // "": no note, the button stays
};

class PopupsResultShare : public PopupsResult, public testing::WithParamInterface<ShareCase> {};

TEST_P(PopupsResultShare, ANewBestIsSharedWithTheFinalBoardAndThePopupSaysWhere)
{
    Device& device = Device::Current();
    // The answer the device will give to the share. It has to be in place before the button is
    // pressed.
    device.shareAnswer = GetParam().outcome;
    EndContinuedGame(8'000, 5'000);
    ASSERT_TRUE(Find("PopupResult/Root/BtnShare")->ActiveInHierarchy());
    EXPECT_FALSE(Find("PopupResult/Root/ShareNote")->ActiveInHierarchy());
    Press("PopupResult/Root/BtnShare");

    ASSERT_EQ(device.shares.size(), 1u);
    const Device::ShareRequest& shared = device.shares.front();
    EXPECT_EQ(shared.text, "New best in Block Puzzle: 8,000!");
    EXPECT_EQ(shared.picture.caption, "New best: 8,000");
    EXPECT_EQ(shared.picture.title, "Block Puzzle");
    ASSERT_EQ(shared.picture.columns, DataManager::MAP_MAX);
    ASSERT_EQ(shared.picture.rows, DataManager::MAP_MAX);
    // The size is asserted before the loop, which indexes the cells without a check.
    ASSERT_EQ(shared.picture.cells.size(), static_cast<std::size_t>(DataManager::MAP_MAX * DataManager::MAP_MAX));
    for (int row = 0; row < DataManager::MAP_MAX; ++row)
        for (int x = 0; x < DataManager::MAP_MAX; ++x) {
            // The picture's rows run from the top down while the board's y runs from the bottom
            // up, so row 0 is y = MAP_MAX - 1 and the last row is y = 0.
            const int y = DataManager::MAP_MAX - 1 - row;
            // A cell is filled when x + y is even: (0, 0) has a tile and (1, 0) is empty. An empty
            // string in the picture stands for an empty cell.
            EXPECT_EQ(!shared.picture.cells[static_cast<std::size_t>(row * DataManager::MAP_MAX + x)].empty(),
                (x + y) % 2 == 0)
                << "cell " << x << ", " << y;
        }

    const std::string& note = GetParam().note;
    // The note and the button exclude each other: exactly one of them is visible after the share.
    EXPECT_EQ(Find("PopupResult/Root/ShareNote")->ActiveInHierarchy(), !note.empty());
    EXPECT_EQ(Find("PopupResult/Root/BtnShare")->ActiveInHierarchy(), note.empty());
    if (!note.empty()) {
        EXPECT_EQ(TextOf("PopupResult/Root/ShareNote"), note);
    }
}

// The second field of the outcome is shown in one case only: the saved path appears in its note,
// while "no sheet" is left out of the failure note. Sheet has no note, so its button stays.
INSTANTIATE_TEST_SUITE_P(Outcomes, PopupsResultShare,
    testing::Values(ShareCase { "Saved", { ShareOutcome::Kind::Saved, "/data/shares/best-8000.png" },
                        "Picture saved in /data/shares/best-8000.png. The text is on the clipboard." },
        ShareCase { "TextOnly", { ShareOutcome::Kind::TextOnly, "" }, "This browser can share the text only." },
        ShareCase { "Copied", { ShareOutcome::Kind::Copied, "" }, "The text is on the clipboard." },
        ShareCase { "Failed", { ShareOutcome::Kind::Failed, "no sheet" }, "Could not share the result." },
        ShareCase { "Sheet", { ShareOutcome::Kind::Sheet, "" }, "" }),
    [](const testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

TEST_F(PopupsResult, AGameBelowTheBestOffersNoShare)
{
    EndContinuedGame(8'000, 9'000);
    // Gives a late Share button time to appear before its absence is checked.
    driver.AdvanceSeconds(0.5f);
    EXPECT_FALSE(Find("PopupResult/Root/BtnShare")->ActiveInHierarchy());
    EXPECT_TRUE(Device::Current().shares.empty());
}

TEST_F(PopupsResult, AGameBelowTheBestIsNotCelebrated)
{
    EndContinuedGame(8'000, 9'000);
    // Twice the delay after which a new best is celebrated, so a celebration would have shown by
    // now.
    driver.AdvanceSeconds(3.0f);
    EXPECT_EQ(SoundCount("Sounds/Effects/best_score"), 0u);
    EXPECT_FALSE(Find("PopupResult/Root/Celebration")->ActiveInHierarchy());
    EXPECT_FALSE(Find("PopupResult/Root")->GetComponent<Animator>()->IsEnabled());
}

TEST_F(PopupsResult, PlayAgainTriesAnInterstitialAndStartsAFreshGameBehindTheFade)
{
    EndContinuedGame(8'000, 0);
    // Ads and music may have started before the result opened, so both are compared with counts
    // taken just before the press.
    const int interstitials = ads->interstitialsShown;
    const std::size_t musicStarts = SoundCount("Sounds/Music/bgm");
    Press("PopupResult/Root/BtnPlay");

    EXPECT_EQ(ads->interstitialsShown, interstitials + 1);
    EXPECT_FALSE(IsShown("PopupResult"));
    // The record and the board stay until the screen is black.
    EXPECT_EQ(DataManager::Instance().m_score, 8'000);
    EXPECT_FALSE(BoardIsEmpty());

    // At this point the record and board are already cleared but the state is still RESULT: the
    // reset happens behind the black screen, before the new game begins.
    driver.AdvanceSeconds(1.1f);
    EXPECT_EQ(DataManager::Instance().m_score, 0);
    EXPECT_EQ(DataManager::Instance().m_ui_score, 0);
    EXPECT_TRUE(BoardIsEmpty());
    EXPECT_EQ(DataManager::Instance().m_game_state, GAME_STATE::RESULT);

    driver.AdvanceSeconds(1.2f);
    EXPECT_EQ(DataManager::Instance().m_game_state, GAME_STATE::PLAY_GAME_FIRST);
    // The reset clears the running score and keeps the best, which was 0 before this game and is
    // 8,000 after it.
    EXPECT_EQ(DataManager::Instance().m_score_best, 8'000);
    EXPECT_EQ(SoundCount("Sounds/Music/bgm"), musicStarts + 1) << "the game music comes back when the result closes";
}

TEST_F(PopupsResult, TitleResetsTheRecordAndTheBoardAtOnceAndKeepsTheState)
{
    EndContinuedGame(8'000, 0);
    Press("PopupResult/Root/BtnTitle");

    EXPECT_FALSE(IsShown("PopupResult"));
    // No time is advanced after the press: unlike Play, this button does not wait for a fade.
    EXPECT_EQ(DataManager::Instance().m_score, 0);
    EXPECT_EQ(DataManager::Instance().m_combo, 0);
    EXPECT_TRUE(BoardIsEmpty());
    // The state has to stay RESULT, because leaving the title from that state starts a new game
    // instead of resuming one, as the next test shows.
    EXPECT_EQ(DataManager::Instance().m_game_state, GAME_STATE::RESULT);
    EXPECT_EQ(DataManager::Instance().m_score_best, 8'000);
}

TEST_F(PopupsResult, FromTheTitleToTheResultAndBackToTheTitleThenANewGame)
{
    // Today's bonus was taken, so the title answers at once.
    Prefs::Store().SetInt(DataManager::KEY_GET_DAILY_TIME, DailyBonusDay::Today());
    // Has to come before the scene starts. The tests that do not call it begin directly in the
    // game, without a title.
    RegisterTitlePopups();
    PrepareStuckGame(GAME_STATE::PLAY_GAME_SECOND, 8'000);
    StartScene();
    ASSERT_TRUE(IsShown("PopupTitle"));

    Press("PopupTitle/Root/Play/Beat/Button");
    driver.AdvanceSeconds(2.5f); // the fade, then the resumed game is found stuck
    RunOutOfMoves();
    ASSERT_TRUE(IsShown("PopupResult"));

    Press("PopupResult/Root/BtnTitle");
    EXPECT_TRUE(IsShown("PopupTitle"));
    EXPECT_FALSE(IsShown("PopupResult"));
    EXPECT_EQ(DataManager::Instance().m_score, 0);
    EXPECT_TRUE(BoardIsEmpty());
    EXPECT_EQ(DataManager::Instance().m_game_state, GAME_STATE::RESULT);

    // Leaving the title after a result starts a new game.
    Press("PopupTitle/Root/Play/Beat/Button");
    driver.AdvanceSeconds(2.5f);
    EXPECT_FALSE(IsShown("PopupTitle"));
    EXPECT_EQ(DataManager::Instance().m_game_state, GAME_STATE::PLAY_GAME_FIRST);
    EXPECT_EQ(DataManager::Instance().m_score_best, 8'000);
}

TEST_F(PopupsResult, EveryResultAdvancesTheFirstThreeAchievements)
{
    gameServices->signedIn = true;
    EndContinuedGame(0, 0);
    Press("PopupResult/Root/BtnPlay");
    // Play's fade and the start of the new game take a little over two seconds, so the state has
    // settled by the assertion.
    driver.AdvanceSeconds(2.5f);
    ASSERT_EQ(DataManager::Instance().m_game_state, GAME_STATE::PLAY_GAME_FIRST);

    // The new game is put aside and a stuck one resumed in its place; it
    // ends, is declined, and the result reports again.
    PrepareStuckGame(GAME_STATE::PLAY_GAME_FIRST, 0);
    // Puts the running scene back to loading, so it takes up the stuck game just prepared and not
    // the fresh one it was playing.
    DataManager::Instance().SetGameState(GAME_STATE::LOAD_GAME_FIRST);
    RunOutOfMoves();
    // This game ended in its first play, so the continue offer comes before the result and has to
    // be declined.
    Press("PopupRelay/Root/BtnExit");
    ASSERT_TRUE(IsShown("PopupResult"));
    // Two results have been shown, one step each.
    for (std::size_t a = 1; a <= 3; ++a)
        EXPECT_EQ(StepsOf(a), 2) << "achievement " << a;
}

TEST_F(PopupsResult, TheOtherButtonsShowTheServicesScreensAndTheStorePage)
{
    gameServices->signedIn = true;
    EndContinuedGame(100, 0);
    Press("PopupResult/Root/BtnRank");
    Press("PopupResult/Root/BtnAchievement");
    Press("PopupResult/Root/BtnRating");
    EXPECT_EQ(gameServices->leaderboardScreens, 1);
    EXPECT_EQ(gameServices->achievementScreens, 1);
    // Just one of the three presses may open a link; the other two go to the game services.
    ASSERT_EQ(driver.Links().size(), 1u);
    EXPECT_EQ(driver.Links().front(), GameLinks::Instance().storePage);
    EXPECT_TRUE(IsShown("PopupResult"));
}

} // namespace

// The band above the score belongs to the new-best celebration: without one
// the panel closes it up and stays centred; with one it is open.
class PopupsResultBand : public PopupsResult {
protected:
    void Check(long long earlierBest, bool celebrated)
    {
        EndContinuedGame(8'000, earlierBest);
        // Past the one and a half seconds after which a celebration starts, so the layout is
        // measured in its final form.
        driver.AdvanceSeconds(2.0f);
        const Rect ribbon = Find("PopupResult/Root/Ribbon")->WorldRect();
        const Rect caption = Find("PopupResult/Root/Score")->WorldRect();
        const Rect body = Find("PopupResult/Root/Panel")->WorldRect();
        // The ribbon's lower edge minus the caption's upper edge, with y growing upwards. A ribbon
        // centred at 300 and 100 high ends at 250; a caption centred at 50 and 40 high begins at
        // 70; the gap is 180, which counts as open.
        const float gap = (ribbon.center.y - ribbon.size.y * 0.5f) - (caption.center.y + caption.size.y * 0.5f);
        if (celebrated)
            EXPECT_GT(gap, 150.0f);
        else
            EXPECT_LT(gap, 40.0f);
        // Needed beside the upper limit of 40, which an overlap with its negative gap would also
        // meet.
        EXPECT_GT(gap, 0.0f) << "the ribbon never covers the score";
        // Closing the band changes the panel's height, so its middle has to be placed anew to stay
        // at zero.
        EXPECT_NEAR(body.center.y, 0.0f, 1.0f) << "the popup stays centred";
        EXPECT_EQ(Find("PopupResult/Root/Celebration")->ActiveInHierarchy(), celebrated);
    }
};

TEST_F(PopupsResultBand, ClosedUpWithoutANewBest) { Check(9'000, false); }
TEST_F(PopupsResultBand, OpenForANewBest) { Check(5'000, true); }
