/*
 * Translates between locale names, ISO codes and SystemLanguage numbers by linear search through
 * two constant tables. Parse only splits a name by the shape of its parts and settles their case;
 * whether the language is known is decided later, in CodeLanguage. LanguageOf builds on that
 * lookup and uses script and country to tell the two Chinese writings apart. FromUserText tries
 * the English names first, then falls back to Parse. Codes are compared exactly, so a Locale
 * filled in by hand needs the case that Parse produces.
 */
#include "platform/sdl/SystemLocale.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace SystemLocale {

namespace {

// One row serves three lookups: CodeLanguage goes by code, FromUserText by name and NameOf by
// number.
struct LanguageName {
    SystemLanguage language;
    std::string_view name;
    std::string_view code; // the usual ISO 639-1 code, for names typed by the player
};

// The size is written out, so it must change with the rows: a larger number than there are rows
// would compile and leave blank rows at the end. Several rows share "zh", and a search by code
// stops at the first of them.
constexpr std::array<LanguageName, 44> kNames { {
    { SystemLanguage::Afrikaans, "Afrikaans", "af" },
    { SystemLanguage::Arabic, "Arabic", "ar" },
    { SystemLanguage::Basque, "Basque", "eu" },
    { SystemLanguage::Belarusian, "Belarusian", "be" },
    { SystemLanguage::Bulgarian, "Bulgarian", "bg" },
    { SystemLanguage::Catalan, "Catalan", "ca" },
    { SystemLanguage::Chinese, "Chinese", "zh" },
    { SystemLanguage::Czech, "Czech", "cs" },
    { SystemLanguage::Danish, "Danish", "da" },
    { SystemLanguage::Dutch, "Dutch", "nl" },
    { SystemLanguage::English, "English", "en" },
    { SystemLanguage::Estonian, "Estonian", "et" },
    { SystemLanguage::Faroese, "Faroese", "fo" },
    { SystemLanguage::Finnish, "Finnish", "fi" },
    { SystemLanguage::French, "French", "fr" },
    { SystemLanguage::German, "German", "de" },
    { SystemLanguage::Greek, "Greek", "el" },
    { SystemLanguage::Hebrew, "Hebrew", "he" },
    { SystemLanguage::Hungarian, "Hungarian", "hu" },
    { SystemLanguage::Icelandic, "Icelandic", "is" },
    { SystemLanguage::Indonesian, "Indonesian", "id" },
    { SystemLanguage::Italian, "Italian", "it" },
    { SystemLanguage::Japanese, "Japanese", "ja" },
    { SystemLanguage::Korean, "Korean", "ko" },
    { SystemLanguage::Latvian, "Latvian", "lv" },
    { SystemLanguage::Lithuanian, "Lithuanian", "lt" },
    { SystemLanguage::Norwegian, "Norwegian", "no" },
    { SystemLanguage::Polish, "Polish", "pl" },
    { SystemLanguage::Portuguese, "Portuguese", "pt" },
    { SystemLanguage::Romanian, "Romanian", "ro" },
    { SystemLanguage::Russian, "Russian", "ru" },
    { SystemLanguage::SerboCroatian, "SerboCroatian", "sh" },
    { SystemLanguage::Slovak, "Slovak", "sk" },
    { SystemLanguage::Slovenian, "Slovenian", "sl" },
    { SystemLanguage::Spanish, "Spanish", "es" },
    { SystemLanguage::Swedish, "Swedish", "sv" },
    { SystemLanguage::Thai, "Thai", "th" },
    { SystemLanguage::Turkish, "Turkish", "tr" },
    { SystemLanguage::Ukrainian, "Ukrainian", "uk" },
    { SystemLanguage::Vietnamese, "Vietnamese", "vi" },
    { SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh" },
    { SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh" },
    { SystemLanguage::Unknown, "Unknown", "" },
    { SystemLanguage::Hindi, "Hindi", "hi" },
} };

// ISO 639 codes beyond each language's usual one: old codes that some
// systems still report, and the languages folded into one number.
struct Alias {
    std::string_view code;
    SystemLanguage language;
};
constexpr std::array<Alias, 9> kAliases { {
    { "iw", SystemLanguage::Hebrew },
    { "in", SystemLanguage::Indonesian },
    { "nb", SystemLanguage::Norwegian },
    { "nn", SystemLanguage::Norwegian },
    { "sr", SystemLanguage::SerboCroatian },
    { "hr", SystemLanguage::SerboCroatian },
    { "bs", SystemLanguage::SerboCroatian },
    { "cmn", SystemLanguage::Chinese },
    { "yue", SystemLanguage::ChineseTraditional },
} };

std::string Lower(std::string_view s)
{
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // of UTF-8 text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string Upper(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

bool AllAlpha(std::string_view s)
{
    // all_of is true for an empty range, so emptiness is tested first; without that, "_KR" would
    // pass in Parse as a name with an empty language.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}

bool AllDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::optional<SystemLanguage> CodeLanguage(std::string_view code)
{
    for (const Alias& a : kAliases)
        if (a.code == code)
            return a.language;
    // Rows without a code are skipped, so an empty code finds no language. A plain "zh" meets the
    // Chinese row first and is answered as ChineseSimplified, the value LanguageOf then refines.
    for (const LanguageName& n : kNames)
        if (!n.code.empty() && n.code == code)
            return n.language == SystemLanguage::Chinese ? SystemLanguage::ChineseSimplified : n.language;
    return std::nullopt;
}

} // namespace

Locale Parse(std::string_view name)
{
    // The codeset (".UTF-8") and modifier ("@euro") say nothing about the
    // language.
    name = name.substr(0, std::min(name.find('.'), name.find('@')));
    Locale locale;
    // The codeset is already cut off here, so "C.UTF-8" is recognised as "C" too.
    if (name.empty() || name == "C" || name == "POSIX")
        return locale;
    std::size_t start = 0;
    int part = 0;
    // The bound is <= because a name ending in a separator leaves start equal to the size, which
    // substr still accepts as an empty piece. After the last piece start is size + 1 and the loop
    // ends.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("_-", start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view piece = name.substr(start, end - start);
        // The first piece must be one to three letters, or the whole name is refused: "Korean"
        // gives an empty Locale.
        if (part == 0) {
            if (AllAlpha(piece) && piece.size() <= 3)
                locale.language = Lower(piece);
            else
                return {};
        } else if (piece.size() == 4 && AllAlpha(piece) && locale.script.empty() && locale.country.empty()) {
            // A script counts only before the country, as in "zh-Hant-TW".
            locale.script = Upper(piece.substr(0, 1)) + Lower(piece.substr(1));
        } else if (((piece.size() == 2 && AllAlpha(piece)) || (piece.size() == 3 && AllDigits(piece)))
            && locale.country.empty()) {
            // Three-digit regions are kept as well: "es-419" gives the country "419".
            locale.country = Upper(piece);
        }
        // A piece of no accepted shape is passed over without failing the name: "en_US_POSIX"
        // still gives "en" and "US".
        ++part;
        start = end + 1;
    }
    return locale;
}

SystemLanguage LanguageOf(const Locale& locale)
{
    const auto language = CodeLanguage(locale.language);
    if (!language)
        return SystemLanguage::Unknown;
    if (*language == SystemLanguage::ChineseSimplified) {
        if (locale.script == "Hant")
            return SystemLanguage::ChineseTraditional;
        // The country is asked only when no script is given, so "zh_TW" is traditional while
        // "zh-Hans-TW" stays simplified.
        if (locale.script.empty()
            && (locale.country == "TW" || locale.country == "HK" || locale.country == "MO"))
            return SystemLanguage::ChineseTraditional;
    }
    return *language;
}

std::optional<Locale> FromUserText(std::string_view text)
{
    const std::string lower = Lower(text);
    for (const LanguageName& n : kNames) {
        // The whole name must match, in any letter case.
        if (n.code.empty() || Lower(n.name) != lower)
            continue;
        Locale locale;
        locale.language = std::string(n.code);
        // Both writings have the code "zh", so the script carries the difference on to LanguageOf.
        // Plain "Chinese" gets no script and ends up simplified there.
        if (n.language == SystemLanguage::ChineseTraditional)
            locale.script = "Hant";
        else if (n.language == SystemLanguage::ChineseSimplified)
            locale.script = "Hans";
        return locale;
    }
    Locale locale = Parse(text);
    // A well-formed name with a code in neither table, such as "xx", is refused. An alias passes
    // but is not replaced: "iw" stays "iw" in the result.
    if (locale.language.empty() || !CodeLanguage(locale.language))
        return std::nullopt;
    return locale;
}

std::string_view NameOf(SystemLanguage language)
{
    // The view points at a string literal, so it stays valid for the whole run.
    for (const LanguageName& n : kNames)
        if (n.language == language)
            return n.name;
    return "Unknown";
}

} // namespace SystemLocale
