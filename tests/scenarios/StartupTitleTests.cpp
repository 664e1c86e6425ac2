#include "StartupScenario.h"

#include "platform/engine/Image.h"
#include "platform/engine/Time.h"
#include "screens/DailyBonusDay.h"
#include "screens/GameLinks.h"
#include "tutorial/Tutorial.h"

#include <algorithm>

namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

class StartupTitle : public StartupScenario {
protected:
    int StoredDay() { return Prefs::Store().GetInt(DataManager::KEY_GET_DAILY_TIME); }

    // Leaves the title and shows it again, as the result screen's home
    // button does.
    void ShowTitleAgain()
    {
        Ui()->ClosePopup(POPUP_TYPE::POPUP_TITLE);
        Ui()->ClosePopup(POPUP_TYPE::POPUP_DAILYBONUS);
        driver.Step();
        Ui()->OpenPopup(POPUP_TYPE::POPUP_TITLE);
        driver.Step();
    }

    // Acknowledges the daily bonus as a player does.
    void ConfirmDaily()
    {
        driver.AdvanceSeconds(1.5f);
        ASSERT_TRUE(IsOpen(POPUP_TYPE::POPUP_DAILYBONUS));
        ASSERT_TRUE(driver.TapNode("Canvas/Popups/PopupDaily/Root/Confirm"));
    }

    int DailySounds()
    {
        const auto& sounds = driver.Sounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
            [](const auto& s) { return s.clip.find("daily") != std::string::npos; }));
    }
};

} // namespace

TEST_F(StartupTitle, TheFirstTitleGrantsTheDailyBonusAfterOneSecond)
{
    LaunchToTitle();
    driver.AdvanceSeconds(0.9f);
    EXPECT_FALSE(IsOpen(POPUP_TYPE::POPUP_DAILYBONUS));
    EXPECT_EQ(Record().m_gold, 0);
    // Until the check is done the buttons do nothing.
    EXPECT_FALSE(Title()->AreButtonsBound());
    ASSERT_TRUE(driver.TapNode("Canvas/Popups/PopupTitle/Root/Rating"));
    EXPECT_TRUE(driver.Links().empty());

    driver.AdvanceSeconds(0.2f);
    EXPECT_TRUE(IsOpen(POPUP_TYPE::POPUP_DAILYBONUS));
    EXPECT_EQ(Record().m_gold, 600);
    EXPECT_EQ(Record().m_ui_gold, 600);
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_GOLD), 600);
    EXPECT_EQ(StoredDay(), DailyBonusDay::Today());
    EXPECT_EQ(DailySounds(), 1);
    EXPECT_TRUE(Title()->AreButtonsBound());

    // The back key leaves the bonus on screen; its button closes it.
    driver.PressBack();
    EXPECT_TRUE(IsOpen(POPUP_TYPE::POPUP_DAILYBONUS));
    driver.AdvanceSeconds(0.4f);
    ASSERT_TRUE(driver.TapNode("Canvas/Popups/PopupDaily/Root/Confirm"));
    EXPECT_FALSE(IsOpen(POPUP_TYPE::POPUP_DAILYBONUS));
    EXPECT_TRUE(TitleShown());
}

TEST_F(StartupTitle, ASecondTitleTheSameDayGrantsNothingAndAnswersAtOnce)
{
    LaunchToTitle();
    driver.AdvanceSeconds(1.1f);
    ASSERT_EQ(Record().m_gold, 600);

    ShowTitleAgain();
    EXPECT_TRUE(Title()->AreButtonsBound());
    driver.AdvanceSeconds(2.0f);
    EXPECT_FALSE(IsOpen(POPUP_TYPE::POPUP_DAILYBONUS));
    EXPECT_EQ(Record().m_gold, 600);
    EXPECT_EQ(DailySounds(), 1);
}

TEST_F(StartupTitle, AClockSetBackGrantsNothingAndTheNextDayGrantsAgain)
{
    LaunchToTitle();
    driver.AdvanceSeconds(1.1f);
    const int granted = StoredDay();

    Time::SetClockOffset(-3 * kDay);
    ShowTitleAgain();
    driver.AdvanceSeconds(2.0f);
    EXPECT_FALSE(IsOpen(POPUP_TYPE::POPUP_DAILYBONUS));
    EXPECT_EQ(Record().m_gold, 600);
    EXPECT_EQ(StoredDay(), granted);

    Time::SetClockOffset(kDay);
    ShowTitleAgain();
    driver.AdvanceSeconds(1.1f);
    EXPECT_TRUE(IsOpen(POPUP_TYPE::POPUP_DAILYBONUS));
    EXPECT_EQ(Record().m_gold, 1200);
    EXPECT_EQ(StoredDay(), granted + 1);
}

TEST_F(StartupTitle, LinksComeFromTheSettingsAndThePromotedGameSwitchesAfterTwoMinutes)
{
    LaunchToTitle();
    ConfirmDaily();
    const GameLinks& links = GameLinks::Instance();
    for (const char* button : { "Rating", "MoreGame", "InHouse/Button" })
        ASSERT_TRUE(driver.TapNode(std::string("Canvas/Popups/PopupTitle/Root/") + button)) << button;
    const IN_HOUSE_AD_TYPE first = Record().m_inhouse_type;
    EXPECT_EQ(driver.Links(),
        (std::vector<std::string> { links.storePage, links.moreGamesPage, links.InHousePage(first) }));

    Image* promoted = Title()->m_img_inhouse;
    EXPECT_EQ(promoted->sprite, Title()->m_array_sprite_inhouse[static_cast<std::size_t>(first)]);
    // Shown again within two minutes of the start: the same game.
    driver.AdvanceSeconds(100.0f, 0.25f);
    ShowTitleAgain();
    EXPECT_EQ(Record().m_inhouse_type, first);
    // Two minutes on: the other one, picture and link.
    driver.AdvanceSeconds(25.0f, 0.25f);
    ShowTitleAgain();
    const IN_HOUSE_AD_TYPE second = Record().m_inhouse_type;
    EXPECT_NE(second, first);
    EXPECT_EQ(promoted->sprite, Title()->m_array_sprite_inhouse[static_cast<std::size_t>(second)]);
    ASSERT_TRUE(driver.TapNode("Canvas/Popups/PopupTitle/Root/InHouse/Button"));
    EXPECT_EQ(driver.Links().back(), links.InHousePage(second));
}

TEST_F(StartupTitle, TheBackKeyOnTheTitleAsksAReturningPlayerWhetherToQuit)
{
    // Before the guided first game every back key is ignored; a player who
    // has finished a game is asked.
    Prefs::Store().SetInt(DataManager::KEY_GET_GAME_STATE, static_cast<int>(GAME_STATE::RESULT));
    LaunchToTitle();
    ConfirmDaily();
    driver.PressBack();
    EXPECT_TRUE(IsOpen(POPUP_TYPE::POPUP_QUIT));
}

namespace {

struct PlayCase {
    const char* name;
    GAME_STATE stored;
    std::vector<GAME_STATE> announced; // the states the record announces
    GAME_STATE final;
};

class StartupPlay : public StartupScenario, public testing::WithParamInterface<PlayCase> {};

} // namespace

TEST_P(StartupPlay, PlayLeadsFromTheStoredStateToTheNextGame)
{
    const PlayCase& c = GetParam();
    Prefs::Store().SetInt(DataManager::KEY_GET_GAME_STATE, static_cast<int>(c.stored));
    // Today's bonus is already taken, so play answers at once.
    Prefs::Store().SetInt(DataManager::KEY_GET_DAILY_TIME, DailyBonusDay::Today());
    LaunchToTitle();
    ASSERT_EQ(Record().m_game_state, c.stored);

    std::vector<GAME_STATE> announced;
    Subscription listen = Record().m_event_change_stage.Subscribe([&](GAME_STATE s) { announced.push_back(s); });
    ASSERT_TRUE(driver.TapNode(kPlay));
    // The title closes once the screen is black, the game starts once the
    // fade has cleared.
    driver.AdvanceSeconds(1.05f);
    EXPECT_FALSE(TitleShown());
    EXPECT_TRUE(announced.empty());
    driver.AdvanceSeconds(1.05f);

    // A state set inside a handler is announced from inside the running
    // dispatch, so a listener that came last hears the nested one first:
    // compare what was announced, not in which order.
    std::sort(announced.begin(), announced.end());
    std::vector<GAME_STATE> expected = c.announced;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(announced, expected);
    EXPECT_EQ(Record().m_game_state, c.final);
    EXPECT_EQ(driver.Find("Tutorial") != nullptr, c.stored == GAME_STATE::TUTORIAL);
}

INSTANTIATE_TEST_SUITE_P(StoredStates, StartupPlay,
    testing::Values(
        PlayCase { "None", GAME_STATE::NONE, { GAME_STATE::NEW_GAME, GAME_STATE::PLAY_GAME_FIRST }, GAME_STATE::PLAY_GAME_FIRST },
        PlayCase { "RelayGame", GAME_STATE::RELAY_GAME, { GAME_STATE::NEW_GAME, GAME_STATE::PLAY_GAME_FIRST }, GAME_STATE::PLAY_GAME_FIRST },
        PlayCase { "EndGameFirst", GAME_STATE::END_GAME_FIRST, { GAME_STATE::NEW_GAME, GAME_STATE::PLAY_GAME_FIRST }, GAME_STATE::PLAY_GAME_FIRST },
        PlayCase { "EndGameSecond", GAME_STATE::END_GAME_SECOND, { GAME_STATE::NEW_GAME, GAME_STATE::PLAY_GAME_FIRST }, GAME_STATE::PLAY_GAME_FIRST },
        PlayCase { "CheckRelay", GAME_STATE::CHECK_RELAY, { GAME_STATE::NEW_GAME, GAME_STATE::PLAY_GAME_FIRST }, GAME_STATE::PLAY_GAME_FIRST },
        PlayCase { "Result", GAME_STATE::RESULT, { GAME_STATE::NEW_GAME, GAME_STATE::PLAY_GAME_FIRST }, GAME_STATE::PLAY_GAME_FIRST },
        PlayCase { "PlayGameFirst", GAME_STATE::PLAY_GAME_FIRST, { GAME_STATE::LOAD_GAME_FIRST, GAME_STATE::PLAY_GAME_FIRST }, GAME_STATE::PLAY_GAME_FIRST },
        PlayCase { "PlayGameSecond", GAME_STATE::PLAY_GAME_SECOND, { GAME_STATE::LOAD_GAME_SECOND, GAME_STATE::PLAY_GAME_SECOND }, GAME_STATE::PLAY_GAME_SECOND },
        PlayCase { "Tutorial", GAME_STATE::TUTORIAL, {}, GAME_STATE::TUTORIAL },
        // A set-up state stored by a process that ended mid-chain is carried
        // out rather than left unannounced on an empty board.
        PlayCase { "NewGame", GAME_STATE::NEW_GAME, { GAME_STATE::PLAY_GAME_FIRST }, GAME_STATE::PLAY_GAME_FIRST },
        PlayCase { "LoadGameFirst", GAME_STATE::LOAD_GAME_FIRST, { GAME_STATE::PLAY_GAME_FIRST }, GAME_STATE::PLAY_GAME_FIRST },
        PlayCase { "LoadGameSecond", GAME_STATE::LOAD_GAME_SECOND, { GAME_STATE::PLAY_GAME_SECOND }, GAME_STATE::PLAY_GAME_SECOND }),
    [](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

// A first launch stores the guided game as due until it ends; the back key
// still answers on the title and in the popups opened from it.
TEST_F(StartupTitle, OnAFirstLaunchTheBackKeyAnswersOnTheTitleAndInPopups)
{
    LaunchToTitle();
    ASSERT_EQ(Record().m_game_state, GAME_STATE::TUTORIAL);
    driver.AdvanceSeconds(1.5f);
    ASSERT_TRUE(driver.TapNode("Canvas/Popups/PopupDaily/Root/Confirm"));
    driver.AdvanceSeconds(0.4f);

    Ui()->OpenPopup(POPUP_TYPE::POPUP_OPTION);
    driver.AdvanceSeconds(0.4f);
    ASSERT_TRUE(IsOpen(POPUP_TYPE::POPUP_OPTION));
    driver.PressBack();
    driver.AdvanceSeconds(0.4f);
    EXPECT_FALSE(IsOpen(POPUP_TYPE::POPUP_OPTION));
    EXPECT_TRUE(TitleShown());

    // On the title itself it asks whether to quit.
    driver.PressBack();
    driver.AdvanceSeconds(0.4f);
    EXPECT_TRUE(IsOpen(POPUP_TYPE::POPUP_QUIT));
    driver.PressBack();
    driver.AdvanceSeconds(0.4f);
    EXPECT_FALSE(IsOpen(POPUP_TYPE::POPUP_QUIT));
}
