#pragma once

#include "platform/base/SystemLanguage.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The words of the desktop build's stand-ins for the phone's ad and
// game-services SDKs. On a phone those screens belong to the SDKs, which
// bring their own translations and never read the game's text table; the
// stand-ins do the same, each with a small table of its own in the game's
// nine languages, laid out like the text table: a key, then one column per
// language. They speak the language the game speaks, so that a player who
// picked one in the options sees no other.
namespace StandInWords {

// The columns, in this order.
inline constexpr std::array<SystemLanguage, 9> kColumns { SystemLanguage::English, SystemLanguage::Korean,
    SystemLanguage::Japanese, SystemLanguage::ChineseSimplified, SystemLanguage::Russian, SystemLanguage::German,
    SystemLanguage::French, SystemLanguage::Spanish, SystemLanguage::Indonesian };

struct Entry {
    std::string_view key;
    std::array<std::string_view, kColumns.size()> texts;
};

// The column of that language; English (0) for a language the game does not
// offer, as the text table does.
std::size_t Column(SystemLanguage language);

// The short code of that language's column: "en", "ko", "ja", "zh", "ru",
// "de", "fr", "es" or "id".
std::string_view Code(SystemLanguage language);

// The language the game currently speaks.
SystemLanguage Current();

// The key's text in that language, "{0}", "{1}", ... filled with the
// arguments; a missing key reads as the key followed by " = no key", as a
// missing text of the game's table does, so that it shows.
std::string Get(std::span<const Entry> table, std::string_view key, SystemLanguage language,
    std::initializer_list<std::string_view> args = {});

} // namespace StandInWords
