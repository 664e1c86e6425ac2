// The popup manager: the list of open popups, the back panel, the back key
// and the fade, on a popup layer with popups of its own.

#include "platform/base/Log.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"
#include "platform/widgets/Button.h"
#include "record/DataManager.h"
#include "screens/FadeInOut.h"
#include "screens/PopupBase.h"
#include "screens/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A popup that counts its shows and hides and does what its back key asks.
class CountingPopup : public PopupBase {
public:
    // Nothing is the default, so a popup that SetUp gives no other value stays open when the back
    // key reaches it.
    enum class Back { Nothing, CloseItself, OpenQuit };
    Back back = Back::Nothing;
    int shows = 0;
    int hides = 0;

    // Acts through the base class's own Close and OpenQuitPopup, so a back key press changes the
    // manager's list from inside the popup, not from the test.
    void AndroidBackKey() override
    {
        if (back == Back::CloseItself)
            Close();
        else if (back == Back::OpenQuit)
            OpenQuitPopup();
    }

protected:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};

// Builds a small popup layer around a UIManager. Types that SetUp does not register, such as
// POPUP_SHOP, are what the test of a missing popup relies on.
class PopupManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer = Node::Create("Popups");
        ui = layer->AddComponent<UIManager>();
        for (POPUP_TYPE type : { POPUP_TYPE::POPUP_TITLE, POPUP_TYPE::POPUP_QUIT, POPUP_TYPE::POPUP_OPTION,
                 POPUP_TYPE::POPUP_RESULT, POPUP_TYPE::POPUP_ENDGAME }) {
            Node* node = Node::Create(std::string(PopupTypeName(type)), layer);
            Node::Create("Root", node);
            // Hidden before the component is added, so each popup starts out closed.
            node->SetActive(false);
            auto* popup = node->AddComponent<CountingPopup>();
            ui->SetPopup(type, popup);
        }
        Popup(POPUP_TYPE::POPUP_QUIT).back = CountingPopup::Back::CloseItself;
        Popup(POPUP_TYPE::POPUP_OPTION).back = CountingPopup::Back::CloseItself;
        Popup(POPUP_TYPE::POPUP_TITLE).back = CountingPopup::Back::OpenQuit;
        // Created after the five popups, the panel starts above them in sibling order (index 5
        // against 0 to 4). BackPanelUnderTop can therefore hold only once the manager has
        // reordered the layer.
        ui->m_trans_back = Node::Create("Back", layer);
        ui->m_trans_back->SetActive(false);
        Node* fade = Node::Create("Fade", layer);
        ui->fadeInOut = fade->AddComponent<FadeInOut>();
        ui->fadeInOut->img_fade = fade->AddComponent<Image>();
        fade->SetActive(false);
        // DataManager is shared by the tests, and some of them leave it in TUTORIAL or RESULT, so
        // each test starts from a play state. The field is written directly because SetGameState
        // can itself open a popup.
        DataManager::Instance().m_game_state = GAME_STATE::PLAY_GAME_FIRST;
        ui->Init();
    }

    // The cast is unchecked: use this only for the types registered in SetUp. The popup a test
    // registers under POPUP_DAILYBONUS is of another class.
    CountingPopup& Popup(POPUP_TYPE type) { return *static_cast<CountingPopup*>(ui->GetPopup(type)); }
    Node* NodeOf(POPUP_TYPE type) { return ui->GetPopup(type)->GetNode(); }
    // Lists the open popups from bottom to top; the last entry is the one in front.
    std::vector<POPUP_TYPE> Open() const
    {
        std::vector<POPUP_TYPE> open;
        for (const PopupBase* popup : ui->list_popup)
            open.push_back(popup->m_popup_type);
        return open;
    }
    // The back panel lies directly under the top popup.
    bool BackPanelUnderTop()
    {
        PopupBase* top = ui->TopPopup();
        return top && ui->m_trans_back->ActiveSelf() && ui->m_trans_back->GetSiblingIndex() + 1 == top->GetNode()->GetSiblingIndex();
    }

    TestDriver driver;
    Node* layer = nullptr;
    UIManager* ui = nullptr;
};

using enum POPUP_TYPE;

} // namespace

TEST_F(PopupManager, OpeningAPopupWhileTheQuitQuestionIsOpenReplacesIt)
{
    ui->OpenPopup(POPUP_QUIT);
    ui->OpenPopup(POPUP_OPTION);
    EXPECT_EQ(Open(), std::vector<POPUP_TYPE> { POPUP_OPTION });
    EXPECT_FALSE(NodeOf(POPUP_QUIT)->ActiveSelf());
    // Asking for the quit popup again while it is open shows it afresh.
    ui->OpenPopup(POPUP_QUIT);
    ui->OpenPopup(POPUP_QUIT);
    // One show comes from the first open at the start of the test and one from each of the two
    // calls just above. Other popups are not shown again while open, as the next test checks.
    EXPECT_EQ(Popup(POPUP_QUIT).shows, 3);
    EXPECT_EQ(Open(), (std::vector<POPUP_TYPE> { POPUP_OPTION, POPUP_QUIT }));
}

TEST_F(PopupManager, ReopeningAnOpenPopupMovesItOnTopWithoutShowingItAgain)
{
    ui->OpenPopup(POPUP_TITLE);
    ui->OpenPopup(POPUP_OPTION);
    ASSERT_TRUE(BackPanelUnderTop());
    ui->OpenPopup(POPUP_TITLE);
    EXPECT_EQ(Popup(POPUP_TITLE).shows, 1);
    EXPECT_EQ(Open(), (std::vector<POPUP_TYPE> { POPUP_OPTION, POPUP_TITLE }));
    // The list and the sibling order are separate records of what is on top, so both are checked.
    EXPECT_GT(NodeOf(POPUP_TITLE)->GetSiblingIndex(), NodeOf(POPUP_OPTION)->GetSiblingIndex());
    EXPECT_TRUE(BackPanelUnderTop());
}

TEST_F(PopupManager, TheBackPanelFollowsTheListWhenPopupsCloseThemselvesButNotWhenClosedByType)
{
    ui->OpenPopup(POPUP_TITLE);
    ui->OpenPopup(POPUP_OPTION);
    Popup(POPUP_OPTION).Close();
    EXPECT_TRUE(BackPanelUnderTop());
    EXPECT_EQ(NodeOf(POPUP_OPTION)->GetSiblingIndex(), 0u) << "a closed popup goes to the back";
    Popup(POPUP_TITLE).Close();
    EXPECT_FALSE(ui->m_trans_back->ActiveSelf());

    // The panel is hidden at this point, so finding it active at the end shows that ClosePopup did
    // not touch it after OpenPopup turned it on.
    ui->OpenPopup(POPUP_QUIT);
    ui->ClosePopup(POPUP_QUIT);
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(ui->m_trans_back->ActiveSelf()) << "closing by type leaves the back panel as it was";
}

TEST_F(PopupManager, TheBackKeyAsksToQuitClosesTheQuestionAndLeavesSomePopupsAlone)
{
    // With no popup open during play, the manager itself opens the quit popup; the second press
    // goes to that popup, which closes itself.
    ui->IsAndroidBackKey();
    EXPECT_EQ(Open(), std::vector<POPUP_TYPE> { POPUP_QUIT });
    ui->IsAndroidBackKey();
    EXPECT_TRUE(Open().empty());

    // From a popup that asks to quit, and back to it.
    ui->OpenPopup(POPUP_TITLE);
    ui->IsAndroidBackKey();
    EXPECT_EQ(Open(), (std::vector<POPUP_TYPE> { POPUP_TITLE, POPUP_QUIT }));
    ui->IsAndroidBackKey();
    EXPECT_EQ(Open(), std::vector<POPUP_TYPE> { POPUP_TITLE });
    EXPECT_TRUE(BackPanelUnderTop());

    ui->OpenPopup(POPUP_ENDGAME);
    // The end-of-game popup has Back::Nothing. The title below it would have opened the quit
    // popup, so the unchanged list also shows that only the top popup gets the key.
    ui->IsAndroidBackKey();
    EXPECT_EQ(Open(), (std::vector<POPUP_TYPE> { POPUP_TITLE, POPUP_ENDGAME }));
}

TEST_F(PopupManager, TheBackKeyDoesNothingInTheGuidedFirstGameButStillClosesAPopupOverIt)
{
    // This state only suppresses the quit question that an empty list would otherwise bring up; an
    // open popup still receives the key.
    DataManager::Instance().m_game_state = GAME_STATE::TUTORIAL;
    ui->IsAndroidBackKey();
    EXPECT_TRUE(Open().empty());
    ui->OpenPopup(POPUP_OPTION);
    ui->IsAndroidBackKey();
    EXPECT_TRUE(Open().empty());
}

TEST_F(PopupManager, AMissingPopupIsLoggedAndSkipped)
{
    ui->OpenPopup(POPUP_SHOP);
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(Log::Contains("no popup POPUP_SHOP"));
    EXPECT_FALSE(ui->m_trans_back->ActiveSelf());
    ui->OpenPopup(NONE);
    EXPECT_TRUE(Open().empty());
}

TEST_F(PopupManager, TheStateOpensTheResult)
{
    // OpenPopup is never called here: the state change alone must bring up the result.
    DataManager::Instance().SetGameState(GAME_STATE::RESULT);
    EXPECT_EQ(Open(), std::vector<POPUP_TYPE> { POPUP_RESULT });
}

TEST_F(PopupManager, TheFadeDarkensSwapsClearsAndStarts)
{
    std::vector<std::string> calls;
    // Starts outside the alpha range, so the later comparison with 1 cannot pass unless the
    // callback ran.
    float alphaAtSwap = -1.0f;
    ui->ShowFadeInOut(
        0.5f,
        [&] {
            calls.push_back("in");
            alphaAtSwap = ui->fadeInOut->img_fade->color.a;
        },
        [&] { calls.push_back("out"); });
    Node* fade = ui->fadeInOut->GetNode();
    EXPECT_TRUE(fade->ActiveSelf());
    EXPECT_EQ(fade->GetSiblingIndex(), layer->ChildCount() - 1) << "the fade is drawn over everything";
    // The 0.5 seconds cover each half of the fade. At 0.4 it is still darkening, at 0.55 the
    // screen has been black and "in" has run, and at 1.1 the clearing half is over too.
    driver.AdvanceSeconds(0.4f);
    EXPECT_TRUE(calls.empty());
    EXPECT_GT(ui->fadeInOut->img_fade->color.a, 0.7f);
    driver.AdvanceSeconds(0.15f);
    EXPECT_EQ(calls, std::vector<std::string> { "in" });
    EXPECT_EQ(alphaAtSwap, 1.0f);
    driver.AdvanceSeconds(0.55f);
    EXPECT_EQ(calls, (std::vector<std::string> { "in", "out" }));
    EXPECT_FALSE(fade->ActiveSelf());
    EXPECT_EQ(ui->fadeInOut->img_fade->color, Color::Clear());
}

namespace {

// A popup using the common pattern: a button bound while shown, texts that
// follow the language, a body that grows from 0.6 when opened.
class PatternPopup : public PopupBase {
public:
    // Must be set before the first open, because OnShow binds it.
    Button* button = nullptr;
    int clicks = 0;
    int languageUpdates = 0;

    PatternPopup()
    {
        m_follows_language = true;
        m_root_rest_scale = kGrowingRootScale;
    }

protected:
    // Nothing here undoes the binding; the test checks that it is gone once the popup is closed.
    void OnShow() override { Bind(button, [this] { ++clicks; }); }
    void SetLanguage() override { ++languageUpdates; }
};

} // namespace

TEST_F(PopupManager, APopupsBindingsAndLanguageLastExactlyAsLongAsItIsShown)
{
    Node* node = Node::Create("Pattern", layer);
    Node* root = Node::Create("Root", node);
    node->SetActive(false);
    auto* popup = node->AddComponent<PatternPopup>();
    popup->button = Node::Create("Button", root)->AddComponent<Button>();
    ui->SetPopup(POPUP_DAILYBONUS, popup);

    ui->OpenPopup(POPUP_DAILYBONUS);
    driver.Step();
    EXPECT_EQ(popup->m_trans_root, root);
    EXPECT_EQ(root->localScale, Vector3(0.6f, 0.6f, 1.0f)) << "first started small";
    EXPECT_EQ(popup->languageUpdates, 1);
    popup->button->Click();
    DataManager::Instance().SetLanguage(SystemLanguage::German);
    EXPECT_EQ(popup->clicks, 1);
    EXPECT_EQ(popup->languageUpdates, 2);

    // Without this the root would still be at 0.6, and the check after Close would prove nothing.
    root->localScale = Vector3::One(); // as its opening animation leaves it
    popup->Close();
    EXPECT_EQ(root->localScale, Vector3(0.6f, 0.6f, 1.0f)) << "hidden small again";
    popup->button->Click();
    DataManager::Instance().SetLanguage(SystemLanguage::French);
    EXPECT_EQ(popup->clicks, 1);
    EXPECT_EQ(popup->languageUpdates, 2);

    // Shown again, it is bound once, not twice.
    ui->OpenPopup(POPUP_DAILYBONUS);
    popup->button->Click();
    // The click while hidden did not count, and a leftover binding from the first show would make
    // this 3.
    EXPECT_EQ(popup->clicks, 2);
    // One update for each of the two shows and one for German; French arrived while the popup was
    // hidden.
    EXPECT_EQ(popup->languageUpdates, 3);
}
