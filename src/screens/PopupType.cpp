/*
 * Maps each popup type to its template name and to its log name. Both functions return views of
 * string literals, which stay valid for the whole run. Neither switch has a default, so a compiler
 * that warns about unhandled enumerators points out a popup added without its names.
 */
#include "screens/PopupType.h"

std::string_view PopupTemplateName(POPUP_TYPE type)
{
    switch (type) {
    case POPUP_TYPE::POPUP_TITLE:
        return "Popup/PopupTitle";
    case POPUP_TYPE::POPUP_RELAY:
        return "Popup/PopupRelay";
    case POPUP_TYPE::POPUP_RESULT:
        return "Popup/PopupResult";
    case POPUP_TYPE::POPUP_QUIT:
        return "Popup/PopupQuit";
    case POPUP_TYPE::POPUP_OPTION:
        return "Popup/PopupOption";
    case POPUP_TYPE::POPUP_SHOP:
        return "Popup/PopupShop";
    // The template is PopupDaily, not PopupDailyBonus, so template names cannot be derived from
    // the enumerator names.
    case POPUP_TYPE::POPUP_DAILYBONUS:
        return "Popup/PopupDaily";
    case POPUP_TYPE::POPUP_ENDGAME:
        return "Popup/PopupEndGame";
    case POPUP_TYPE::NONE:
        break;
    }
    return {};
}

std::string_view PopupTypeName(POPUP_TYPE type)
{
    switch (type) {
    case POPUP_TYPE::NONE:
        return "NONE";
    case POPUP_TYPE::POPUP_TITLE:
        return "POPUP_TITLE";
    case POPUP_TYPE::POPUP_RELAY:
        return "POPUP_RELAY";
    case POPUP_TYPE::POPUP_RESULT:
        return "POPUP_RESULT";
    case POPUP_TYPE::POPUP_QUIT:
        return "POPUP_QUIT";
    case POPUP_TYPE::POPUP_OPTION:
        return "POPUP_OPTION";
    case POPUP_TYPE::POPUP_SHOP:
        return "POPUP_SHOP";
    case POPUP_TYPE::POPUP_DAILYBONUS:
        return "POPUP_DAILYBONUS";
    case POPUP_TYPE::POPUP_ENDGAME:
        return "POPUP_ENDGAME";
    }
    // Reached only by a value outside the enum, since NONE has its own name here.
    return "POPUP_TYPE(?)";
}
