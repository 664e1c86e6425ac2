/*
 * Tests the table objects in memory, without reading a file. The first two tests work on the one
 * shared store, checking its fixed sizes and that DataNode::Init replaces the contents of its
 * groups. The others fill local objects by hand and query them: combo bonus by count, text by key
 * and language, and sprite by tile type. Many of the cases sit at the edges, where a lookup has no
 * entry to return.
 */
#include "tables/DataNode.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

TEST(TableStore, IsCreatedWithTheBoardSizeAndCellSize)
{
    TableManager& tables = TableManager::Instance();
    EXPECT_EQ(tables.map_max_X, 8);
    EXPECT_EQ(tables.map_max_Y, 8);
    EXPECT_EQ(tables.tile_size, 78);
    // Compares addresses: a second call must return the same object and not an equal copy.
    EXPECT_EQ(&tables, &TableManager::Instance());
}

TEST(TableStore, DataNodeInitGivesEveryGroupAFreshEmptyObject)
{
    TableManager& tables = TableManager::Instance();
    // Each group is given something first, so that the emptiness checked afterwards is the work of
    // Init and not the state it happened to be in.
    tables.block.blocks.push_back(std::make_shared<TableBlock>());
    tables.block.spawnDatas.push_back({});
    tables.mission.missions.push_back({});
    tables.score.combo.push_back({ 1, 10 });
    tables.score.gap = 5;
    tables.language.dic_english["a"] = "b";
    // Choosing a language makes the current dictionary non-null, which Init then has to undo.
    tables.language.SetLanguageData(SystemLanguage::English);
    tables.tileSet.tileSets.push_back({});

    DataNode::Init(tables);

    EXPECT_TRUE(tables.block.blocks.empty());
    EXPECT_TRUE(tables.block.spawnDatas.empty());
    EXPECT_TRUE(tables.mission.missions.empty());
    EXPECT_TRUE(tables.score.combo.empty());
    EXPECT_EQ(tables.score.gap, 0);
    EXPECT_TRUE(tables.language.dic_english.empty());
    EXPECT_EQ(tables.language.CurrentDictionary(), nullptr);
    EXPECT_TRUE(tables.tileSet.tileSets.empty());
    // The board size belongs to the store and not to a group, so it survives Init.
    EXPECT_EQ(tables.map_max_X, 8);
}

TEST(ComboBonus, FollowsTheTableWithTheLastEntryFromElevenOn)
{
    ScoreData score;
    score.combo = { { 1, 10 }, { 2, 20 }, { 3, 40 } };
    // A count of n earns entry n - 1, counted from 1: 2 gives 10, 3 gives 20 and 4 gives 40. Past
    // the table's end nothing is paid, as for 5 and 10, until at 11 the last entry's 40 applies to
    // every higher count. The values 10 and 11 stand on either side of that limit.
    const std::pair<int, int> cases[] = {
        { -3, 0 }, { 0, 0 }, { 1, 0 }, { 2, 10 }, { 3, 20 }, { 4, 40 }, { 5, 0 }, { 10, 0 }, { 11, 40 }, { 500, 40 },
    };
    for (auto [count, bonus] : cases)
        EXPECT_EQ(score.GetComboScoreByCombo(count), bonus) << "combo count " << count;
}

TEST(ComboBonus, AnEmptyTableScoresNothingEvenFromElevenOn)
{
    ScoreData score;
    EXPECT_EQ(score.GetComboScoreByCombo(5), 0);
    // From eleven on the last entry is wanted, and an empty table has none, so the lookup must
    // give 0 without touching it.
    EXPECT_EQ(score.GetComboScoreByCombo(11), 0);
}

// The same key is in all ten dictionaries with the column's tag as its text, so the text returned
// tells which dictionary was asked. No language is chosen here; each test does that itself.
class LanguageTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto fill = [](LanguageData::Dictionary& dic, const std::string& tag) { dic["greeting"] = tag; };
        fill(language.dic_korean, "KO");
        fill(language.dic_english, "EN");
        fill(language.dic_spanish, "ES");
        fill(language.dic_russian, "RU");
        fill(language.dic_chinese, "ZH");
        fill(language.dic_hindi, "HI");
        fill(language.dic_german, "DE");
        fill(language.dic_japanese, "JA");
        fill(language.dic_french, "FR");
        fill(language.dic_indonesio, "ID");
    }
    LanguageData language;
};

TEST_F(LanguageTextTest, BeforeAnyLanguageIsChosenEveryKeyReportsNoKey)
{
    // "greeting" exists in every dictionary, so it is the missing choice of language that makes it
    // fail.
    EXPECT_EQ(language.GetLanguageText("greeting"), "greeting = no key");
    EXPECT_EQ(language.GetLanguageText("quit_explain"), "quit_explain = no key");
}

TEST_F(LanguageTextTest, EachSystemLanguagePicksItsColumnAndAllOthersEnglish)
{
    // Hindi has a dictionary of its own, yet the system language Hindi gets English. Of the three
    // Chinese values only the simplified one picks ZH. The value 99 matches none of the cases
    // listed and shows that unknown languages also end in English.
    const std::pair<SystemLanguage, const char*> cases[] = {
        { SystemLanguage::French, "FR" },
        { SystemLanguage::German, "DE" },
        { SystemLanguage::Indonesian, "ID" },
        { SystemLanguage::Japanese, "JA" },
        { SystemLanguage::Korean, "KO" },
        { SystemLanguage::Russian, "RU" },
        { SystemLanguage::Spanish, "ES" },
        { SystemLanguage::ChineseSimplified, "ZH" },
        { SystemLanguage::English, "EN" },
        { SystemLanguage::Portuguese, "EN" },
        { SystemLanguage::Hindi, "EN" },
        { SystemLanguage::Chinese, "EN" },
        { SystemLanguage::ChineseTraditional, "EN" },
        { static_cast<SystemLanguage>(99), "EN" },
    };
    for (auto [system, column] : cases) {
        language.SetLanguageData(system);
        EXPECT_EQ(language.GetLanguageText("greeting"), column) << "system language " << static_cast<int>(system);
    }
}

TEST_F(LanguageTextTest, AKeyTheCurrentLanguageLacksReportsNoKey)
{
    language.SetLanguageData(SystemLanguage::German);
    // The key itself is part of the answer, so a missing text can be recognised on screen.
    EXPECT_EQ(language.GetLanguageText("farewell"), "farewell = no key");
}

TEST_F(LanguageTextTest, ACopyReadsItsOwnDictionaries)
{
    language.SetLanguageData(SystemLanguage::Korean);
    // The order matters: choose, copy, then change the original. If the copy's choice still led to
    // the original's dictionary, it would read "changed" here.
    LanguageData copy = language;
    language.dic_korean["greeting"] = "changed";
    EXPECT_EQ(copy.GetLanguageText("greeting"), "KO");
}

TEST(TileSprite, ComesFromTheFirstSetAndNeverIndexesColoursForGrayOrShadow)
{
    // The sprites stay blank because only their addresses are compared.
    Sprite colour0, colour1, shadow, gray, other;
    TileSetData data;
    EXPECT_EQ(data.GetSprite(TILE_TYPE::ONE), nullptr) << "no set loaded";

    TileSet first;
    first.array_tileSet = { &colour0, &colour1 };
    first.sprite_shadow = &shadow;
    first.sprite_gray = &gray;
    // Gives the second set a third colour and its own gray, so that any lookup straying past the
    // first set would return `other` and be caught.
    TileSet second;
    second.array_tileSet = { &other, &other, &other };
    second.sprite_gray = &other;
    data.tileSets = { first, second };

    // ONE is the first colour, in slot 0. GRAY and SHADOW have members of their own and must not
    // be used as slots in the colour list.
    EXPECT_EQ(data.GetSprite(TILE_TYPE::ONE), &colour0);
    EXPECT_EQ(data.GetSprite(TILE_TYPE::TWO), &colour1);
    EXPECT_EQ(data.GetSprite(TILE_TYPE::GRAY), &gray);
    EXPECT_EQ(data.GetSprite(TILE_TYPE::SHADOW), &shadow);
    EXPECT_EQ(data.GetSprite(TILE_TYPE::THREE), nullptr) << "the first set has two colours only";
}
