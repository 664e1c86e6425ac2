/*
 * Checks the life of a board tile: lent from a pool, given a sprite, animated, and returned in a
 * clean state. A test lends a tile, starts an effect on it and steps the driver with a fixed frame
 * time, so scale, height and alpha can be compared with exact values frame by frame. Returning a
 * tile puts it back on the pool's stack, which the tests read directly to see whether it is lent
 * or free. Sprites are fakes told apart by their address alone.
 */
#include "board/GameTile.h"
#include "board/GameTileManager.h"
#include "layouts/FeedbackTemplates.h"
#include "layouts/TilePool.h"
#include "platform/base/Log.h"
#include "platform/base/Sprite.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The pool as the main scene builds it, with a tile set of fake sprites:
// three colours, a shadow and a grey.
class GameTileTest : public testing::Test {
protected:
    // The templates and the tile set are in place before the pool is built and initialised. A kind
    // picks its sprite by position in the set: ONE gives colours[0], TWO gives colours[1].
    void SetUp() override
    {
        RegisterFeedbackTemplates();
        TileSet set;
        set.array_tileSet = { &colours[0], &colours[1], &colours[2] };
        set.sprite_shadow = &shadow;
        set.sprite_gray = &gray;
        TableManager::Instance().tileSet.tileSets = { set };
        pool = BuildTilePool(Node::Create("Scene"));
        pool->Init();
        container = Node::Create("Board");
    }

    // Does what a borrower must do: pop, re-parent, place and choose a sprite. The height of 156
    // is the base for the positions expected of a floating tile.
    GameTile* Lend(TILE_TYPE type = TILE_TYPE::TWO)
    {
        GameTile* tile = pool->Pop();
        tile->GetNode()->SetParent(container);
        tile->GetNode()->localPosition = { 78.0f, 156.0f, 0.0f };
        tile->SetTileSprite(type);
        return tile;
    }

    // Walks the whole stack comparing pointers, so it finds a tile at whatever depth it lies.
    bool InPool(const GameTile* tile) const
    {
        for (const GameTile* t : pool->m_stack_tiles)
            if (t == tile)
                return true;
        return false;
    }

    TestDriver driver;
    // The tile set keeps pointers to these sprites, so they are members, which stay at one address
    // for the whole test.
    std::array<Sprite, 3> colours;
    Sprite shadow;
    Sprite gray;
    GameTileManager* pool = nullptr;
    Node* container = nullptr;
};

// The pool grows only when a pop finds it empty: the 151st pop makes 20 more tiles and hands one
// out, leaving 19 of 170 created.
TEST_F(GameTileTest, ThePoolStartsWithOneHundredFiftyTilesAndGrowsByTwenty)
{
    EXPECT_EQ(pool->m_stack_tiles.size(), 150u);
    for (int i = 0; i < 150; ++i)
        ASSERT_NE(pool->Pop(), nullptr);
    EXPECT_TRUE(pool->m_stack_tiles.empty());
    GameTile* extra = pool->Pop();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool->m_stack_tiles.size(), 19u);
    EXPECT_EQ(pool->CreatedCount(), 170);
    EXPECT_EQ(extra->GetNode()->Parent(), pool->trans_hide) << "the caller re-parents a popped tile";
}

TEST_F(GameTileTest, AReturnedTileComesBackAtScaleOneAndOpaqueWhite)
{
    driver.Step(1, 0.05f);
    GameTile* tile = Lend();
    tile->SetTileColor({ 0.5f, 0.5f, 0.5f, 1.0f });
    tile->SetScaleUpDown();
    driver.Step(1, 0.05f);
    // Makes sure the tile really is in mid-bounce, or the return would have no scale to reset.
    ASSERT_GT(tile->GetNode()->localScale.x, 1.0f);
    tile->RemoveTile();
    EXPECT_TRUE(InPool(tile));
    EXPECT_EQ(tile->GetNode()->localScale, Vector3::One());
    EXPECT_EQ(tile->img_tile->color, Color::White());
    EXPECT_EQ(tile->img_tile->sprite, &colours[1]) << "the sprite stays; every borrower sets it";
    // A bounce still running would change the scale again during these frames.
    driver.Step(5, 0.05f);
    EXPECT_EQ(tile->GetNode()->localScale, Vector3::One()) << "the bounce stopped with the return";
}

// The first return brings the stack from 149 back to 150; the second must only log. Were the tile
// stacked twice, two borrowers would later share it.
TEST_F(GameTileTest, ATileReturnedTwiceIsLentOnlyOnce)
{
    GameTile* tile = Lend();
    tile->RemoveTile();
    tile->RemoveTile();
    EXPECT_TRUE(Log::Contains("returned twice"));
    EXPECT_EQ(pool->m_stack_tiles.size(), 150u);
}

TEST_F(GameTileTest, AFloatingTileRisesFadesAndReturnsOnTheFrameAfterItEnds)
{
    constexpr float dt = 0.125f; // t grows by 0.25 a frame
    // This step sets the frame time that the float's first step, run inside RemoveTileByLineClear,
    // already uses: 156 + 32 + 0.25 * 32 = 196.
    driver.Step(1, dt);
    GameTile* tile = Lend();
    tile->RemoveTileByLineClear();
    struct Expect {
        float y, alpha;
    };
    // The first step runs at once: a jump of 32 units, then 32 more over the
    // float; full alpha until halfway, then a fade.
    const Expect steps[] = { { 196.0f, 1.0f }, { 204.0f, 1.0f }, { 212.0f, 0.5f }, { 220.0f, 0.0f } };
    // Values are checked before each step, so round i sees t = 0.25 * (i + 1). At t = 0.75 half of
    // the fade is done, giving alpha 0.5. At t = 1 the tile is invisible but still lent; the step
    // after that returns it.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(InPool(tile));
        EXPECT_FLOAT_EQ(tile->GetNode()->localPosition.y, steps[i].y);
        EXPECT_FLOAT_EQ(tile->img_tile->color.a, steps[i].alpha);
        driver.Step(1, dt);
    }
    EXPECT_TRUE(InPool(tile));
    EXPECT_EQ(tile->img_tile->color, Color::White());
}

TEST_F(GameTileTest, ThePreviewShowsAnotherColourWhileTheTileKeepsItsKind)
{
    GameTile* tile = Lend(TILE_TYPE::ONE);
    tile->ChangeTile(true, TILE_TYPE::THREE);
    EXPECT_EQ(tile->img_tile->sprite, &colours[2]);
    EXPECT_EQ(tile->GetTileType(), TILE_TYPE::ONE);
    // This overload paints by the tile's own kind, ONE, and so also ends the preview of THREE.
    tile->ChangeTile(TILE_SET::TILE_SET_C);
    EXPECT_EQ(tile->img_tile->sprite, &colours[0]);
    tile->ChangeTile(true, TILE_TYPE::TWO);
    // With false the kind passed along is ignored and the sprite of the tile's own kind comes
    // back.
    tile->ChangeTile(false, TILE_TYPE::TWO);
    EXPECT_EQ(tile->img_tile->sprite, &colours[0]);
}

TEST_F(GameTileTest, ShadowAndGreyUseTheirOwnSprites)
{
    EXPECT_EQ(Lend(TILE_TYPE::SHADOW)->img_tile->sprite, &shadow);
    EXPECT_EQ(Lend(TILE_TYPE::GRAY)->img_tile->sprite, &gray);
    EXPECT_EQ(Lend(TILE_TYPE::ELEVEN)->img_tile->sprite, nullptr) << "a colour the set lacks draws nothing";
}

TEST_F(GameTileTest, SettingAlphaMakesAGreyedTileWhiteAgain)
{
    GameTile* tile = Lend();
    tile->SetTileColor({ 0.5f, 0.5f, 0.5f, 1.0f });
    tile->SetTileAlpha(0.3f);
    EXPECT_EQ(tile->img_tile->color, (Color { 1.0f, 1.0f, 1.0f, 0.3f }));
}

TEST_F(GameTileTest, ABounceRisesToOneAndAHalfAndARestartBeginsAtOne)
{
    constexpr float dt = 0.05f; // t grows by 0.5 a frame
    driver.Step(1, dt);
    GameTile* tile = Lend();
    tile->SetScaleUpDown();
    // The first value is reached inside the call itself: half of the way up, 1 + 0.5 * 0.5 = 1.25.
    // The peak follows one frame later, then the way down.
    const float expected[] = { 1.25f, 1.5f, 1.25f, 1.0f };
    for (float s : expected) {
        EXPECT_FLOAT_EQ(tile->GetNode()->localScale.x, s);
        driver.Step(1, dt);
    }
    EXPECT_FALSE(tile->m_routine_scale.IsRunning());

    tile->SetScaleUpDown();
    driver.Step(1, dt);
    ASSERT_FLOAT_EQ(tile->GetNode()->localScale.x, 1.5f);
    // Restarted at the peak. Had the first bounce gone on as well, the two would fight over the
    // scale and the value after this call would not be a clean 1.25.
    tile->SetScaleUpDown();
    EXPECT_FLOAT_EQ(tile->GetNode()->localScale.x, 1.25f) << "the second bounce starts from 1 again";
    driver.Step(3, dt);
    EXPECT_FLOAT_EQ(tile->GetNode()->localScale.x, 1.0f);
}

} // namespace
