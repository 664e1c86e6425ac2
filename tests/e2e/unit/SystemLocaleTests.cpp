/*
 * Checks the path from a locale name to a language of the platform: the name is split into
 * language, script and country, and those parts choose the enum value. Names the system reports
 * may be unknown and then give Unknown. Text typed by a player goes through a stricter entry that
 * also knows full language names and returns nothing for what it can't match.
 */
#include "platform/sdl/SystemLocale.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemLocale, ReadsPosixAndBcp47Names)
{
    struct Case {
        const char* name;
        const char* language;
        const char* script;
        const char* country;
    };
    // The parts are told apart by their form: four letters are a script, and two letters or three
    // digits, as in "419", a country. Encoding and "@" suffixes are dropped, and "FR" alone is a
    // language, put in lower case. "C" and "POSIX" name no language and leave every part empty.
    const Case cases[] = {
        { "ko_KR.UTF-8", "ko", "", "KR" },
        { "de_DE@euro", "de", "", "DE" },
        { "zh-Hant-TW", "zh", "Hant", "TW" },
        { "zh_Hans_CN", "zh", "Hans", "CN" },
        { "es-419", "es", "", "419" },
        { "FR", "fr", "", "" },
        { "C", "", "", "" },
        { "POSIX", "", "", "" },
        { "C.UTF-8", "", "", "" },
        { "", "", "", "" },
        { "12_34", "", "", "" },
    };
    for (const Case& c : cases) {
        const auto l = SystemLocale::Parse(c.name);
        EXPECT_EQ(l.language, c.language) << c.name;
        EXPECT_EQ(l.script, c.script) << c.name;
        EXPECT_EQ(l.country, c.country) << c.name;
    }
}

TEST(SystemLocale, MapsLanguagesToThePlatformNumbers)
{
    struct Case {
        const char* name;
        SystemLanguage language;
    };
    // For Chinese the script outranks the country: zh_HK is Traditional, but zh-Hans-HK is
    // Simplified, as is plain "zh". Indonesian and Hebrew are also known by their older codes "in"
    // and "iw".
    const Case cases[] = {
        { "ko_KR", SystemLanguage::Korean },
        { "ja_JP", SystemLanguage::Japanese },
        { "zh_CN", SystemLanguage::ChineseSimplified },
        { "zh", SystemLanguage::ChineseSimplified },
        { "zh_TW", SystemLanguage::ChineseTraditional },
        { "zh_HK", SystemLanguage::ChineseTraditional },
        { "zh-Hant", SystemLanguage::ChineseTraditional },
        { "zh-Hans-HK", SystemLanguage::ChineseSimplified },
        { "en_GB", SystemLanguage::English },
        { "es_MX", SystemLanguage::Spanish },
        { "ru_RU", SystemLanguage::Russian },
        { "de_AT", SystemLanguage::German },
        { "fr_CA", SystemLanguage::French },
        { "id_ID", SystemLanguage::Indonesian },
        { "in_ID", SystemLanguage::Indonesian },
        { "hi_IN", SystemLanguage::Hindi },
        { "nb_NO", SystemLanguage::Norwegian },
        { "iw_IL", SystemLanguage::Hebrew },
        { "xx_YY", SystemLanguage::Unknown },
        { "C", SystemLanguage::Unknown },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemLocale::LanguageOf(SystemLocale::Parse(c.name)), c.language) << c.name;
}

TEST(SystemLocale, AcceptsWhatAPlayerTypesAfterTheLanguageOption)
{
    struct Case {
        const char* text;
        SystemLanguage language;
    };
    // Codes and full names are both taken, and "japanese" shows that case does not matter.
    const Case cases[] = {
        { "ko", SystemLanguage::Korean },
        { "Korean", SystemLanguage::Korean },
        { "japanese", SystemLanguage::Japanese },
        { "ChineseTraditional", SystemLanguage::ChineseTraditional },
        { "ChineseSimplified", SystemLanguage::ChineseSimplified },
        { "pt_BR", SystemLanguage::Portuguese },
    };
    for (const Case& c : cases) {
        const auto l = SystemLocale::FromUserText(c.text);
        // The result is dereferenced next, so an empty one must end the test here.
        ASSERT_TRUE(l) << c.text;
        EXPECT_EQ(SystemLocale::LanguageOf(*l), c.language) << c.text;
    }
    // "xx" has the form of a code but matches no language, and "Unknown" is refused although the
    // enum has a value of that name.
    for (const char* bad : { "klingon", "xx", "", "Unknown", "C" })
        EXPECT_FALSE(SystemLocale::FromUserText(bad)) << bad;
}

} // namespace
