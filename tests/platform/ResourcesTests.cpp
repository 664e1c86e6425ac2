/*
 * Checks resource lookup against real files in a temporary folder, then template instantiation and
 * random draws. The fixture writes a small asset tree under two roots and hands both to Resources,
 * so lookups by extensionless path have to search both. Resources, Random and Log are used through
 * static calls, so what one test sets there outlives it unless it is set again.
 */
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AssetFolders : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart, but tests within one process share this path,
        // so leftovers are removed before the tree is written.
        m_root = fs::temp_directory_path() / ("bp_res_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        Write("shipped/Table/block_info.json", "[1]");
        // B is written before A, so a listing in creation order would not pass for a sorted one.
        Write("shipped/Table/TileSet/TILE_SET_B.json", "{}");
        Write("shipped/Table/TileSet/TILE_SET_A.json", "{}");
        Write("generated/Table/TileSet/TILE_SET_C.json", "{}");
        Write("generated/Table/TileSet/notes.txt", "x");
        Write("shipped/Table/Korea term.txt", "\xEC\x95\x88");
        Resources::SetRoots({ (m_root / "shipped").string(), (m_root / "generated").string() });
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Creates missing parent folders first, because an ofstream does not. Binary mode keeps the
    // bytes exactly as given.
    void Write(const std::string& relative, const std::string& text)
    {
        const fs::path file = m_root / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path m_root;
};

} // namespace

TEST_F(AssetFolders, TextIsFoundByPathWithoutExtension)
{
    EXPECT_EQ(Resources::LoadText("Table/block_info"), "[1]");
    EXPECT_EQ(Resources::LoadText("Table/Korea term"), "\xEC\x95\x88");
    EXPECT_FALSE(Resources::LoadText("Table/missing").has_value());
}

TEST_F(AssetFolders, AFolderListsEveryRootSortedByName)
{
    EXPECT_EQ(Resources::ListFolder("Table/TileSet", ".json"),
        (std::vector<std::string> { "Table/TileSet/TILE_SET_A", "Table/TileSet/TILE_SET_B", "Table/TileSet/TILE_SET_C" }));
    // Without an extension filter notes.txt counts too: three .json files plus one make 4.
    EXPECT_EQ(Resources::ListFolder("Table/TileSet").size(), 4u);
    EXPECT_TRUE(Resources::ListFolder("Nothing/Here").empty());
}

TEST_F(AssetFolders, AMissingSpriteIsNullAndLoggedOnce)
{
    EXPECT_EQ(Resources::GetSprite("Sprites/none"), nullptr);
    EXPECT_EQ(Resources::GetSprite("Sprites/none"), nullptr);
    EXPECT_EQ(Log::Count("no sprite Sprites/none"), 1);
}

TEST_F(AssetFolders, ASpriteKnowsItsPixelSizeFromThePngHeader)
{
    // The smallest valid PNG header: signature, IHDR length and type, 3 x 5.
    const unsigned char png[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0,
        0, 3, 0, 0, 0, 5, 8, 6, 0, 0, 0 };
    // The length is passed explicitly because the zero bytes would end a C string early. These 29
    // bytes hold no pixel data, so the size can come only from the header's big-endian fields.
    Write("shipped/Sprites/dot.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
    const Sprite* s = Resources::GetSprite("Sprites/dot");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 3);
    EXPECT_EQ(s->height, 5);
    // A repeated lookup must return the same object, not an equal copy.
    EXPECT_EQ(Resources::GetSprite("Sprites/dot"), s);
}

// Music is played from its file as it goes; everything else is decoded
// whole. Only the music folder itself counts, not a name that starts alike.
TEST_F(AssetFolders, SoundsInTheMusicFolderAreStreamed)
{
    const struct {
        const char* path;
        const char* file;
        bool streamed;
    } cases[] = {
        { "Sounds/Music/bgm", "shipped/Sounds/Music/bgm.ogg", true },
        { "Sounds/Music/result", "generated/Sounds/Music/result.wav", true },
        { "Sounds/Effects/block_put", "shipped/Sounds/Effects/block_put.ogg", false },
        { "Sounds/Musical/bell", "shipped/Sounds/Musical/bell.wav", false },
        { "Sounds/bgm", "shipped/Sounds/bgm.ogg", false },
    };
    for (const auto& c : cases) {
        // The content is not real audio, so the clip has to be described without decoding it.
        Write(c.file, "sound");
        const AudioClip* clip = Resources::GetAudioClip(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_EQ(clip->streamed, c.streamed) << c.path;
        EXPECT_EQ(clip->file, (m_root / c.file).string()) << c.path;
    }
}

TEST(Resources, TemplatesInstantiateUnderTheirParent)
{
    TestDriver driver;
    Resources::RegisterTemplate("InGame/Thing", [](Node* parent) { return Node::Create("Thing", parent); });
    Node* parent = Node::Create("Parent");
    Node* made = Resources::Instantiate("InGame/Thing", parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), parent);
    EXPECT_EQ(Resources::Instantiate("InGame/Unknown", parent), nullptr);
    EXPECT_TRUE(Log::Contains("no template InGame/Unknown"));
}

TEST(Random, ASeedRepeatsTheSameDrawsAndRangesStayInside)
{
    Random::Seed(42);
    std::vector<int> first;
    // The upper bound is exclusive: Range(-3, 4) gives -3 to 3.
    for (int i = 0; i < 100; ++i)
        first.push_back(Random::Range(-3, 4));
    Random::Seed(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random::Range(-3, 4), first[i]);
    for (int v : first) {
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    // An empty or reversed range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, AnInjectedSourceDecidesTheDraw)
{
    Random::SetSource([](int min, int) { return min + 1; });
    EXPECT_EQ(Random::Range(10, 20), 11);
    // Clears the injected source, which would otherwise answer 0 + 1 = 1 below and go on deciding
    // draws in later tests.
    Random::SetSource(nullptr);
    EXPECT_NE(Random::Range(0, 1 << 30), 1);
}
