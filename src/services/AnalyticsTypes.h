#pragma once

#include <cstdint>
#include <string>

// The enumerations that analytics events carry. They belong to
// AnalyticsManager (AnalyticsManager::CLICK_BUTTON); they live in their own
// header so the back-end adapters can name them without the fan-out.
enum class CLICK_BUTTON : std::int32_t {
    UNDO_USE = 0,
    ROTATE_USE = 1,
    UNDO_SHOW_ADS = 2,
    ROTATE_SHOW_ADS = 3,
    COLLECTION_CLICK = 4,
    ACHIEVEMENT_CLICK = 5,
    BOOST_BUTTERFLY_CLICK = 6,
    BOOST_BUTTERFLY_USE = 7,
    BOOST_SCORE_CLICK = 8,
    BOSST_SCORE_USE = 9,
};

enum class ADS_TYPE : std::int32_t {
    BANNER = 0,
    INTERSTITIAL = 1,
    REWARD = 2,
};

namespace AnalyticsText {

// Events write enumeration values by their declared names. A value outside
// the declared ones (a cast from a stored number) is written as its number.
std::string Name(CLICK_BUTTON type);
std::string Name(ADS_TYPE type);

// Decimal with at least two digits: 3 -> "03", 123 -> "123", -3 -> "-03".
std::string D2(int value);

// The text pair the events use for a yes/no choice about advertisements.
inline const char* ShowAds(bool isShowAds) { return isShowAds ? "Show Ads" : "No Ads"; }

} // namespace AnalyticsText
