#include "AppIconArt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A launcher's mask may keep only the middle circle of 80 % of the width:
// on the maskable icon every block lies inside it and everything outside
// is the plain night-blue background, up to the very edges (no
// transparency). The home-screen icon has transparent corners.
TEST(AppIcon, TheMaskableIconKeepsItsBlocksInsideTheSafeCircleAndFillsEveryEdge)
{
    const art::Image icon = art::AppIcon(512, true);
    ASSERT_EQ(icon.Width(), 512);
    ASSERT_EQ(icon.Height(), 512);
    int outsideColoured = 0, transparent = 0, insideColoured = 0;
    for (int y = 0; y < 512; y += 2)
        for (int x = 0; x < 512; x += 2) {
            const art::Color c = icon.At(x, y);
            if (c.a < 0.99f)
                ++transparent;
            // The background is dark and blue; a block is bright or not blue.
            const bool block = c.r > 0.35f || c.g > 0.35f || c.b > 0.6f;
            const float r = std::hypot(static_cast<float>(x) - 256.0f, static_cast<float>(y) - 256.0f);
            if (block && r > 0.4f * 512.0f)
                ++outsideColoured;
            if (block && r < 0.4f * 512.0f)
                ++insideColoured;
        }
    EXPECT_EQ(transparent, 0);
    EXPECT_EQ(outsideColoured, 0);
    EXPECT_GT(insideColoured, 64 * 64 / 4) << "the blocks are there";

    const art::Image plain = art::AppIcon(192, false);
    EXPECT_LT(plain.At(0, 0).a, 0.01f) << "rounded corners";
    EXPECT_GT(plain.At(96, 96).a, 0.99f);
}

} // namespace
