/*
 * Checks the word tables behind the local ad network and the local game services, and the names in
 * the shipped console. ExpectComplete walks a whole table and compares each column with column 0,
 * while the lookup test reads single words through Get. The console tests load the shipped console
 * or parse small JSON texts into Words, then read them back by language code. Both sides share the
 * codes that StandInWords::Code gives for kColumns.
 */
#include "ads/LocalAdWords.h"
#include "platform/base/Json.h"
#include "platform/base/Resources.h"
#include "services/LocalGameServicesConsole.h"
#include "services/LocalGameServicesWords.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

// The placeholders of a text, "{0}" and so on, as a sorted set.
std::multiset<std::string> Placeholders(std::string_view text)
{
    // A multiset keeps repeats, so a translation that uses "{0}" once where the English uses it
    // twice does not match. Order is ignored, since languages may place the numbers differently.
    std::multiset<std::string> found;
    static const std::regex placeholder(R"(\{\d+\})");
    // The iterators and matches point into this string, so it has to live as long as the loop; a
    // string_view has no iterators that sregex_iterator accepts.
    const std::string copy(text);
    for (auto it = std::sregex_iterator(copy.begin(), copy.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// Every key once, every column written, and each translation fills the
// same placeholders as the English text.
void ExpectComplete(std::span<const StandInWords::Entry> table, const char* name)
{
    SCOPED_TRACE(name);
    std::set<std::string_view> keys;
    for (const StandInWords::Entry& entry : table) {
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key << " repeats";
        for (std::size_t column = 0; column < entry.texts.size(); ++column) {
            // A text's position in the entry is its position in kColumns, so one index serves
            // both.
            const std::string_view code = StandInWords::Code(StandInWords::kColumns[column]);
            EXPECT_FALSE(entry.texts[column].empty()) << entry.key << " has no " << code << " text";
            EXPECT_EQ(Placeholders(entry.texts[column]), Placeholders(entry.texts[0])) << entry.key << " in " << code;
        }
    }
}

} // namespace

TEST(StandInWords, EveryTableHasEveryLanguageWithTheSamePlaceholders)
{
    ExpectComplete(LocalAdWords::Table(), "local ad network");
    ExpectComplete(LocalGameServicesWords::Table(), "local game services");
}

TEST(StandInWords, ALanguageWithoutAColumnReadsEnglishAndAMissingKeyShows)
{
    const auto table = LocalGameServicesWords::Table();
    EXPECT_EQ(StandInWords::Get(table, "locked", SystemLanguage::Russian), "Закрыто");
    EXPECT_EQ(StandInWords::Get(table, "locked", SystemLanguage::Portuguese), "Locked");
    // The arguments go in by number, not by order of appearance: "3" fills {0} and "8" fills {1},
    // though the Korean text shows the 8 first.
    EXPECT_EQ(StandInWords::Get(table, "achievements_count", SystemLanguage::Korean, { "3", "8" }), "8개 중 3개 달성");
    EXPECT_EQ(StandInWords::Get(table, "no_such_word", SystemLanguage::English), "no_such_word = no key");
    EXPECT_EQ(StandInWords::Code(SystemLanguage::ChineseSimplified), "zh");
    EXPECT_EQ(StandInWords::Code(SystemLanguage::Hindi), "en");
}

// The shipped console names its leaderboard, achievements and player in
// every language the game offers.
TEST(StandInWords, TheShippedConsoleNamesEverythingInEveryLanguage)
{
    Resources::SetRoots({ BP_ASSETS_DIR });
    const LocalGameServicesConsole console = LocalGameServicesConsole::Load();
    // An empty list would let the loops below pass without checking a name.
    ASSERT_FALSE(console.leaderboards.empty());
    ASSERT_EQ(console.achievements.size(), 8u);
    auto expectEvery = [](const LocalGameServicesConsole::Words& words, const std::string& what) {
        for (SystemLanguage language : StandInWords::kColumns) {
            const std::string_view code = StandInWords::Code(language);
            // In() falls back to another language's text, so a non-empty result alone would not
            // show that this language has its own.
            EXPECT_TRUE(words.byLanguage.contains(code)) << what << " has no " << code << " text";
            EXPECT_FALSE(words.In(code).empty()) << what << " in " << code;
        }
    };
    expectEvery(console.playerName, "the player's name");
    for (const auto& board : console.leaderboards)
        expectEvery(board.title, board.id);
    for (const auto& achievement : console.achievements) {
        expectEvery(achievement.title, achievement.id + " title");
        expectEvery(achievement.description, achievement.id + " description");
    }
}

TEST(StandInWords, AConsoleNameIsOneTextOrTextsByLanguage)
{
    // No case supplies German, so inGerman shows the fallback: English first, otherwise whatever
    // text there is.
    struct Case {
        const char* json;
        bool read;
        const char* inRussian;
        const char* inGerman;
    };
    const Case cases[] {
        { R"("First game")", true, "First game", "First game" },
        { R"({"en": "First game", "ru": "Первая игра"})", true, "Первая игра", "First game" },
        // Without English, any text beats none.
        { R"({"ru": "Первая игра"})", true, "Первая игра", "Первая игра" },
        { R"({})", true, "", "" },
        // Anything else leaves the name as it was.
        { R"(7)", false, "Kept", "Kept" },
        { R"({"en": "First game", "ru": 7})", false, "Kept", "Kept" },
        { R"(["First game"])", false, "Kept", "Kept" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Starting from a known text tells a refused read, which keeps "Kept", from the read of
        // {}, which succeeds and leaves no text.
        LocalGameServicesConsole::Words words { { { "en", "Kept" } } };
        const Json json = JsonUtil::Parse(c.json).value();
        EXPECT_EQ(words.Read(&json), c.read);
        EXPECT_EQ(words.In("ru"), c.inRussian);
        EXPECT_EQ(words.In("de"), c.inGerman);
    }
    LocalGameServicesConsole::Words untouched { { { "en", "Kept" } } };
    // A null pointer counts as a successful read and changes nothing.
    EXPECT_TRUE(untouched.Read(nullptr));
    EXPECT_EQ(untouched.In("ru"), "Kept");
}
