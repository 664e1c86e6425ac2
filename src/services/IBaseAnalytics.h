#pragma once

#include "services/AnalyticsTypes.h"

#include <string>

// One analytics back-end as the game sees it. Every operation sends and
// forgets: nothing is returned and nothing is retried.
class IBaseAnalytics {
public:
    virtual ~IBaseAnalytics() = default;

    // Starts the back-end's client; called once before any event.
    virtual void Init() = 0;
    // A bottom-bar button was pressed.
    virtual void ClickButton(CLICK_BUTTON type) = 0;
    // A butterfly reached a new level.
    virtual void LevelUpButterfly(int butterflyIndex, int lv) = 0;
    // A block-collection reward was taken, with or without an advertisement.
    virtual void ClickReceiveBlockCollectReward(int blockIndex, bool isShowAds) = 0;
    // An achievement reward was taken, with or without an advertisement.
    virtual void ClickReceiveAchieveReward(int achieveIndex, bool isShowAds) = 0;
    // The player chose whether to continue the game.
    virtual void ClickContinue(bool isContinue) = 0;
    // An advertisement of a kind has loaded from an ad network.
    virtual void LoadedAdsNetword(ADS_TYPE type, const std::string& network) = 0;
};
