#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/engine/Text.h"
#include "platform/sdl/SdlFonts.h"
#include "tables/DataNode.h"
#include "tables/LanguageData.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One language of each face group, with the family its face must have.
struct GroupCase {
    SystemLanguage language;
    const char* family;
};
// Each language stands for its whole group, so looping over these rows and both weights visits
// eight faces.
const GroupCase kGroups[] = {
    { SystemLanguage::Korean, "Noto Sans CJK KR" },
    { SystemLanguage::Japanese, "Noto Sans CJK JP" },
    { SystemLanguage::ChineseSimplified, "Noto Sans CJK SC" },
    { SystemLanguage::ChineseTraditional, "Noto Sans CJK TC" },
};
const SdlFonts::Weight kWeights[] = { SdlFonts::Weight::Regular, SdlFonts::Weight::Bold };

// Code points of a UTF-8 text; a malformed byte fails the test that reads it.
std::vector<char32_t> CodePoints(const std::string& s)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length of the sequence. For example, 0xEC
        // shifted right by four is 0xE, so three bytes belong together. A byte that cannot start a
        // sequence gives 0.
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text is caught here too, before the loop below
        // would read past it. The code points decoded so far are still returned.
        if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
            ADD_FAILURE() << "malformed UTF-8 in \"" << s << "\"";
            return out;
        }
        // The mask drops the length bits: for three bytes 0x7F >> 3 is 0x0F, so 0xEC leaves 0xC.
        // Each following byte adds six bits, so EC A0 90 becomes 0x320 and then 0xC810.
        char32_t c = length == 1 ? b : static_cast<char32_t>(b & (0x7F >> length));
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Pads to at least four digits, so 0x41 reads U+0041; larger values simply take more digits.
std::string Hex(char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

class ShippedFonts : public testing::Test {
protected:
    void SetUp() override
    {
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        // A fatal failure in SetUp keeps the test body from running, so the tests never work with
        // fonts that did not load.
        ASSERT_TRUE(fonts.Load());
    }
    SdlFonts fonts;
};

TEST_F(ShippedFonts, EveryGroupAndWeightOpensItsOwnShippedFace)
{
    for (const GroupCase& g : kGroups) {
        for (SdlFonts::Weight weight : kWeights) {
            SCOPED_TRACE(std::string(g.family) + (weight == SdlFonts::Weight::Bold ? " Bold" : " Regular"));
            // A usable font alone proves little, since a system font can stand in for a missing
            // file; this asks whether the face came from the shipped one.
            EXPECT_TRUE(fonts.IsShipped(g.language, weight)) << fonts.Describe(g.language, weight);
            TTF_Font* font = fonts.Get(g.language, weight, 24);
            ASSERT_NE(font, nullptr);
            // A wrong face number in the build would ship another region's
            // glyph forms under this name.
            const char* family = TTF_FontFaceFamilyName(font);
            ASSERT_NE(family, nullptr);
            EXPECT_EQ(std::string(family), g.family);
            const char* style = TTF_FontFaceStyleName(font);
            ASSERT_NE(style, nullptr);
            EXPECT_EQ(std::string(style), weight == SdlFonts::Weight::Bold ? "Bold" : "Regular");
        }
    }
}

TEST_F(ShippedFonts, EveryFaceHasEveryCharacterOfEveryTextTheGameCanShow)
{
    DataNode::Init(TableManager::Instance());
    ASSERT_TRUE(TableLoader::LoadLocalData());
    LanguageData& texts = TableManager::Instance().language;

    // The columns a player can reach: every device language the game knows,
    // through the game's own choice of column.
    std::set<const LanguageData::Dictionary*> columns;
    // Walks the enum by number from 0 to Hindi. Languages that share a column yield the same
    // pointer, and the set keeps it once.
    for (int language = 0; language <= static_cast<int>(SystemLanguage::Hindi); ++language) {
        texts.SetLanguageData(static_cast<SystemLanguage>(language));
        columns.insert(texts.CurrentDictionary());
    }
    // Guards against an empty pass: if the choice of column fell back to a few languages, the
    // glyph check below would succeed while testing very little.
    ASSERT_GE(columns.size(), 9u);

    struct Sample {
        std::string where;
        std::string text;
    };
    std::vector<Sample> samples;
    for (const LanguageData::Dictionary* column : columns)
        for (const auto& [key, text] : *column)
            samples.push_back({ key, text });
    for (const char* path : { "Table/Korea term", "Table/Korea personal" }) {
        const auto text = Resources::LoadText(path);
        ASSERT_TRUE(text) << path;
        samples.push_back({ path, *text });
    }
    std::string ascii;
    // The loop ends before 0x7F, which is a control character, so the counter also stays within a
    // signed char.
    for (char c = 0x20; c < 0x7F; ++c)
        ascii += c;
    samples.push_back({ "printable ASCII", ascii });

    // Any face may draw any of them: the language menu writes every
    // language's name in the current face.
    for (const GroupCase& g : kGroups) {
        for (SdlFonts::Weight weight : kWeights) {
            TTF_Font* font = fonts.Get(g.language, weight, 24);
            ASSERT_NE(font, nullptr);
            // A set reports each character once per place and in a fixed order, even when a text
            // repeats it.
            std::set<std::string> missing;
            // Characters below 0x20, such as line breaks, are skipped because they need no glyph
            // of their own.
            for (const Sample& sample : samples)
                for (char32_t c : CodePoints(sample.text))
                    if (c >= 0x20 && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
                        missing.insert(Hex(c) + " in " + sample.where);
            std::string all;
            for (const std::string& m : missing)
                all += "  " + m + "\n";
            // Comparing the joined list with an empty string reports all gaps of a face in one
            // failure instead of stopping at the first.
            EXPECT_EQ(all, "") << fonts.Describe(g.language, weight) << " lacks:\n" << all;
        }
    }
}

TEST_F(ShippedFonts, OneFaceServesEverySizeAndOutlineAndDrawsAsAFreshlyOpenedOne)
{
    // Sizes and outlines as texts ask for them, in an order that goes back
    // and forth, so that a setting left over from the previous use shows.
    struct Use {
        SdlFonts::Weight weight;
        int size;
        int outline;
    };
    // Bold 64 comes first with outline 4 and later with 0, so an outline left behind would show as
    // a wider text. Regular 23 returns in the same way after other sizes.
    const Use uses[] = {
        { SdlFonts::Weight::Regular, 23, 0 },
        { SdlFonts::Weight::Bold, 64, 4 },
        { SdlFonts::Weight::Regular, 11, 0 },
        { SdlFonts::Weight::Bold, 64, 0 },
        { SdlFonts::Weight::Regular, 23, 2 },
        { SdlFonts::Weight::Bold, 30, 0 },
        { SdlFonts::Weight::Regular, 23, 0 },
    };
    const std::string text = "Score 1,234 점수 スコア";
    for (const Use& use : uses) {
        SCOPED_TRACE("size " + std::to_string(use.size) + " outline " + std::to_string(use.outline));
        TTF_Font* shared = fonts.Get(SystemLanguage::Korean, use.weight, use.size, use.outline);
        ASSERT_NE(shared, nullptr);
        const std::string file = Resources::FindFile(SdlFonts::AssetPath(SystemLanguage::Korean, use.weight), { ".otf" }).value_or("");
        TTF_Font* fresh = TTF_OpenFont(file.c_str(), use.size);
        ASSERT_NE(fresh, nullptr) << file;
        // The fresh face needs the same hinting and outline as the shared one; otherwise a
        // difference in measurements would not point to leftover settings.
        TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT);
        TTF_SetFontOutline(fresh, use.outline);
        int sharedW = 0, sharedH = 0, freshW = 0, freshH = 0;
        ASSERT_EQ(TTF_SizeUTF8(shared, text.c_str(), &sharedW, &sharedH), 0);
        ASSERT_EQ(TTF_SizeUTF8(fresh, text.c_str(), &freshW, &freshH), 0);
        EXPECT_EQ(sharedW, freshW);
        EXPECT_EQ(sharedH, freshH);
        EXPECT_EQ(TTF_FontAscent(shared), TTF_FontAscent(fresh));
        SDL_Surface* a = TTF_RenderUTF8_Blended(shared, text.c_str(), SDL_Color { 255, 255, 255, 255 });
        SDL_Surface* b = TTF_RenderUTF8_Blended(fresh, text.c_str(), SDL_Color { 255, 255, 255, 255 });
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->w, b->w);
        EXPECT_EQ(a->h, b->h);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        TTF_CloseFont(fresh);
    }
    // One face per weight, however many sizes and outlines were asked for.
    EXPECT_EQ(fonts.OpenCount(), 2u);
}

TEST(SystemFonts, StandInForAMissingShippedFileAndTheLogNamesIt)
{
    // The process number keeps test runs going on at the same time from using, or removing, each
    // other's directory.
    const fs::path empty = fs::temp_directory_path() / ("bp-no-fonts-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    Resources::SetRoots({ empty.string() });
    SdlFonts fonts;
    const bool loaded = fonts.Load();
    // Removed before the first check, so a failing assertion cannot leave the directory behind;
    // the result of Load is kept for later.
    fs::remove_all(empty);

    EXPECT_TRUE(Log::Contains("Fonts/NotoSansCJK-KR-Regular.otf is missing"));
    EXPECT_FALSE(fonts.IsShipped(SystemLanguage::Korean, SdlFonts::Weight::Regular));
    // fonts-noto-cjk is one of the build's packages, so the system has it.
    ASSERT_TRUE(loaded);
    EXPECT_NE(fonts.Get(SystemLanguage::Korean, SdlFonts::Weight::Regular, 20), nullptr);
}

} // namespace

namespace {

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// A text is drawn with the first face of its language's chain that has all
// of its characters; the Latin and Cyrillic languages use the small cut.
TEST_F(ShippedFonts, EachTextGoesToTheFirstFaceThatDrawsAllOfIt)
{
    struct Case {
        SystemLanguage language;
        const char* text;
        const char* file;
    };
    const Case cases[] = {
        { SystemLanguage::English, "Play", "NotoSansCJK-Latin-Regular.otf" },
        { SystemLanguage::Russian, "Играть", "NotoSansCJK-Latin-Regular.otf" },
        { SystemLanguage::French, "Français", "NotoSansCJK-Latin-Regular.otf" },
        // The Korean terms screen on an English device.
        { SystemLanguage::English, "이용약관 동의", "NotoSansCJK-KR-Regular.otf" },
        { SystemLanguage::English, "日本語", "NotoSansCJK-KR-Regular.otf" },
        { SystemLanguage::Korean, "플레이 Play", "NotoSansCJK-KR-Regular.otf" },
        { SystemLanguage::Japanese, "プレイ", "NotoSansCJK-JP-Regular.otf" },
        { SystemLanguage::ChineseSimplified, "开始游戏", "NotoSansCJK-SC-Regular.otf" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileName(fonts.FileFor(c.language, SdlFonts::Weight::Regular, c.text)), c.file);
    }
    EXPECT_TRUE(fonts.Requested().empty());
}

// The web page's way: the CJK faces are not there at first. A CJK text
// asks for its face, the language names draw from their tiny face in the
// meantime, and the arrived face takes over with every text laid out again.
TEST(FetchedFonts, AMissingCjkFaceIsAskedForAndTakesOverWhenItArrives)
{
    const fs::path root = fs::temp_directory_path() / ("bp-fetched-fonts-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Fonts");
    const fs::path built = fs::path(BP_BUILD_ASSETS_DIR) / "Fonts";
    for (const char* name : { "NotoSansCJK-Latin-Regular.otf", "NotoSansCJK-Latin-Bold.otf",
             "NotoSansCJK-Names-Regular.otf", "NotoSansCJK-Names-Bold.otf" })
        fs::copy_file(built / name, root / "Fonts" / name);
    Resources::SetRoots({ root.string() });
    SdlFonts fonts;
    fonts.FetchMissingFaces();
    ASSERT_TRUE(fonts.Load());
    EXPECT_FALSE(Log::Contains("is missing; using the system's"));

    const auto regular = SdlFonts::Weight::Regular;
    EXPECT_EQ(FileName(fonts.FileFor(SystemLanguage::English, regular, "Play")), "NotoSansCJK-Latin-Regular.otf");
    EXPECT_TRUE(fonts.Requested().empty()) << "a Latin text fetches nothing";

    // Korean chosen: its own name comes out whole at once.
    EXPECT_EQ(FileName(fonts.FileFor(SystemLanguage::Korean, regular, "한국어")), "NotoSansCJK-Names-Regular.otf");
    const std::vector<std::string> asked { "Fonts/NotoSansCJK-KR-Regular", "Fonts/NotoSansCJK-KR-Bold" };
    EXPECT_EQ(fonts.Requested(), asked);
    fonts.FileFor(SystemLanguage::Korean, regular, "플레이");
    EXPECT_EQ(fonts.Requested(), asked) << "each face is asked for once";

    EXPECT_FALSE(fonts.Arrived("Fonts/NotoSansCJK-KR-Regular")) << "not there yet";
    fs::copy_file(built / "NotoSansCJK-KR-Regular.otf", root / "Fonts" / "NotoSansCJK-KR-Regular.otf");
    const std::uint32_t generation = Text::FontGeneration();
    EXPECT_TRUE(fonts.Arrived("Fonts/NotoSansCJK-KR-Regular"));
    EXPECT_NE(Text::FontGeneration(), generation) << "texts are laid out again";
    EXPECT_FALSE(fonts.Arrived("Fonts/Elsewhere")) << "not a face of the set";
    EXPECT_EQ(FileName(fonts.FileFor(SystemLanguage::Korean, regular, "플레이")), "NotoSansCJK-KR-Regular.otf");
    // The Korean terms on an English device need the Korean face as well.
    EXPECT_EQ(FileName(fonts.FileFor(SystemLanguage::English, regular, "이용약관")), "NotoSansCJK-KR-Regular.otf");
    fs::remove_all(root);
}

} // namespace
