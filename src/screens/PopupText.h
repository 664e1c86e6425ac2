#pragma once

#include "tables/TableManager.h"

#include <string>
#include <string_view>

namespace PopupText {

// The language table's text for a key in the player's current language.
inline std::string Get(std::string_view key) { return TableManager::Instance().language.GetLanguageText(key); }

} // namespace PopupText
