/*
 * Checks the built sprites and sounds against their manifest, against the names the game asks for
 * and against measurable rules of look and loudness. Most tests take their paths from the
 * manifest, decode each file with LoadSprite or LoadSound and measure pixels or samples. A file
 * that does not decode is recorded as a failure and replaced by a 1x1 image or an empty sound, so
 * the loop can go on. Without a manifest such loops have nothing to visit, which is why one test
 * insists that it is there.
 */
#include "PngFile.h"
#include "WavFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kRoot = BP_BUILD_ASSETS_DIR;

const json& Manifest()
{
    // Parsed on the first call and shared by all tests. A missing file gives an empty object,
    // while malformed JSON throws.
    static const json manifest = [] {
        std::ifstream in(kRoot / "manifest.json");
        return in ? json::parse(in) : json::object();
    }();
    return manifest;
}

std::set<std::string> ListedPaths(const char* kind)
{
    std::set<std::string> paths;
    // A missing section counts as an empty list, but an entry without a path throws.
    for (const json& e : Manifest().value(kind, json::array())) paths.insert(e.at("path").get<std::string>());
    return paths;
}

art::Image LoadSprite(const std::string& path)
{
    auto img = art::PngFile::Read((kRoot / (path + ".png")).string());
    if (!img) ADD_FAILURE() << path << " does not decode";
    return img.value_or(art::Image(1, 1));
}

art::Sound LoadSound(const std::string& path, int* rate = nullptr)
{
    auto s = art::WavFile::Read((kRoot / (path + ".wav")).string(), rate);
    if (!s) ADD_FAILURE() << path << " does not decode as 16-bit PCM";
    return s.value_or(art::Sound {});
}

TEST(GeneratedAssets, ManifestListsSpritesAndSounds)
{
    // This must stop the test on failure, because operator[] on a const json needs the key to
    // exist.
    ASSERT_TRUE(Manifest().contains("sprites")) << "no manifest in " << kRoot;
    EXPECT_GT(Manifest()["sprites"].size(), 100u);
    EXPECT_GT(Manifest()["sounds"].size(), 15u);
}

TEST(GeneratedAssets, EverySpriteDecodesAtItsListedSizeAndShowsSomething)
{
    for (const json& e : Manifest().value("sprites", json::array())) {
        std::string path = e.at("path");
        art::Image img = LoadSprite(path);
        EXPECT_EQ(img.Width(), e.at("width").get<int>()) << path;
        EXPECT_EQ(img.Height(), e.at("height").get<int>()) << path;
        // One pixel above 0.2 is enough, so a thin or faint sprite passes and a fully transparent
        // one does not.
        float maxAlpha = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) maxAlpha = std::max(maxAlpha, img.At(x, y).a);
        EXPECT_GT(maxAlpha, 0.2f) << path << " is blank";
    }
}

TEST(GeneratedAssets, EverySoundIs16BitPcmAt44100HzWithItsListedLength)
{
    for (const json& e : Manifest().value("sounds", json::array())) {
        std::string path = e.at("path");
        // Starting at 0 makes the rate check fail too when the file cannot be read.
        int rate = 0;
        art::Sound s = LoadSound(path, &rate);
        EXPECT_EQ(rate, 44100) << path;
        // rfind with position 0 can match only at the start, so this is a prefix test; the same
        // form is used further down.
        bool music = path.rfind("Sounds/Music/", 0) == 0;
        // Effects are mono; only the music may be stereo.
        if (!music) {
            EXPECT_EQ(s.channels, 1) << path;
        }
        EXPECT_EQ(s.channels, e.at("channels").get<int>()) << path;
        EXPECT_NEAR(s.Seconds(), e.at("seconds").get<double>(), 0.001) << path;
        EXPECT_GT(s.Seconds(), 0.05) << path;
    }
}

// Looks from the folders to the manifest, to catch leftover files that the tests walking the
// manifest would never open.
TEST(GeneratedAssets, EveryFileInTheGeneratedFoldersIsListed)
{
    std::set<std::string> listed = ListedPaths("sprites");
    for (const std::string& p : ListedPaths("sounds")) listed.insert(p);
    for (const char* folder : { "Sprites", "Sounds" }) {
        // The directory iterator throws on a missing folder, so the test stops here first.
        ASSERT_TRUE(fs::exists(kRoot / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
            if (!entry.is_regular_file()) continue;
            fs::path rel = fs::relative(entry.path(), kRoot);
            // Turns Sprites/UI/white.png into Sprites/UI/white, with forward slashes on every
            // platform, which is the form the manifest uses.
            std::string path = (rel.parent_path() / rel.stem()).generic_string();
            EXPECT_TRUE(listed.count(path)) << path << " is not in the manifest";
        }
    }
}

TEST(GeneratedAssets, ResourcePathsTheGameNamesExist)
{
    // The names are spelled out here and not taken from the manifest, so a renamed asset is
    // noticed even when manifest and folders still agree.
    std::vector<std::string> required;
    for (const char* set : { "A", "B", "C" }) {
        std::string dir = std::string("Sprites/Tiles/") + set + "/";
        for (int i = 0; i <= 10; ++i) required.push_back(dir + "tile_" + std::to_string(i));
        for (const char* extra : { "shadow", "gray", "special" }) required.push_back(dir + extra);
    }
    for (const char* style : { "Score", "Gold", "Effect" })
        for (int d = 0; d <= 9; ++d) required.push_back(std::string("Sprites/Digits/") + style + "/" + std::to_string(d));
    for (const char* caption : { "line_2", "line_3", "line_4", "line_5", "line_6", "gap_shot", "edge", "perfect", "combo" })
        required.push_back(std::string("Sprites/Captions/") + caption);
    for (int v = 2; v <= 5; ++v) required.push_back("Sprites/Missions/multiple_x" + std::to_string(v));
    for (const char* s : { "Sprites/Title/inhouse_vexo", "Sprites/Title/inhouse_lumo", "Sprites/UI/white",
             "Sprites/Effects/hammer", "Sprites/Tutorial/hand" })
        required.push_back(s);
    std::set<std::string> sprites = ListedPaths("sprites");
    for (const std::string& p : required) EXPECT_TRUE(sprites.count(p)) << p;

    std::set<std::string> sounds = ListedPaths("sounds");
    for (const char* s : { "Sounds/Music/bgm", "Sounds/Music/result", "Sounds/UI/button_ok", "Sounds/UI/button_cancel",
             "Sounds/Effects/block_put", "Sounds/Effects/line_remove_0", "Sounds/Effects/combo_first",
             "Sounds/Effects/combo_many", "Sounds/Effects/special_score", "Sounds/Effects/gold_get",
             "Sounds/Effects/mission_complete", "Sounds/Effects/best_score", "Sounds/Effects/daily_bonus",
             "Sounds/Effects/score_up", "Sounds/Effects/game_over", "Sounds/Effects/hammer" })
        EXPECT_TRUE(sounds.count(s)) << s;
}

// The colour and mark checks below use 38 as the middle of a tile, which holds only at this size.
TEST(GeneratedAssets, TilesAreDrawnAtTileSize)
{
    for (const std::string& p : ListedPaths("sprites")) {
        if (p.rfind("Sprites/Tiles/", 0) != 0) continue;
        art::Image img = LoadSprite(p);
        EXPECT_EQ(img.Width(), 76) << p;
        EXPECT_EQ(img.Height(), 76) << p;
    }
}

// A colour in CIE L*a*b*, where the straight distance between two points roughly follows how
// different they look.
struct Lab {
    double l, a, b;
};

// Undoes the sRGB curve for a channel from 0 to 1, so that 0.5 becomes about 0.214. The matrix in
// ToLab is valid only for linear light.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Goes from sRGB through XYZ, scaled by the D65 white point, to Lab. White comes out with l at 100
// and a and b close to 0.
Lab ToLab(double r, double g, double b)
{
    r = Linear(r), g = Linear(g), b = Linear(b);
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The cube root is too steep near black, so a straight line takes over there; both give about
    // 0.207 where they meet.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return { 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z)) };
}

// The average colour of a tile's body, leaving out its rim and its middle
// (where a mark may sit).
Lab BodyColour(const art::Image& img)
{
    // A 76 pixel tile leaves 1751 pixels: a 60 by 60 square less the 43 by 43 middle. An image of
    // 16 pixels or less leaves n at 0 and the colour NaN, which then fails the distance check.
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 8; y < img.Height() - 8; ++y)
        for (int x = 8; x < img.Width() - 8; ++x) {
            if (std::abs(x - 38) < 22 && std::abs(y - 38) < 22) continue;
            art::Color c = img.At(x, y);
            r += c.r, g += c.g, b += c.b, n += 1;
        }
    return ToLab(r / n, g / n, b / n);
}

TEST(GeneratedAssets, TileColoursOfEachSetArePairwiseDistinct)
{
    for (const char* set : { "A", "B", "C" }) {
        std::vector<Lab> colours;
        for (int i = 0; i <= 10; ++i)
            colours.push_back(BodyColour(LoadSprite(std::string("Sprites/Tiles/") + set + "/tile_" + std::to_string(i))));
        // Gray joins as index 11, so it too must stand apart from the eleven numbered tiles; each
        // set has 66 pairs.
        colours.push_back(BodyColour(LoadSprite(std::string("Sprites/Tiles/") + set + "/gray")));
        for (size_t i = 0; i < colours.size(); ++i)
            for (size_t j = i + 1; j < colours.size(); ++j) {
                double de = std::hypot(colours[i].l - colours[j].l, colours[i].a - colours[j].a, colours[i].b - colours[j].b);
                // A difference of 15 (CIE 1976) is plainly visible side by side.
                EXPECT_GT(de, 15.0) << "set " << set << ": colours " << i << " and " << j << " look alike";
            }
    }
}

// Pixels much lighter or darker than the tile's own colour: its mark.
std::vector<bool> MarkPixels(const art::Image& img)
{
    std::vector<float> lum;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            art::Color c = img.At(x, y);
            lum.push_back(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
        }
    // nth_element reorders what it works on, so it gets a copy; lum must keep pixel order for the
    // lookup by row and column below.
    std::vector<float> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    // The median is the body's brightness as long as the mark covers less than half of the tile.
    // An average would be pulled towards the mark.
    float median = sorted[sorted.size() / 2];
    std::vector<bool> mark;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            // Keeps x and y from 13 to 63, so a light or dark rim is not taken for part of the
            // mark.
            bool inner = std::abs(x - 38) < 26 && std::abs(y - 38) < 26;
            mark.push_back(inner && std::fabs(lum[static_cast<size_t>(y) * img.Width() + x] - median) > 0.25f);
        }
    return mark;
}

TEST(GeneratedAssets, AccessibleTilesCarryMarksThatDifferInShape)
{
    // Told apart without colour: compare the marks alone, pixel by pixel.
    std::vector<std::vector<bool>> marks;
    for (int i = 0; i <= 10; ++i) {
        marks.push_back(MarkPixels(LoadSprite("Sprites/Tiles/B/tile_" + std::to_string(i))));
        // The inner square has 2601 pixels, so a mark has to fill about 8 percent of it.
        size_t count = std::count(marks.back().begin(), marks.back().end(), true);
        EXPECT_GT(count, 200u) << "tile " << i << " has no clear mark";
    }
    for (size_t i = 0; i < marks.size(); ++i)
        for (size_t j = i + 1; j < marks.size(); ++j) {
            // The differing pixels are divided by those set in either mark, giving 0 for equal
            // shapes and 1 for shapes that never overlap. Two marks of 400 pixels sharing 350
            // differ in 100 of 450, about 0.22, and pass.
            size_t differ = 0, any = 0;
            for (size_t p = 0; p < marks[i].size(); ++p) {
                differ += marks[i][p] != marks[j][p];
                any += marks[i][p] || marks[j][p];
            }
            EXPECT_GT(static_cast<double>(differ) / any, 0.15) << "marks " << i << " and " << j << " look alike";
        }
}

TEST(GeneratedAssets, NoSoundComesWithinOneDecibelOfClipping)
{
    // One decibel below full scale as a sample value, about 0.891.
    const float limit = std::pow(10.0f, -1.0f / 20.0f);
    for (const std::string& path : ListedPaths("sounds")) {
        art::Sound s = LoadSound(path);
        float peak = 0;
        for (float v : s.samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, limit) << path << " peaks at " << 20 * std::log10(peak) << " dBFS";
        EXPECT_GT(peak, 0.05f) << path << " is nearly silent";
    }
}

TEST(GeneratedAssets, EffectsSoundAtOnce)
{
    // A sound that starts late feels like lag after the touch.
    for (const std::string& path : ListedPaths("sounds")) {
        if (path.rfind("Sounds/Music/", 0) == 0) continue;
        art::Sound s = LoadSound(path);
        // Counts samples across all channels until one reaches 0.01; dividing by the channel count
        // gives the frame. Frame 661 is the last that passes. A sound that never gets that loud
        // counts as starting at its end.
        size_t first = 0;
        while (first < s.samples.size() && std::fabs(s.samples[first]) < 0.01f) ++first;
        EXPECT_LT(static_cast<double>(first / s.channels) / 44100.0, 0.015) << path;
    }
}

// Root mean square level over all channels of a range of frames. The range must be non-empty and
// lie inside the sound, as nothing is checked here.
double Rms(const art::Sound& s, size_t fromFrame, size_t frames)
{
    double sum = 0;
    for (size_t f = fromFrame; f < fromFrame + frames; ++f)
        for (int c = 0; c < s.channels; ++c) sum += double(s.samples[f * s.channels + c]) * s.samples[f * s.channels + c];
    return std::sqrt(sum / (frames * s.channels));
}

TEST(GeneratedAssets, MusicLoopJoinsItsEndToItsStartWithoutAClickOrAGap)
{
    int loops = 0;
    for (const json& e : Manifest().value("sounds", json::array())) {
        if (!e.value("loop", false)) continue;
        ++loops;
        std::string path = e.at("path");
        art::Sound s = LoadSound(path);
        // An empty sound would make n - 1 below wrap around, so the test stops here.
        ASSERT_GT(s.Frames(), 0u);
        EXPECT_GE(s.Seconds(), 30.0) << path;
        size_t n = s.Frames();
        for (int c = 0; c < s.channels; ++c) {
            // Channels are interleaved, so steps are measured between samples of the same channel,
            // one frame apart.
            std::vector<float> jumps;
            for (size_t f = 1; f < n; ++f) jumps.push_back(std::fabs(s.samples[f * s.channels + c] - s.samples[(f - 1) * s.channels + c]));
            std::sort(jumps.begin(), jumps.end());
            // The step that 99.9 percent of the others do not exceed. In 30 seconds about 1,300
            // steps are larger, so a few sharp attacks do not loosen the limit.
            float typical = jumps[static_cast<size_t>(jumps.size() * 0.999)];
            // The step playback takes when it wraps from the last frame to the first.
            float seam = std::fabs(s.samples[c] - s.samples[(n - 1) * s.channels + c]);
            EXPECT_LE(seam, typical) << path << " channel " << c << " clicks at the loop point";
        }
        // A fade at either end would avoid the click but leave a hole.
        double whole = Rms(s, 0, n), half = 22050;
        // The first and last 22050 frames, half a second each, must keep more than a quarter of
        // the overall level, about 12 dB below it.
        EXPECT_GT(Rms(s, 0, half), whole * 0.25) << path << " fades in";
        EXPECT_GT(Rms(s, n - half, half), whole * 0.25) << path << " fades out";
    }
    // Without this the test would pass when no entry is flagged as a loop.
    EXPECT_GE(loops, 1) << "no looping music listed";
}

TEST(GeneratedAssets, ReadmeNamesEveryAsset)
{
    std::ifstream in(fs::path(BP_SOURCE_DIR) / "tools/artgen/README.md");
    ASSERT_TRUE(in) << "tools/artgen/README.md is missing";
    std::stringstream text;
    text << in.rdbuf();
    std::string readme = text.str();
    std::set<std::string> all = ListedPaths("sprites");
    for (const std::string& p : ListedPaths("sounds")) all.insert(p);
    for (const std::string& p : all) {
        // Numbered families may be written once, with N for the number
        // ("Sprites/Tiles/A/tile_N", "Sprites/Digits/Score/N").
        size_t digits = p.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(p[digits - 1]))) --digits;
        // Sprites/Tiles/A/tile_10 becomes Sprites/Tiles/A/tile_N, since all trailing digits are
        // cut. A path without them stays as it is.
        std::string family = digits < p.size() ? p.substr(0, digits) + "N" : p;
        // The backquotes on both sides keep a short path from being found inside a longer one.
        bool named = readme.find("`" + p + "`") != std::string::npos || readme.find("`" + family + "`") != std::string::npos;
        EXPECT_TRUE(named) << p << " is not documented in the README";
    }
}

} // namespace
