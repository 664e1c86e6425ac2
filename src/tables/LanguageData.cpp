/*
 * Picks one of the text dictionaries by system language and looks texts up in it. SetLanguageData
 * has to run before GetLanguageText can find anything; until then each lookup gives the
 * missing-key text.
 */
#include "tables/LanguageData.h"

void LanguageData::SetLanguageData(SystemLanguage language)
{
    switch (language) {
    case SystemLanguage::French:
        dic_language = &LanguageData::dic_french;
        break;
    case SystemLanguage::German:
        dic_language = &LanguageData::dic_german;
        break;
    case SystemLanguage::Indonesian:
        dic_language = &LanguageData::dic_indonesio;
        break;
    case SystemLanguage::Japanese:
        dic_language = &LanguageData::dic_japanese;
        break;
    case SystemLanguage::Korean:
        dic_language = &LanguageData::dic_korean;
        break;
    case SystemLanguage::Russian:
        dic_language = &LanguageData::dic_russian;
        break;
    case SystemLanguage::Spanish:
        dic_language = &LanguageData::dic_spanish;
        break;
    case SystemLanguage::ChineseSimplified:
        dic_language = &LanguageData::dic_chinese;
        break;
    default:
        // Hindi has a column but no setting selects it; every language
        // without a column of its own reads English.
        dic_language = &LanguageData::dic_english;
        break;
    }
}

const LanguageData::Dictionary* LanguageData::CurrentDictionary() const
{
    // A member pointer has to be joined with this object before it can be used, so the address
    // belongs to this copy of the data.
    return dic_language ? &(this->*dic_language) : nullptr;
}

std::string LanguageData::GetLanguageText(std::string_view key) const
{
    if (const Dictionary* dictionary = CurrentDictionary()) {
        // The map's std::less<> lets a string_view be searched without building a string. A key
        // whose text is empty counts as found and gives the empty text.
        auto it = dictionary->find(key);
        if (it != dictionary->end())
            return it->second;
    }
    std::string missing(key);
    missing += " = no key";
    return missing;
}
