/*
 * Checks how whole numbers are written with thousands separators: comma, full stop or no-break
 * space, depending on the language. A parameterised suite formats one value in nine languages,
 * then single tests cover group boundaries, signs and the ends of the long long range. These pass
 * the language explicitly; the last test leaves it out and goes through the language held in the
 * shared DataManager record.
 */
#include "record/DataManager.h"
#include "ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// UTF-8 bytes of U+00A0, the no-break space, which keeps a number from being split at a line end.
// An ordinary space would fail the comparisons.
const std::string kNbsp = "\xC2\xA0";

struct LanguageCase {
    SystemLanguage language;
    std::string expected; // 1234567 in that language
};

class GroupingByLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(GroupingByLanguage, WritesAMillionTheWayTheLanguageDoes)
{
    EXPECT_EQ(NumberFormat::Grouped(1234567, GetParam().language), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(EverySelectableLanguage, GroupingByLanguage,
    testing::Values(
        LanguageCase { SystemLanguage::English, "1,234,567" },
        LanguageCase { SystemLanguage::Korean, "1,234,567" },
        LanguageCase { SystemLanguage::Japanese, "1,234,567" },
        LanguageCase { SystemLanguage::ChineseSimplified, "1,234,567" },
        LanguageCase { SystemLanguage::German, "1.234.567" },
        LanguageCase { SystemLanguage::Spanish, "1.234.567" },
        LanguageCase { SystemLanguage::Indonesian, "1.234.567" },
        LanguageCase { SystemLanguage::French, "1" + kNbsp + "234" + kNbsp + "567" },
        LanguageCase { SystemLanguage::Russian, "1" + kNbsp + "234" + kNbsp + "567" }));

TEST(NumberFormat, GroupsOnlyCompleteThreesFromTheRight)
{
    struct Case {
        long long value;
        const char* expected;
    };
    // Lengths on both sides of a group boundary: 999 stays whole, 1000 gains a comma. -600 has
    // four characters but three digits, so counting the sign would give "-,600". LLONG_MIN has no
    // positive counterpart in long long, so negating it before formatting would overflow.
    const Case cases[] = {
        { 0, "0" },
        { 7, "7" },
        { 999, "999" },
        { 1000, "1,000" },
        { 12345, "12,345" },
        { 600, "600" },
        { 100000, "100,000" },
        { 1000000, "1,000,000" },
        { -1, "-1" },
        { -600, "-600" },
        { -1000, "-1,000" },
        { -123456, "-123,456" },
        { 3000000000LL, "3,000,000,000" },
        { LLONG_MAX, "9,223,372,036,854,775,807" },
        { LLONG_MIN, "-9,223,372,036,854,775,808" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Grouped(c.value, SystemLanguage::English), c.expected) << c.value;
}

TEST(NumberFormat, KeepsTheMinusSignOutsideTheGroupsInEveryConvention)
{
    EXPECT_EQ(NumberFormat::Grouped(-1234567, SystemLanguage::German), "-1.234.567");
    EXPECT_EQ(NumberFormat::Grouped(-1234567, SystemLanguage::French), "-1" + kNbsp + "234" + kNbsp + "567");
    EXPECT_EQ(NumberFormat::Grouped(LLONG_MIN, SystemLanguage::Spanish), "-9.223.372.036.854.775.808");
}

TEST(NumberFormat, LanguagesWithoutAConventionOfTheirOwnUseTheComma)
{
    EXPECT_EQ(NumberFormat::Grouped(1200, SystemLanguage::Hindi), "1,200");
    EXPECT_EQ(NumberFormat::Grouped(1200, SystemLanguage::Portuguese), "1,200");
}

TEST(NumberFormat, FollowsTheLanguageThePlayerHasChosen)
{
    // The record is read at each call, so the same 1200 changes its mark as soon as m_language
    // does.
    DataManager& record = DataManager::Instance();
    record.m_language = SystemLanguage::German;
    EXPECT_EQ(NumberFormat::Grouped(1200), "1.200");
    record.m_language = SystemLanguage::Korean;
    EXPECT_EQ(NumberFormat::Grouped(1200), "1,200");
}

} // namespace
