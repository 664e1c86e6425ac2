#pragma once

#include <string_view>

// The popups of the main scene. The popup manager keeps one popup object per
// value; NONE opens nothing.
enum class POPUP_TYPE : int {
    NONE = 0,
    POPUP_TITLE = 1,
    POPUP_RELAY = 2,
    POPUP_RESULT = 3,
    POPUP_QUIT = 4,
    POPUP_OPTION = 5,
    POPUP_SHOP = 6,
    POPUP_DAILYBONUS = 7,
    POPUP_ENDGAME = 8,
};

inline constexpr int POPUP_TYPE_COUNT = 9;

// The object template under which a popup's builder is registered
// (Resources::RegisterTemplate). The main scene instantiates every popup
// whose template exists and hands it to the popup manager; a popup whose
// template is missing is simply absent. Empty for NONE and values outside
// the enum.
std::string_view PopupTemplateName(POPUP_TYPE type);

// "POPUP_TITLE", for log lines.
std::string_view PopupTypeName(POPUP_TYPE type);
