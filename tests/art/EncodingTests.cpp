/*
 * Checks that colours and samples survive being encoded. The file tests build a tiny image or
 * sound, write it to the temp folder, read it back, compare within the rounding of the format and
 * delete the file. The test of invisible pixels needs no file and looks at the bytes of ToRgba8.
 */
#include "Image.h"
#include "PngFile.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string TempFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("art_test_" + name)).string();
}

TEST(PngEncoding, HalfCoveredPixelsKeepTheirFullColour)
{
    // A renderer blending straight alpha would show dark edges if the file
    // held premultiplied colours.
    art::Image img(4, 1);
    img.Fill(art::Mask(4, 1, 0.5f), art::Hex(0xff0000));
    std::string file = TempFile("half.png");
    ASSERT_TRUE(art::PngFile::Write(file, img));
    auto back = art::PngFile::Read(file);
    ASSERT_TRUE(back.has_value());
    art::Color c = back->At(1, 0);
    // Premultiplied red would come back as 0.5. The tolerance is one 8-bit step, needed because
    // 0.5 falls between 127 and 128.
    EXPECT_NEAR(c.r, 1.0f, 1.0f / 255);
    EXPECT_NEAR(c.g, 0.0f, 1.0f / 255);
    EXPECT_NEAR(c.a, 0.5f, 1.0f / 255);
    std::remove(file.c_str());
}

TEST(PngEncoding, InvisiblePixelsTakeTheColourOfTheirVisibleNeighbours)
{
    // Filtering across a sprite's edge mixes in the colour of its invisible
    // pixels; black there would draw a dark fringe.
    art::Image img(6, 1);
    art::Mask left(6, 1);
    // Only pixel 0 is visible, so its colour has to spread across all five others, not just to the
    // next one, while their alpha stays 0.
    left.At(0, 0) = 1.0f;
    img.Fill(left, art::Hex(0x20c040));
    std::vector<uint8_t> bytes = img.ToRgba8();
    for (int x = 1; x < 6; ++x) {
        EXPECT_EQ(bytes[x * 4 + 3], 0) << "pixel " << x;
        EXPECT_EQ(bytes[x * 4 + 0], 0x20) << "pixel " << x;
        EXPECT_EQ(bytes[x * 4 + 1], 0xc0) << "pixel " << x;
        EXPECT_EQ(bytes[x * 4 + 2], 0x40) << "pixel " << x;
    }
}

TEST(WavEncoding, SamplesBeyondFullScaleAreClampedNotWrapped)
{
    art::Sound s;
    s.channels = 1;
    // Wrapped to 16 bits, 1.5 would turn into about -0.5, so the sign checks below tell clamping
    // from wrapping.
    s.samples = { 0.0f, 1.5f, -1.5f, 0.5f };
    std::string file = TempFile("clamp.wav");
    ASSERT_TRUE(art::WavFile::Write(file, s));
    int rate = 0;
    auto back = art::WavFile::Read(file, &rate);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(rate, 44100);
    ASSERT_EQ(back->samples.size(), 4u);
    EXPECT_GT(back->samples[1], 0.99f);
    EXPECT_LT(back->samples[2], -0.99f);
    EXPECT_NEAR(back->samples[3], 0.5f, 2.0f / 32768);
    std::remove(file.c_str());
}

TEST(WavEncoding, StereoFramesStayInterleaved)
{
    art::Sound s;
    s.channels = 2;
    s.samples = { 0.25f, -0.25f, 0.5f, -0.5f };
    std::string file = TempFile("stereo.wav");
    ASSERT_TRUE(art::WavFile::Write(file, s));
    auto back = art::WavFile::Read(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->channels, 2);
    ASSERT_EQ(back->Frames(), 2u);
    // Samples 2 and 3 are the second frame. If the channels were stored one after the other, index
    // 2 would hold -0.25.
    EXPECT_NEAR(back->samples[2], 0.5f, 2.0f / 32768);
    EXPECT_NEAR(back->samples[3], -0.5f, 2.0f / 32768);
    std::remove(file.c_str());
}

} // namespace
