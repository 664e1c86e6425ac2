#include "platform/sdl/SdlCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SdlCamera, TakesTheScreensShapeUpTo9By21AndFitsWiderOrTallerOnesWithBars)
{
    struct Case {
        int width, height;
        float scale;
        float canvasHeight;
        SdlCamera::Viewport canvas;
    };
    const Case cases[] = {
        { 720, 1280, 1.0f, 1280.0f, { 0, 0, 720, 1280 } },
        { 450, 800, 0.625f, 1280.0f, { 0, 0, 450, 800 } },
        { 780, 1688, 780.0f / 720.0f, 1558.1538f, { 0, 0, 780, 1688 } }, // 19.5:9, edge to edge
        { 1080, 2520, 1.5f, 1680.0f, { 0, 0, 1080, 2520 } },             // 9:21, edge to edge
        { 1536, 2048, 1.6f, 1280.0f, { 192, 0, 1152, 2048 } },           // 3:4 tablet: side bars
        { 1920, 1080, 0.84375f, 1280.0f, { 656.25f, 0, 607.5f, 1080 } }, // landscape: bars left and right
        { 720, 2000, 1.0f, 1680.0f, { 0, 160, 720, 1680 } },             // taller than 9:21: bars above and below
    };
    for (const Case& c : cases) {
        SdlCamera camera;
        camera.SetOutputSize(c.width, c.height);
        EXPECT_FLOAT_EQ(camera.Scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(camera.CanvasHeight(), c.canvasHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(camera.Shape().height, c.canvasHeight) << c.width << "x" << c.height;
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

// The insets reach the layouts in design units, less whatever part of them
// a bar already keeps clear, and nonsense from the browser counts as none.
TEST(SdlCamera, ReportsOnlyThePartOfEachInsetThatReachesIntoTheCanvas)
{
    SdlCamera phone;
    phone.SetOutputSize(780, 1688); // 390 x 844 points at two pixels each
    phone.SetSafeArea(94.0f, 68.0f, 0.0f, 0.0f);
    const float unitsPerPixel = 720.0f / 780.0f;
    EXPECT_FLOAT_EQ(phone.Shape().insetTop, 94.0f * unitsPerPixel);
    EXPECT_FLOAT_EQ(phone.Shape().insetBottom, 68.0f * unitsPerPixel);
    EXPECT_FLOAT_EQ(phone.Shape().SafeTop(), phone.CanvasHeight() * 0.5f - 94.0f * unitsPerPixel);

    // Sideways: the notch lies in the bar beside the canvas.
    SdlCamera sideways;
    sideways.SetOutputSize(1688, 780);
    sideways.SetSafeArea(0.0f, 42.0f, 94.0f, 94.0f);
    EXPECT_FLOAT_EQ(sideways.Shape().insetLeft, 0.0f);
    EXPECT_FLOAT_EQ(sideways.Shape().insetRight, 0.0f);
    EXPECT_FLOAT_EQ(sideways.Shape().insetBottom, 42.0f / sideways.Scale());

    SdlCamera odd;
    odd.SetOutputSize(720, 1280);
    odd.SetSafeArea(-5.0f, std::nanf(""), 0.0f, 0.0f);
    EXPECT_EQ(odd.Shape(), ScreenShape {});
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
