/*
 * Taps its way through the options, shop and quit popups of a running scene and checks that each
 * change reaches the record in memory, the stored preferences and the texts and marks on screen.
 * Most tests start from a game in play with the options opened from the top bar. Others prepare a
 * stuck game first, start the scene on it and let it run out of moves, so that popups can be
 * stacked over the continue offer or the result. Fakes for ads, sign-in and the device answer when
 * a test tells them to, and sounds and links are counted rather than played or opened. A
 * parameterised suite sends the back key to each popup in turn, and the tile set test reads the
 * sprites of the waiting blocks directly.
 */
#include "PopupsScenario.h"

#include "board/GameBlock.h"
#include "board/GameBlockManager.h"
#include "board/GameTile.h"
#include "feedback/SoundManager.h"
#include "game/GameManager.h"
#include "platform/base/Device.h"
#include "platform/base/Sprite.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Image.h"
#include "screens/GameLinks.h"
#include "screens/UIManager.h"
#include "tables/TextKeys.h"

#include <set>
#include <string>
#include <vector>

namespace {

// The UTF-8 bytes of U+00A0, the no-break space that groups digits in Russian and French here; an
// ordinary space looks the same but would fail the comparison. It is joined to the digits with +
// because a hex escape takes in every hex digit after it, so "\xA0234" in one literal would not
// end at A0.
const std::string kNbsp = "\xC2\xA0";

class PopupsOptions : public PopupsScenario {
protected:
    // A game in play with the options opened from the top bar.
    void OpenOptionsInPlay()
    {
        StartScene();
        // The game needs this second to reach PLAY_GAME_FIRST. The state is asserted before the
        // tap so that a slow start is reported as such and not as a missing popup.
        driver.AdvanceSeconds(1.0f);
        ASSERT_EQ(Record().m_game_state, GAME_STATE::PLAY_GAME_FIRST);
        ASSERT_TRUE(driver.TapNode("Canvas/TopPanel/Option"));
        driver.Step(2);
        ASSERT_TRUE(IsShown("PopupOption"));
    }
    // Find's result is used unchecked, so row must name a line of the options that has a Check
    // node.
    bool CheckShown(const std::string& row) const { return Find("PopupOption/Root/" + row + "/Check")->ActiveSelf(); }
};

TEST_F(PopupsOptions, SwitchingEffectsOffIsHeardAndSwitchingThemOnIsNot)
{
    OpenOptionsInPlay();
    // Taken after the options are open, so sounds made on the way here do not enter the
    // comparisons below.
    const std::size_t ok = SoundCount("Sounds/UI/button_ok");
    EXPECT_TRUE(CheckShown("RowEffects"));

    Press("PopupOption/Root/RowEffects");
    EXPECT_FALSE(Record().isEFMOn);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_EFM_ONOFF, -1), 0);
    EXPECT_FALSE(CheckShown("RowEffects"));
    // The press that switches effects off is still heard, so its sound is asked for before the
    // switch takes effect. The same order makes the next press silent.
    EXPECT_EQ(SoundCount("Sounds/UI/button_ok"), ok + 1);

    // Effects are off while this press asks for its sound: it stays silent.
    Press("PopupOption/Root/RowEffects");
    EXPECT_TRUE(Record().isEFMOn);
    EXPECT_TRUE(CheckShown("RowEffects"));
    EXPECT_EQ(SoundCount("Sounds/UI/button_ok"), ok + 1);
}

TEST_F(PopupsOptions, MusicOffAndOnDuringTheResultTuneOnlyMutesIt)
{
    // A game in its second play goes to the result when it runs out of moves; PLAY_GAME_FIRST
    // would bring the continue offer instead.
    PrepareStuckGame(GAME_STATE::PLAY_GAME_SECOND, 10);
    StartScene();
    RunOutOfMoves();
    ASSERT_TRUE(IsShown("PopupResult"));
    // The options are not reachable from the result in play; they are opened
    // over it here to change the music while the tune runs.
    UIManager::Instance()->OpenPopup(POPUP_TYPE::POPUP_OPTION);
    AudioSource* music = SoundManager::Instance()->source_bgm;
    // Counted once the tune has started, so an equal count at the end proves that neither press
    // started it again.
    const std::size_t tunes = SoundCount("Sounds/Music/result");

    Press("PopupOption/Root/RowMusic");
    EXPECT_FALSE(Record().isBGMOn);
    EXPECT_FALSE(CheckShown("RowMusic"));
    // Playing and muted together is the point: stopping the source would also be silent, but the
    // tune could then not carry on from where it was.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->IsMuted());

    Press("PopupOption/Root/RowMusic");
    EXPECT_TRUE(Record().isBGMOn);
    EXPECT_FALSE(music->IsMuted());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(SoundCount("Sounds/Music/result"), tunes) << "the tune is not started again";
}

TEST_F(PopupsOptions, NinePressesOfTheLanguageButtonGoRoundAndEveryOpenPopupFollows)
{
    // The continue offer with the shop above it, and the options on top.
    Record().SetGold(1234);
    // The amount needs at least four digits. Below 1000 there is no grouping mark, and the gold
    // checks could not tell one language's format from another's.
    Record().UISetGold(1234);
    PrepareStuckGame(GAME_STATE::PLAY_GAME_FIRST, 10);
    StartScene();
    RunOutOfMoves();
    UIManager::Instance()->OpenPopup(POPUP_TYPE::POPUP_SHOP);
    UIManager::Instance()->OpenPopup(POPUP_TYPE::POPUP_OPTION);

    // What the popups must show after one press of the language line.
    struct Step {
        SystemLanguage language;
        const char* name;  // the language in its own words
        std::string gold;  // 1234 as that language writes it
    };
    // Listed in the order the presses reach them. The options open in English, so the first press
    // gives Korean and the ninth comes back to English, which is why it stands last.
    const std::vector<Step> cycle = {
        { SystemLanguage::Korean, "한국어", "1,234" },
        { SystemLanguage::Spanish, "Español", "1.234" },
        { SystemLanguage::Russian, "Русский", "1" + kNbsp + "234" },
        { SystemLanguage::ChineseSimplified, "简体中文", "1,234" },
        { SystemLanguage::German, "Deutsch", "1.234" },
        { SystemLanguage::Japanese, "日本語", "1,234" },
        { SystemLanguage::French, "Français", "1" + kNbsp + "234" },
        { SystemLanguage::Indonesian, "Bahasa Indonesia", "1.234" },
        { SystemLanguage::English, "English", "1,234" },
    };
    LanguageData& texts = TableManager::Instance().language;
    EXPECT_EQ(TextOf("PopupOption/Root/RowLanguage/Current"), "English");
    // Moves along with the loop, so each text is compared with the one from the press before.
    // Comparing with the first text instead would fail at the ninth press, which rightly returns
    // to it.
    std::string lastQuestion = TextOf("PopupRelay/Root/NoMoreMove");
    for (const Step& step : cycle) {
        Press("PopupOption/Root/RowLanguage");
        SCOPED_TRACE(step.name);
        EXPECT_EQ(Record().m_language, step.language);
        EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_GET_LANGUAGE, -1), static_cast<int>(step.language));
        EXPECT_EQ(TextOf("PopupOption/Root/RowLanguage/Current"), step.name);
        EXPECT_EQ(TextOf("PopupOption/Root/RowEffects/Label"), texts.GetLanguageText(TextKeys::OPTION_EFFECT));
        EXPECT_EQ(TextOf("PopupOption/Root/Ribbon/Title"), texts.GetLanguageText(TextKeys::OPTION_TITLE));
        // The popups beneath change too, gold grouping included.
        const std::string question = TextOf("PopupRelay/Root/NoMoreMove");
        EXPECT_NE(question, lastQuestion);
        lastQuestion = question;
        EXPECT_EQ(TextOf("PopupRelay/Root/Gold/Value"), step.gold);
        EXPECT_EQ(TextOf("PopupShop/Root/Gold/Value"), step.gold);
        // The square brackets are added by the shop and are not in the table's text.
        EXPECT_EQ(TextOf("PopupShop/Root/Bonus"), "[" + texts.GetLanguageText(TextKeys::SHOP_BENEFIT) + "]");
        EXPECT_EQ(TextOf("PopupRelay/Root/BtnRelayAd/Caption"), texts.GetLanguageText(TextKeys::RELAY_AD));
    }
    // The checks in the loop take most expected texts from the same table the popups read. This
    // literal ties the last round to real English words.
    EXPECT_EQ(TextOf("PopupRelay/Root/NoMoreMove"), "No more moves!");
}

TEST_F(PopupsOptions, SigningInAndOutMovesTheMarkTheLabelAndTheStartUpSwitch)
{
    OpenOptionsInPlay();
    EXPECT_FALSE(CheckShown("RowLogin"));
    EXPECT_EQ(TextOf("PopupOption/Root/RowLogin/Label"), "Sign in");

    // A refused sign-in must leave the mark, the label and the start-up switch as they were.
    gameServices->signInSucceeds = false;
    Press("PopupOption/Root/RowLogin");
    driver.Step(2);
    EXPECT_FALSE(CheckShown("RowLogin"));
    EXPECT_EQ(TextOf("PopupOption/Root/RowLogin/Label"), "Sign in");
    // With a fallback of 0, a key never written passes as well as a stored 0. After signing out
    // below the fallback is -1, so there the 0 must really have been written.
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_GOOGLE_LOGIN_ENABLE, 0), 0);

    gameServices->signInSucceeds = true;
    Press("PopupOption/Root/RowLogin");
    driver.Step(2);
    EXPECT_TRUE(CheckShown("RowLogin"));
    EXPECT_EQ(TextOf("PopupOption/Root/RowLogin/Label"), "Sign out");
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_GOOGLE_LOGIN_ENABLE, 0), 1);

    // Signing out shows at once, without waiting for the service.
    driver.AdvanceSeconds(0.4f);
    // A bare tap with no Step after it, so the checks see what the tap itself changed. A frame in
    // between would hide a sign-out that waits for an answer.
    ASSERT_TRUE(driver.TapNode("Canvas/Popups/PopupOption/Root/RowLogin"));
    EXPECT_FALSE(gameServices->signedIn);
    EXPECT_FALSE(CheckShown("RowLogin"));
    EXPECT_EQ(TextOf("PopupOption/Root/RowLogin/Label"), "Sign in");
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_GOOGLE_LOGIN_ENABLE, -1), 0);
}

TEST_F(PopupsOptions, TheBackButtonClosesWithTheCancelSound)
{
    OpenOptionsInPlay();
    Press("PopupOption/Root/BtnBack");
    EXPECT_FALSE(IsShown("PopupOption"));
    // An absolute count works here because nothing earlier in this test plays the cancel sound.
    EXPECT_EQ(SoundCount("Sounds/UI/button_cancel"), 1u);
    // The options were the last popup open, so the panel behind the popups goes too. With another
    // popup beneath, it stays, as the back key test checks.
    EXPECT_FALSE(Find("BackPanel")->ActiveSelf());
}

TEST_F(PopupsOptions, QuitAskedOnTheBackKeyCanBeCancelledOrConfirmed)
{
    StartScene();
    driver.AdvanceSeconds(1.0f);
    // No popup is open at this point, so the back key asks whether to quit instead of closing
    // something.
    driver.PressBack();
    driver.Step();
    ASSERT_TRUE(IsShown("PopupQuit"));
    EXPECT_EQ(TextOf("PopupQuit/Root/Question"), "Do you want to quit the game?");

    Press("PopupQuit/Root/BtnMoreGames");
    // Following the link does not answer the question, so the popup stays for the cancel press
    // below.
    EXPECT_TRUE(IsShown("PopupQuit"));
    ASSERT_EQ(driver.Links().size(), 1u);
    EXPECT_EQ(driver.Links().front(), GameLinks::Instance().moreGamesPage);

    Press("PopupQuit/Root/BtnCancel");
    EXPECT_FALSE(IsShown("PopupQuit"));
    // Cancelling must close the popup without leaving a request behind; otherwise the confirmation
    // checked at the end would prove nothing.
    EXPECT_FALSE(Device::Current().quitRequested);
    EXPECT_EQ(SoundCount("Sounds/UI/button_cancel"), 1u);

    driver.PressBack();
    driver.Step();
    Press("PopupQuit/Root/BtnQuit");
    EXPECT_FALSE(IsShown("PopupQuit"));
    // Quitting shows up as a flag on the test device, so the process lives on and the test can
    // read it.
    EXPECT_TRUE(Device::Current().quitRequested);
}

TEST_F(PopupsOptions, ShopFromTheTopBarPaysForEachAdWatched)
{
    Record().SetGold(1000);
    Record().UISetGold(1000);
    StartScene();
    driver.AdvanceSeconds(1.0f);
    ASSERT_TRUE(driver.TapNode("Canvas/TopPanel/Shop"));
    driver.Step(2);
    ASSERT_TRUE(IsShown("PopupShop"));
    EXPECT_EQ(TextOf("PopupShop/Root/Bonus"), "[Watch an ad to get 200 gold!]");
    // Two rounds show that the offer can be taken again while the shop stays open: 1000 + 200 +
    // 200 = 1400.
    for (int ad = 0; ad < 2; ++ad) {
        Press("PopupShop/Root/BtnShowAds");
        driver.Step(2);
        // The fake ad ends when the test says so. The frames before this let the press bring the
        // ad up, and those after it let the reward reach the record, the store and the shop's
        // gold.
        ads->FinishReward(true);
        driver.Step(3);
    }
    EXPECT_EQ(Record().m_gold, 1400);
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_GOLD, -1), 1400);
    EXPECT_EQ(TextOf("PopupShop/Root/Gold/Value"), "1,400");
}

// The back key on each popup: the continue offer and the result ask
// whether to quit above themselves; the others close without a sound.
struct BackKeyCase {
    // The popup's node name. It also becomes the test's name suffix, so it must be unique among
    // the cases and hold only letters, digits and underscores.
    const char* popup;
    // True when the quit question opens above the popup and leaves it open; false when the back
    // key closes the popup itself.
    bool asksToQuit;
};

class PopupsBackKey : public PopupsScenario, public testing::WithParamInterface<BackKeyCase> {};

TEST_P(PopupsBackKey, DoesWhatThePopupOnTopAsks)
{
    const std::string popup = GetParam().popup;
    // The result needs a game in its second play. All other cases run out of moves in the first
    // play, so their popup is the continue offer or lies above it.
    PrepareStuckGame(popup == "PopupResult" ? GAME_STATE::PLAY_GAME_SECOND : GAME_STATE::PLAY_GAME_FIRST, 10);
    StartScene();
    RunOutOfMoves();
    // PopupRelay and PopupResult match none of these three tests, because running out of moves has
    // already opened them.
    if (popup == "PopupOption")
        UIManager::Instance()->OpenPopup(POPUP_TYPE::POPUP_OPTION);
    if (popup == "PopupShop")
        UIManager::Instance()->OpenPopup(POPUP_TYPE::POPUP_SHOP);
    if (popup == "PopupQuit")
        UIManager::Instance()->OpenPopup(POPUP_TYPE::POPUP_QUIT);
    driver.AdvanceSeconds(0.5f);
    ASSERT_TRUE(IsShown(popup));
    // Taken after the half second above, so sounds from the opening do not count. The total is
    // used, not one clip, so a new sound of any name would fail the check.
    const std::size_t sounds = driver.Sounds().size();

    driver.PressBack();
    driver.Step();
    EXPECT_EQ(driver.Sounds().size(), sounds);
    if (GetParam().asksToQuit) {
        EXPECT_TRUE(IsShown("PopupQuit"));
        EXPECT_TRUE(IsShown(popup));
        // Closing the question returns to the popup beneath.
        driver.PressBack();
        driver.Step();
        EXPECT_FALSE(IsShown("PopupQuit"));
        EXPECT_TRUE(IsShown(popup));
        // A popup is still open beneath the question, so the panel behind must not go away with
        // it.
        EXPECT_TRUE(Find("BackPanel")->ActiveSelf());
    } else {
        EXPECT_FALSE(IsShown(popup));
        // For the case that starts with PopupQuit this repeats the line above; for the options and
        // the shop it checks that closing them does not also raise the question.
        EXPECT_FALSE(IsShown("PopupQuit"));
    }
}

// The last argument names each case after its popup, so a failure reads as PopupRelay or PopupShop
// and not as an index.
INSTANTIATE_TEST_SUITE_P(EveryPopup, PopupsBackKey,
    testing::Values(BackKeyCase { "PopupRelay", true }, BackKeyCase { "PopupResult", true },
        BackKeyCase { "PopupOption", false }, BackKeyCase { "PopupShop", false }, BackKeyCase { "PopupQuit", false }),
    [](const testing::TestParamInfo<BackKeyCase>& info) { return std::string(info.param.popup); });

} // namespace

namespace {

// Which tile sets the tiles of the waiting blocks and their shadows are
// drawn from: "A", "B" or "A+B" when they disagree.
std::string TileSetsShown()
{
    // A set drops repeats and sorts, so tiles seen in the order B, A, B still give "A+B".
    std::set<std::string> sets;
    GameBlockManager* blocks = GameManager::Instance()->blockManager;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        GameBlock* block = blocks->GetBlock(slot);
        // A slot whose block has been placed is empty and adds nothing. With every slot empty the
        // answer is an empty string, which matches neither "A" nor "B".
        if (!block)
            continue;
        // A copy, because the shadow tiles are appended to it; the block's own list must not grow.
        std::vector<GameTile*> tiles = block->m_list_tiles;
        tiles.insert(tiles.end(), block->m_list_shadow.begin(), block->m_list_shadow.end());
        for (GameTile* tile : tiles) {
            const Sprite* sprite = tile->img_tile ? tile->img_tile->sprite : nullptr;
            // One tile without a picture ends the search with a text that no test expects, so it
            // cannot hide behind tiles that are drawn properly.
            if (!sprite)
                return "no sprite";
            const std::string prefix = "Sprites/Tiles/";
            // rfind with position 0 can match only at the start, so this asks whether the path
            // begins with the prefix. The one character after it is the set: "Sprites/Tiles/B/..."
            // gives "B". Sprites from other folders are ignored.
            if (sprite->path.rfind(prefix, 0) == 0)
                sets.insert(sprite->path.substr(prefix.size(), 1));
        }
    }
    std::string out;
    for (const std::string& set : sets)
        out += (out.empty() ? "" : "+") + set;
    return out;
}

} // namespace

TEST_F(PopupsOptions, TheTileSetLineSwitchesEveryTileAtOnceAndTheChoiceIsKept)
{
    OpenOptionsInPlay();
    const LanguageData& texts = TableManager::Instance().language;
    // The switch to "B" below means something only if all tiles begin in set A.
    ASSERT_EQ(TileSetsShown(), "A");
    EXPECT_EQ(TextOf("PopupOption/Root/RowTiles/Current"), texts.GetLanguageText(TextKeys::OPTION_TILES_CLASSIC));

    Press("PopupOption/Root/RowTiles");
    EXPECT_EQ(TileSetsShown(), "B") << "the waiting blocks and their shadows redraw at once";
    EXPECT_EQ(TextOf("PopupOption/Root/RowTiles/Current"), texts.GetLanguageText(TextKeys::OPTION_TILES_CONTRAST));
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_TILE_SET, -1), DataManager::TILE_SET_HIGH_CONTRAST);
    // The line's own icon has to follow the choice too, apart from the tiles on the waiting
    // blocks.
    const Sprite* icon = Find("PopupOption/Root/RowTiles/Icon")->GetComponent<Image>()->sprite;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->path.rfind("Sprites/Tiles/B/", 0), 0u) << icon->path;

    // The choice is read back at the next start.
    UIManager::Instance()->ClosePopup(POPUP_TYPE::POPUP_OPTION);
    driver.AdvanceSeconds(0.5f);
    DataManager::Instance().Init(); // as at the next start
    EXPECT_EQ(Record().m_tile_set, DataManager::TILE_SET_HIGH_CONTRAST);
    EXPECT_EQ(TileSetsShown(), "B");

    // The options are closed by now, so this shows that the tiles follow the record's setter and
    // do not depend on the popup's button.
    Record().SetTileSet(DataManager::TILE_SET_CLASSIC);
    EXPECT_EQ(TileSetsShown(), "A");
}

// Where the device can vibrate, the options have a Vibration line whose
// press switches it off and on (on again, the phone buzzes to say so) and
// keeps the choice; where it cannot, there is no such line.
TEST_F(PopupsOptions, TheVibrationLineIsOfferedOnlyWhereTheDeviceCanVibrateAndKeepsTheChoice)
{
    Device& device = Device::Current();
    // Set before the scene starts and the options open, since whether the line exists depends on
    // it.
    device.canVibrate = true;
    OpenOptionsInPlay();
    const LanguageData& texts = TableManager::Instance().language;
    const std::string value = "PopupOption/Root/RowVibration/Current";
    ASSERT_NE(Find("PopupOption/Root/RowVibration"), nullptr);
    EXPECT_EQ(TextOf(value), texts.GetLanguageText(TextKeys::OPTION_VIBRATION_ON));

    Press("PopupOption/Root/RowVibration");
    EXPECT_EQ(TextOf(value), texts.GetLanguageText(TextKeys::OPTION_VIBRATION_OFF));
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_VIBRATION_ONOFF, -1), 0);
    // Switching off must not buzz. Together with the count of 1 at the end, this pins the single
    // buzz to the second press.
    EXPECT_TRUE(device.vibrations.empty());

    Press("PopupOption/Root/RowVibration");
    EXPECT_EQ(TextOf(value), texts.GetLanguageText(TextKeys::OPTION_VIBRATION_ON));
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_VIBRATION_ONOFF, -1), 1);
    EXPECT_EQ(device.vibrations.size(), 1u);
}

TEST_F(PopupsOptions, ADeviceThatCannotVibrateShowsNoVibrationLine)
{
    // canVibrate is left as the fixture sets it up, which is a device without vibration.
    OpenOptionsInPlay();
    EXPECT_EQ(Find("PopupOption/Root/RowVibration"), nullptr);
    // A line that must exist, looked up the same way. It shows that the popup is there and the
    // path is right, so the null above really means a missing line.
    EXPECT_NE(Find("PopupOption/Root/RowLogin"), nullptr);
}
