#include "ui/StandInWords.h"

#include "record/DataManager.h"
#include "ui/TextPattern.h"

namespace StandInWords {

std::size_t Column(SystemLanguage language)
{
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        if (kColumns[i] == language)
            return i;
    return 0;
}

std::string_view Code(SystemLanguage language)
{
    // These follow the order of kColumns; a reordering there has to be repeated here, since only
    // the array's size is tied to it.
    static constexpr std::array<std::string_view, kColumns.size()> kCodes { "en", "ko", "ja", "zh", "ru", "de", "fr",
        "es", "id" };
    return kCodes[Column(language)];
}

SystemLanguage Current() { return DataManager::Instance().m_language; }

std::string Get(std::span<const Entry> table, std::string_view key, SystemLanguage language,
    std::initializer_list<std::string_view> args)
{
    for (const Entry& entry : table)
        if (entry.key == key)
            return TextPattern::Fill(entry.texts[Column(language)], args);
    return std::string(key) + " = no key";
}

} // namespace StandInWords
