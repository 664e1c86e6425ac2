#pragma once

#include "services/IBaseAnalytics.h"

// Turns each analytics call into a named custom event of the engine's
// analytics service, with a one-entry dictionary whose key is the variable
// part of the event.
class EngineAnalyticsManager : public IBaseAnalytics {
public:
    // The engine's service needs no start.
    void Init() override {}
    void ClickButton(CLICK_BUTTON type) override;
    void LevelUpButterfly(int butterflyIndex, int lv) override;
    void ClickReceiveBlockCollectReward(int blockIndex, bool isShowAds) override;
    void ClickReceiveAchieveReward(int achieveIndex, bool isShowAds) override;
    void ClickContinue(bool isContinue) override;
    void LoadedAdsNetword(ADS_TYPE type, const std::string& network) override;
};
