#include "ui/NumberFormat.h"

#include "record/DataManager.h"

namespace NumberFormat {

namespace {

// U+00A0. French typography prefers the narrow no-break space (U+202F),
// but the game's text faces have no glyph for it and would draw a box; the
// full-width no-break space keeps the number together just as well. It is
// written as a \u escape: the build cuts the shipped faces to the
// characters it finds in the code, and it reads those, not byte escapes.
constexpr std::string_view kNoBreakSpace = "\u00A0";

} // namespace

std::string_view GroupSeparator(SystemLanguage language)
{
    switch (language) {
    case SystemLanguage::German:
    case SystemLanguage::Spanish:
    case SystemLanguage::Indonesian:
        return ".";
    case SystemLanguage::French:
    case SystemLanguage::Russian:
        return kNoBreakSpace;
    default:
        return ",";
    }
}

std::string Grouped(long long value, SystemLanguage language)
{
    // The magnitude is taken as unsigned so that the most negative value,
    // which has no positive counterpart, is written correctly too.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    const std::string_view separator = GroupSeparator(language);

    std::string out;
    out.reserve(digits.size() + (digits.size() / 3) * separator.size() + 1);
    if (value < 0)
        out.push_back('-');
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i >= lead && (i - lead) % 3 == 0)
            out.append(separator);
        out.push_back(digits[i]);
    }
    return out;
}

std::string Grouped(long long value)
{
    return Grouped(value, DataManager::Instance().m_language);
}

} // namespace NumberFormat
