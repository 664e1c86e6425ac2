#pragma once

#include "platform/base/SystemLanguage.h"

#include <optional>
#include <string>
#include <string_view>

// Turns locale names as the OS gives them ("ko_KR.UTF-8", "zh-Hant-TW",
// "pt_BR@euro", "de") into the platform's language numbers and the ISO
// codes the game asks for.
namespace SystemLocale {

struct Locale {
    std::string language; // ISO 639-1, lower case ("ko"); empty when unknown
    std::string script;   // ISO 15924, title case ("Hant"); usually empty
    std::string country;  // ISO 3166-1 alpha-2, upper case ("KR"); may be empty
};

// Splits a POSIX or BCP 47 locale name. "C" and "POSIX" have no language.
Locale Parse(std::string_view name);

// The language number of a locale. Chinese is simplified unless the script
// is Hant or the country one that writes traditional characters.
SystemLanguage LanguageOf(const Locale& locale);

// What the player may type after --language: an ISO code, a locale name or
// an English language name ("Korean"). nullopt when none of these.
std::optional<Locale> FromUserText(std::string_view text);

// The English name of a language number ("ChineseSimplified").
std::string_view NameOf(SystemLanguage language);

} // namespace SystemLocale
