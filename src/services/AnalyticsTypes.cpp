/*
 * Turns enumeration values and small numbers into the text that both analytics adapters build
 * their events from. These strings end up in event keys and ids, so changing one splits its
 * statistics from those already collected.
 */
#include "services/AnalyticsTypes.h"

namespace AnalyticsText {

std::string Name(CLICK_BUTTON type)
{
    switch (type) {
    case CLICK_BUTTON::UNDO_USE: return "UNDO_USE";
    case CLICK_BUTTON::ROTATE_USE: return "ROTATE_USE";
    case CLICK_BUTTON::UNDO_SHOW_ADS: return "UNDO_SHOW_ADS";
    case CLICK_BUTTON::ROTATE_SHOW_ADS: return "ROTATE_SHOW_ADS";
    case CLICK_BUTTON::COLLECTION_CLICK: return "COLLECTION_CLICK";
    case CLICK_BUTTON::ACHIEVEMENT_CLICK: return "ACHIEVEMENT_CLICK";
    case CLICK_BUTTON::BOOST_BUTTERFLY_CLICK: return "BOOST_BUTTERFLY_CLICK";
    case CLICK_BUTTON::BOOST_BUTTERFLY_USE: return "BOOST_BUTTERFLY_USE";
    case CLICK_BUTTON::BOOST_SCORE_CLICK: return "BOOST_SCORE_CLICK";
    case CLICK_BUTTON::BOSST_SCORE_USE: return "BOSST_SCORE_USE";
    }
    // Reached only by a value with no enumerator, such as 42, which becomes "42".
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string Name(ADS_TYPE type)
{
    switch (type) {
    case ADS_TYPE::BANNER: return "BANNER";
    case ADS_TYPE::INTERSTITIAL: return "INTERSTITIAL";
    case ADS_TYPE::REWARD: return "REWARD";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string D2(int value)
{
    // Widened first: the magnitude of INT_MIN does not fit in an int.
    const long long wide = value;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string out;
    if (wide < 0)
        out += '-';
    // The padding counts digits without the sign: -7 is built as "-", "0", "7", while -12 gets no
    // zero.
    if (digits.size() < 2)
        out += '0';
    out += digits;
    return out;
}

} // namespace AnalyticsText
