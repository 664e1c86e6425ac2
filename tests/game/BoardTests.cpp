// The board view and the waiting blocks in the main scene: the cell a drag
// names, the preview, the slots' appearance, returning blocks and resets.

#include "game/MainSceneFixture.h"

#include "platform/base/Log.h"
#include "screens/PopupBase.h"

namespace {

class Board : public MainSceneFixture {};

const std::vector<std::string> kEmpty(8, "........");

} // namespace

TEST_F(Board, AHalfwayPositionNamesTheEvenCell)
{
    SaveBoard(kEmpty);
    SaveSlots(1, 2, 6);
    StartScene();
    const std::pair<float, int> cases[] = {
        { 2.5f * 78.0f, 2 }, { 3.5f * 78.0f, 4 }, { -0.5f * 78.0f, 0 }, { -1.5f * 78.0f, -2 },
        { 2.49f * 78.0f, 2 }, { 2.51f * 78.0f, 3 }, { 7.6f * 78.0f, 8 },
    };
    for (auto [position, cell] : cases)
        EXPECT_EQ(Blocks().ToCell(position), cell) << position;
}

TEST_F(Board, ADragThatStaysOnOneCellComputesItsPreviewOnce)
{
    // Row 3 lacks only (3, 3).
    SaveBoard({ "........", "........", "........", "........", "000.0000", "........", "........", "........" });
    SaveSlots(1, 2, 6);
    StartScene();
    driver->PointerDown(SlotWorld(0));
    driver->PointerMove(FingerFor(3, 3));
    GameTile* tile = Map().GetTile(0, 3);
    ASSERT_NE(tile->img_tile->sprite, TableManager::Instance().tileSet.GetSprite(TILE_TYPE::ONE));
    // Marked by hand: a second preview of the same cell would repaint it.
    tile->img_tile->sprite = nullptr;
    driver->PointerMove(FingerFor(3, 3) + Vector2 { 20.0f, -20.0f });
    driver->PointerMove(FingerFor(3, 3) + Vector2 { -30.0f, 10.0f });
    EXPECT_EQ(tile->img_tile->sprite, nullptr);
    driver->PointerMove(FingerFor(5, 5));
    EXPECT_EQ(tile->img_tile->sprite, TableManager::Instance().tileSet.GetSprite(TILE_TYPE::ONE));
    driver->PointerUp(FingerFor(5, 5));
}

TEST_F(Board, TheSlotsAppearOneAfterAnotherWhenPlayStarts)
{
    SaveBoard(kEmpty);
    SaveSlots(1, 2, 6);
    StartScene(GAME_STATE::PLAY_GAME_FIRST, Settle::No);
    auto shown = [&] {
        std::string s;
        for (Node* slot : Blocks().m_obj_slots)
            s += slot->ActiveSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "100");
    driver->AdvanceSeconds(0.31f);
    EXPECT_EQ(shown(), "110");
    driver->AdvanceSeconds(0.31f);
    EXPECT_EQ(shown(), "111");
}

TEST_F(Board, TouchingAReturningBlockSnapsItHomeEvenOutsidePlay)
{
    SaveBoard(kEmpty);
    SaveSlots(17, 2, 6);
    StartScene();
    driver->Drag(SlotWorld(0), { -340.0f, 200.0f }, 3);
    GameBlock* block = Blocks().GetBlock(0);
    ASSERT_TRUE(block->IsReturning());
    // Out of play (a popup's state), a touch picks nothing up but still
    // ends the return at once.
    Data().m_game_state = GAME_STATE::CHECK_RELAY;
    driver->PointerDown(block->GetNode()->WorldPosition().XY());
    EXPECT_FALSE(block->IsReturning());
    EXPECT_EQ(block->GetNode()->Parent(), Blocks().m_trans_slots[0]);
    EXPECT_EQ(block->GetNode()->localPosition, Vector3 {});
    EXPECT_EQ(block->GetNode()->localScale, Vector3::One());
    driver->PointerMove(FingerFor(3, 3));
    driver->PointerUp(FingerFor(3, 3));
    EXPECT_EQ(block->GetNode()->Parent(), Blocks().m_trans_slots[0]) << "nor does it follow the finger";
    EXPECT_EQ(Data().m_put_count, 0);
}

TEST_F(Board, ResettingTheViewAloneKeepsTheSavedBoardAndTokens)
{
    SaveBoard({ "0.......", "........", "........", "...4....", "........", "........", "........", ".......7" });
    SaveToken(3, 4, MISSION_TYPE::MULTIPLE, 2);
    SaveSlots(1, 2, 6);
    StartScene();
    const auto saved = SavedBoard();
    Map().ReSetMap(false);
    EXPECT_EQ(Map().TileCount(), 0);
    EXPECT_EQ(SavedBoard(), saved);
    EXPECT_TRUE(Data().m_array_mission_tile_data[3][4].isEnable);
    EXPECT_EQ(Game().missionManager->missionTileManager->GetMissionTileCount(), 0);

    Map().ReSetMap(true);
    EXPECT_EQ(SavedBoard(), kEmpty);
    EXPECT_FALSE(Data().m_array_mission_tile_data[3][4].isEnable);
}

namespace {

class QuitQuestion : public PopupBase {
public:
    void AndroidBackKey() override { Close(); }
};

Node* BuildQuitQuestion(Node* parent)
{
    Node* node = Node::Create("PopupQuit", parent);
    Node::Create("Root", node);
    node->SetActive(false);
    node->AddComponent<QuitQuestion>();
    return node;
}

} // namespace

TEST_F(Board, TheBackKeyGoesToThePopupManagerOfTheScene)
{
    Resources::RegisterTemplate(std::string(PopupTemplateName(POPUP_TYPE::POPUP_QUIT)), BuildQuitQuestion);
    SaveBoard(kEmpty);
    SaveSlots(1, 2, 6);
    StartScene();
    ASSERT_TRUE(UI().HasPopup(POPUP_TYPE::POPUP_QUIT));
    driver->PressBack();
    EXPECT_TRUE(UI().IsOpenPopupByType(POPUP_TYPE::POPUP_QUIT));
    EXPECT_TRUE(UI().m_trans_back->ActiveSelf());
    driver->PressBack();
    EXPECT_FALSE(UI().IsOpenPopupByType(POPUP_TYPE::POPUP_QUIT));
    EXPECT_FALSE(UI().m_trans_back->ActiveSelf());
}

// At rest a waiting block's shadow reads as a drop shadow: the same shape a
// hair down and to the right, showing as a thin dark edge below and right of
// the tiles and nowhere above or to the left.
TEST_F(Board, AWaitingBlocksShadowShowsOnlyAsAThinEdgeBelowAndRight)
{
    SaveBoard(kEmpty);
    SaveSlots(9, 1, 35); // the upright 5-bar, the single cell, the 3 x 3 square
    StartScene();
    struct Bounds {
        float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
        void Add(const Rect& r)
        {
            left = std::min(left, r.center.x - r.size.x * 0.5f);
            right = std::max(right, r.center.x + r.size.x * 0.5f);
            bottom = std::min(bottom, r.center.y - r.size.y * 0.5f);
            top = std::max(top, r.center.y + r.size.y * 0.5f);
        }
    };
    for (int slot = 0; slot < 3; ++slot) {
        GameBlock* block = Blocks().GetBlock(slot);
        ASSERT_NE(block, nullptr);
        Bounds tiles, shadow;
        for (GameTile* tile : block->m_list_tiles)
            tiles.Add(tile->GetNode()->WorldRect());
        for (GameTile* tile : block->m_list_shadow) {
            ASSERT_TRUE(tile->GetNode()->ActiveInHierarchy());
            shadow.Add(tile->GetNode()->WorldRect());
        }
        const float cell = tiles.right - tiles.left; // at least one cell wide
        SCOPED_TRACE(slot);
        EXPECT_GT(shadow.right, tiles.right);
        EXPECT_LT(shadow.bottom, tiles.bottom);
        EXPECT_LE(shadow.top, tiles.top);
        EXPECT_GE(shadow.left, tiles.left);
        // A thin edge: less than an eighth of a cell.
        EXPECT_LT(shadow.right - tiles.right, 0.12f * std::min(cell, FeedbackLayout::kCell));
        EXPECT_LT(tiles.bottom - shadow.bottom, 0.12f * FeedbackLayout::kCell);
    }
}
