#pragma once

#include "services/IBaseAnalytics.h"

// Turns each analytics call into one colon-separated design event id of
// the event tracker.
class EventTrackerManager : public IBaseAnalytics {
public:
    void Init() override;
    void ClickButton(CLICK_BUTTON type) override;
    void LevelUpButterfly(int butterflyIndex, int lv) override;
    void ClickReceiveBlockCollectReward(int blockIndex, bool isShowAds) override;
    void ClickReceiveAchieveReward(int achieveIndex, bool isShowAds) override;
    void ClickContinue(bool isContinue) override;
    void LoadedAdsNetword(ADS_TYPE type, const std::string& network) override;
};
