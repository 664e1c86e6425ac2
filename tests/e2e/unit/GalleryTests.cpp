/*
 * Drives the gallery scene through simulated taps and drags and reads the outcome from its nodes,
 * labels and recorded sounds. The scene is built from the real asset folders, so expected counts
 * come from the generated manifest instead of being fixed here. Nodes are reached by their path
 * from the scene root, which ties these tests to the names the scene gives them.
 */
#include "app/GalleryLayout.h"
#include "app/GalleryScene.h"
#include "platform/base/Json.h"
#include "platform/base/Resources.h"
#include "platform/engine/Text.h"
#include "platform/headless/TestDriver.h"

#include <gtest/gtest.h>

namespace {

// Builds a new gallery for each test and offers look-ups by path.
class GalleryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The roots must be set before the scene is built, since the manifest and the sprites are
        // found through them. The single step lets one frame pass before a test taps anything.
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        GalleryScene::Build(driver.GetEngine().SceneRoot());
        driver.Step();
    }
    // The font language is static and outlives the fixture; without this reset the Japanese chosen
    // by one test would carry over into the next.
    void TearDown() override { Text::SetFontLanguage(SystemLanguage::English); }

    Node* Find(const char* path) const
    {
        Node* n = driver.Find(path);
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    std::string TextAt(const char* path) const { return Find(path)->GetComponent<Text>()->text; }

    // Answers 0 when the manifest is absent, cannot be parsed or has no such kind, which lets the
    // sound checks be left out where no sounds were generated.
    int ManifestCount(const char* kind) const
    {
        auto text = Resources::LoadText("manifest");
        if (!text)
            return 0;
        auto json = JsonUtil::Parse(*text);
        return json && json->contains(kind) ? static_cast<int>((*json)[kind].size()) : 0;
    }

    TestDriver driver;
};

TEST_F(GalleryTest, EverySpriteOfTheManifestHasOneCellAcrossThePages)
{
    const int sprites = ManifestCount("sprites");
    // Stops here on an empty manifest, as 0 cells for 0 sprites would otherwise pass without
    // testing anything.
    ASSERT_GT(sprites, 0) << "the art generator has not written " BP_BUILD_ASSETS_DIR "/manifest.json";
    Node* grid = Find("Gallery/Grid");
    int cells = 0;
    for (std::size_t p = 0; p < grid->ChildCount(); ++p)
        cells += static_cast<int>(grid->GetChild(p)->ChildCount());
    EXPECT_EQ(cells, sprites);
    // Division rounded up: if a page held 10 cells, 21 sprites would need (21 + 9) / 10 = 3 pages.
    EXPECT_EQ(static_cast<int>(grid->ChildCount()),
        (sprites + GalleryLayout::kColumns * GalleryLayout::kRows - 1) / (GalleryLayout::kColumns * GalleryLayout::kRows));
}

TEST_F(GalleryTest, PageButtonsStepThroughThePagesAndWrapAround)
{
    Node* grid = Find("Gallery/Grid");
    if (grid->ChildCount() < 2)
        GTEST_SKIP() << "one page of sprites only";
    // Gives the index of the first active page, or -1 if none is shown.
    auto activePage = [&] {
        for (std::size_t p = 0; p < grid->ChildCount(); ++p)
            if (grid->GetChild(p)->ActiveSelf())
                return static_cast<int>(p);
        return -1;
    };
    EXPECT_EQ(activePage(), 0);
    ASSERT_TRUE(driver.TapNode("Gallery/PageRow/Next"));
    EXPECT_EQ(activePage(), 1);
    // The first tap goes back from index 1 to 0, the second wraps from 0 to the last page. The
    // label counts from 1, so it shows the number of pages there.
    ASSERT_TRUE(driver.TapNode("Gallery/PageRow/Prev"));
    ASSERT_TRUE(driver.TapNode("Gallery/PageRow/Prev"));
    EXPECT_EQ(activePage(), static_cast<int>(grid->ChildCount()) - 1);
    EXPECT_NE(TextAt("Gallery/PageRow/PageLabel").find("page " + std::to_string(grid->ChildCount())), std::string::npos);
}

TEST_F(GalleryTest, TappingASpriteShowsItsPathAndSize)
{
    ASSERT_TRUE(driver.TapNode("Gallery/Grid/Page1/Cell0"));
    const std::string info = TextAt("Gallery/PageRow/Info");
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the folder name.
    EXPECT_EQ(info.rfind("Sprites/", 0), 0u) << info;
    EXPECT_NE(info.find('x'), std::string::npos) << info;
}

TEST_F(GalleryTest, TheButtonCountsItsClicksAndPlaysASound)
{
    ASSERT_TRUE(driver.TapNode("Gallery/Controls/Button"));
    EXPECT_EQ(TextAt("Gallery/Controls/Button/Label"), "Tapped 1 time");
    ASSERT_TRUE(driver.TapNode("Gallery/Controls/Button"));
    EXPECT_EQ(TextAt("Gallery/Controls/Button/Label"), "Tapped 2 times");
    if (ManifestCount("sounds") > 0) {
        EXPECT_EQ(driver.Sounds().size(), 2u);
    }
}

TEST_F(GalleryTest, TheToggleHidesItsCheckMarkAndMutesTheClick)
{
    Node* check = Find("Gallery/Controls/Toggle/Check");
    EXPECT_TRUE(check->ActiveSelf());
    ASSERT_TRUE(driver.TapNode("Gallery/Controls/Toggle"));
    EXPECT_FALSE(check->ActiveSelf());
    EXPECT_EQ(TextAt("Gallery/Controls/ToggleLabel"), "Sound off");
    ASSERT_TRUE(driver.TapNode("Gallery/Controls/Button"));
    if (ManifestCount("sounds") > 0) {
        ASSERT_EQ(driver.Sounds().size(), 1u);
        // A muted click is still recorded as a sound, with its flag set, rather than left out.
        EXPECT_TRUE(driver.Sounds()[0].muted);
    }
    ASSERT_TRUE(driver.TapNode("Gallery/Controls/Toggle"));
    EXPECT_TRUE(check->ActiveSelf());
}

TEST_F(GalleryTest, TheDraggableFollowsThePointerAndStaysWhereItIsDropped)
{
    Node* drag = Find("Gallery/Draggable");
    // The pointer grabs the node off its centre and ends off the target by the same amount. A node
    // that jumped its centre to the pointer would land at (-90, 192) and fail.
    const Vector2 grabOffset { 10.0f, -8.0f };
    const Vector2 target { -100.0f, 200.0f };
    driver.Drag(GalleryLayout::kDraggableStart + grabOffset, target + grabOffset, 8);
    EXPECT_NEAR(drag->WorldPosition().x, target.x, 0.01f);
    EXPECT_NEAR(drag->WorldPosition().y, target.y, 0.01f);
    // Frames without input must not let the node drift or spring back.
    driver.Step(5);
    EXPECT_NEAR(drag->WorldPosition().x, target.x, 0.01f);
}

TEST_F(GalleryTest, TappingALanguageDrawsEveryTextWithItsFace)
{
    // The generation is compared only for change, since its value depends on what earlier tests
    // did.
    const auto before = Text::FontGeneration();
    ASSERT_TRUE(driver.TapNode("Gallery/Languages/JA"));
    EXPECT_EQ(Text::FontLanguage(), SystemLanguage::Japanese);
    EXPECT_NE(Text::FontGeneration(), before);
    EXPECT_NE(TextAt("Gallery/FaceLabel").find("Japanese"), std::string::npos);
}

} // namespace
