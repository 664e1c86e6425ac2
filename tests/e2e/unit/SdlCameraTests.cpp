/*
 * Checks how the camera fits a canvas of 720 by 1280 units into an output of any shape and
 * converts between world and screen points. The output size must be set first, as scale, viewport
 * and conversions follow from it.
 */
#include "platform/sdl/SdlCamera.h"

#include <gtest/gtest.h>

namespace {

TEST(SdlCamera, FitsTheCanvasInsideAnyOutputWithBarsOnTheLongSide)
{
    struct Case {
        int width, height;
        float scale;
        SdlCamera::Viewport canvas;
    };
    // The scale is the smaller of width / 720 and height / 1280. For 1920x1080 that is 1080 / 1280
    // = 0.84375, so the canvas is 607.5 wide and each side bar (1920 - 607.5) / 2 = 656.25.
    const Case cases[] = {
        { 720, 1280, 1.0f, { 0, 0, 720, 1280 } },
        { 450, 800, 0.625f, { 0, 0, 450, 800 } },
        { 1920, 1080, 0.84375f, { 656.25f, 0, 607.5f, 1080 } }, // landscape: bars left and right
        { 720, 2000, 1.0f, { 0, 360, 720, 1280 } },             // tall phone: bars above and below
    };
    for (const Case& c : cases) {
        SdlCamera camera;
        camera.SetOutputSize(c.width, c.height);
        EXPECT_FLOAT_EQ(camera.Scale(), c.scale) << c.width << "x" << c.height;
        const auto v = camera.CanvasViewport();
        EXPECT_FLOAT_EQ(v.x, c.canvas.x);
        EXPECT_FLOAT_EQ(v.y, c.canvas.y);
        EXPECT_FLOAT_EQ(v.width, c.canvas.width);
        EXPECT_FLOAT_EQ(v.height, c.canvas.height);
    }
}

TEST(SdlCamera, PutsTheOriginAtTheCentreWithYUpAndConvertsBothWays)
{
    SdlCamera camera;
    camera.SetOutputSize(1920, 1080);
    EXPECT_EQ(camera.WorldToScreen({ 0, 0 }), Vector2(960, 540));
    // The top-left corner of the canvas is the top-left of the viewport.
    EXPECT_EQ(camera.WorldToScreen({ -360, 640 }), Vector2(656.25f, 0));
    // 960 + 360 * 0.84375 = 1263.75, and y is flipped: 540 + 640 * 0.84375 = 1080.
    EXPECT_EQ(camera.WorldToScreen({ 360, -640 }), Vector2(1263.75f, 1080));
    for (Vector2 world : { Vector2(0, 0), Vector2(-200, 300), Vector2(359, -639) }) {
        const Vector2 back = camera.ScreenToWorld(camera.WorldToScreen(world));
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
    }
}

TEST(SdlCamera, AMinimisedWindowKeepsConversionsFinite)
{
    SdlCamera camera;
    // A scale of 0 would make the way back to world units divide by zero, so it must stay above 0.
    camera.SetOutputSize(0, 0);
    const Vector2 w = camera.ScreenToWorld({ 10, 10 });
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
    EXPECT_GT(camera.Scale(), 0.0f);
}

} // namespace
