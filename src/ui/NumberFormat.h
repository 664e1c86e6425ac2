#pragma once

#include "platform/base/SystemLanguage.h"

#include <string>
#include <string_view>

// Whole numbers with their digits grouped by threes, written the way the
// player's language writes them: "1,234,567" in English, Korean, Japanese
// and Chinese, "1.234.567" in German, Spanish and Indonesian, and with a
// no-break space in French and Russian, so the number never wraps apart.
namespace NumberFormat {

// The separator between groups of three digits in that language.
std::string_view GroupSeparator(SystemLanguage language);

// The value with grouped digits and no decimals; negative values keep their
// minus sign in front, and every 64-bit value is written exactly.
std::string Grouped(long long value, SystemLanguage language);

// The same in the language the player has chosen.
std::string Grouped(long long value);

} // namespace NumberFormat
