#pragma once

#include "platform/base/SystemLanguage.h"

#include <map>
#include <string>
#include <string_view>

// The localised texts: one dictionary per text column and the one of the
// current language.
struct LanguageData {
    using Dictionary = std::map<std::string, std::string, std::less<>>;

    Dictionary dic_korean;
    Dictionary dic_english;
    Dictionary dic_spanish;
    Dictionary dic_russian;
    Dictionary dic_chinese;
    Dictionary dic_hindi;
    Dictionary dic_german;
    Dictionary dic_japanese;
    Dictionary dic_french;
    Dictionary dic_indonesio;

    // NOTE: the current dictionary is kept as a member pointer rather than
    // a plain pointer so a copied or moved LanguageData points at its own
    // dictionaries. Null until a language has been chosen.
    Dictionary LanguageData::*dic_language = nullptr;

    // Makes the dictionary of that system language current; every language
    // without a column of its own (Hindi included) gets English.
    void SetLanguageData(SystemLanguage language);

    // The current language's text, or the key followed by " = no key" when
    // no language is chosen yet or the key is missing.
    std::string GetLanguageText(std::string_view key) const;

    // The current dictionary, or nullptr before a language is chosen.
    const Dictionary* CurrentDictionary() const;
};
