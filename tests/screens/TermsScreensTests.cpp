#include "layouts/StartupScenes.h"
#include "platform/base/Device.h"
#include "platform/base/Prefs.h"
#include "platform/base/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/headless/TestDriver.h"
#include "platform/widgets/Toggle.h"
#include "screens/GameLinks.h"
#include "screens/ScrollView.h"
#include "screens/TermsKR.h"
#include "screens/TermsManager.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

namespace {

// The terms scenes on the headless engine, with a stand-in main scene that
// only marks that it was reached.
class TermsScreen : public testing::Test {
protected:
    void SetUp() override
    {
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        DataNode::Init(TableManager::Instance());
        ASSERT_TRUE(TableLoader::LoadLocalData());
        TableManager::Instance().language.SetLanguageData(SystemLanguage::English);
        RegisterStartupScenes(driver.GetEngine());
        driver.GetEngine().RegisterScene("Main", [](Node* root) { Node::Create("MainMarker", root); });
    }

    void Open(const char* scene)
    {
        driver.GetEngine().LoadScene(scene);
        driver.Step();
        ASSERT_EQ(driver.GetEngine().ActiveSceneName(), scene);
    }

    bool InMain() { return driver.GetEngine().ActiveSceneName() == "Main"; }
    bool IsOn(const char* path) { return driver.Find(path)->GetComponent<Toggle>()->IsOn(); }

    TestDriver driver;
};

constexpr const char* kUsed = "Canvas/ToggleUsed";
constexpr const char* kPersonal = "Canvas/TogglePersonal";

} // namespace

TEST_F(TermsScreen, KoreanTogglesAcceptNothingUntilBothAreOn)
{
    Open("TermsKR");

    ASSERT_TRUE(driver.TapNode(kUsed));
    ASSERT_TRUE(driver.TapNode(kUsed)); // on and off again
    ASSERT_TRUE(driver.TapNode(kPersonal));
    driver.Step(3);
    EXPECT_FALSE(IsOn(kUsed));
    EXPECT_TRUE(IsOn(kPersonal));
    EXPECT_FALSE(InMain());
    EXPECT_FALSE(Prefs::Store().HasKey(TermsManager::m_keyTermsKR));

    // The moment the second toggle is on, the answer is stored and the main
    // scene loads at the end of that frame.
    ASSERT_TRUE(driver.TapNode(kUsed));
    EXPECT_EQ(Prefs::Store().GetInt(TermsManager::m_keyTermsKR), 1);
    EXPECT_TRUE(InMain());
    EXPECT_NE(driver.Find("MainMarker"), nullptr);
}

TEST_F(TermsScreen, KoreanTextsAreTheShippedOnesSizedToTheirLengthAndScroll)
{
    Open("TermsKR");
    Node* root = driver.GetEngine().SceneRoot();
    TermsKR* terms = root->Find("TermsKR")->GetComponent<TermsKR>();
    EXPECT_EQ(terms->m_textUsed->text, *Resources::LoadText("Table/Korea term"));
    EXPECT_EQ(terms->m_textPersonal->text, *Resources::LoadText("Table/Korea personal"));
    EXPECT_NE(terms->m_textUsed->text.find("이용약관"), std::string::npos);

    // Sized one frame after being set, at the fixed width.
    driver.Step();
    Node* used = terms->m_textUsed->GetNode();
    EXPECT_FLOAT_EQ(used->size.x, TermsKR::TEXT_WIDTH);
    EXPECT_FLOAT_EQ(used->size.y, terms->m_textUsed->PreferredHeight());

    // The text is taller than its box: dragging up reveals what lies below,
    // and the offset stops at the end of the text.
    ScrollView* scroll = root->Find("Canvas/UsedBox")->GetComponent<ScrollView>();
    ASSERT_GT(scroll->MaxOffset(), 0.0f);
    driver.Step(); // the view places the resized text on its next update
    const float top = used->localPosition.y;
    driver.Drag({ 0.0f, 100.0f }, { 0.0f, 300.0f }, 10);
    EXPECT_GE(scroll->Offset(), 200.0f); // a flick may carry it a little further
    EXPECT_NEAR(used->localPosition.y - top, scroll->Offset(), 0.01f);
    for (int i = 0; i < 12; ++i)
        driver.Drag({ 0.0f, 60.0f }, { 0.0f, 400.0f }, 4);
    driver.AdvanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(scroll->Offset(), scroll->MaxOffset());
    // Scrolling is not consent.
    EXPECT_FALSE(IsOn(kUsed));
    EXPECT_FALSE(InMain());
}

TEST_F(TermsScreen, EuropeanOkWithoutConsentTurnsToTheSecondPageAndNoStillRecordsTheAnswer)
{
    Open("TermsEU");
    Node* first = driver.Find("Canvas/Panel/FirstContents");
    Node* second = driver.Find("Canvas/Panel/SecondContents");
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());

    ASSERT_TRUE(driver.TapNode("Canvas/Panel/FirstContents/OK"));
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_FALSE(InMain());

    // Yes goes back to review the choice.
    ASSERT_TRUE(driver.TapNode("Canvas/Panel/SecondContents/Yes"));
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(Prefs::Store().HasKey(TermsManager::m_keyTermsEU));

    ASSERT_TRUE(driver.TapNode("Canvas/Panel/FirstContents/OK"));
    ASSERT_TRUE(driver.TapNode("Canvas/Panel/SecondContents/No"));
    EXPECT_EQ(Prefs::Store().GetInt(TermsManager::m_keyTermsEU), 1);
    EXPECT_TRUE(InMain());
}

TEST_F(TermsScreen, EuropeanOkWithConsentGoesOnAndThePolicyLinkComesFromTheSettings)
{
    Open("TermsEU");
    ASSERT_TRUE(driver.TapNode("Canvas/Panel/FirstContents/Policy"));
    ASSERT_EQ(driver.Links().size(), 1u);
    EXPECT_EQ(driver.Links()[0], GameLinks::Instance().privacyPolicy);
    EXPECT_FALSE(driver.Links()[0].empty());

    ASSERT_TRUE(driver.TapNode("Canvas/Panel/FirstContents/ToggleAccept"));
    ASSERT_TRUE(driver.TapNode("Canvas/Panel/FirstContents/OK"));
    EXPECT_EQ(Prefs::Store().GetInt(TermsManager::m_keyTermsEU), 1);
    EXPECT_TRUE(InMain());
}

TEST_F(TermsScreen, EuropeanConsentTakenBackBeforeOkIsNotConsent)
{
    Open("TermsEU");
    ASSERT_TRUE(driver.TapNode("Canvas/Panel/FirstContents/ToggleAccept"));
    ASSERT_TRUE(driver.TapNode("Canvas/Panel/FirstContents/ToggleAccept"));
    ASSERT_TRUE(driver.TapNode("Canvas/Panel/FirstContents/OK"));
    EXPECT_TRUE(driver.Find("Canvas/Panel/SecondContents")->ActiveSelf());
    EXPECT_FALSE(InMain());
}
